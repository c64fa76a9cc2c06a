#pragma once
// The sound player of a car's animated body: the clips that the body's animation events (doors, boot,
// the workshop's change effects) play as one-shots on the object's own audio source.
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
};
