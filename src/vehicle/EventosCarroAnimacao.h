#pragma once
// The sound player of a car's animated body: the clips that the body's animation events (doors, the
// workshop's change effects) and the car's boot operation play as one-shots on the object's own audio
// source, so sounds overlap instead of cutting each other off.
//
// On its first frame it takes its own audio source and enables it half a second later (a template may
// start the source disabled so that nothing is heard while the car sets itself up). The menu's display
// car and display trailer stay mute.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

class EventosCarroAnimacao : public eng::Component {
    ENG_COMPONENT(EventosCarroAnimacao, eng::Component)

    eng::Ref<eng::AudioSource> audioSource;  // the object's own source, taken on the first frame
    const eng::AudioClip* abrirPortaCarro = nullptr;
    const eng::AudioClip* fecharPortaCarro = nullptr;
    const eng::AudioClip* abrirPortaMalaCarro = nullptr;
    const eng::AudioClip* fecharPortaMalaCarro = nullptr;
    std::vector<const eng::AudioClip*> somMudarRoda;      // wheel-change sounds; the first 3 are used
    std::vector<const eng::AudioClip*> somMudarCaixaSom;  // sound-system-change sounds; the first 4 are used

    void Start() override;
    void AtivarAudio();

    // Animation events of the body's clips.
    void AbrirPortaCarro();
    void FecharPortaCarro();
    // One of the first 3 wheel-change clips (4 sound-system-change clips), picked at random among those
    // there are; nothing when there are none.
    void SomEfeitoRodas();
    void SomEfeitoSom();
    // Called by the car's boot operation.
    void AbrirPortaMalaCarro();
    void FecharPortaMalaCarro();

private:
    void tocar(const eng::AudioClip* clip);
    void tocarUmDe(const std::vector<const eng::AudioClip*>& clips, size_t usados);
};
