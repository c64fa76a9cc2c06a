#pragma once
// The sound system's mixer: the one scene component that shapes the music of the car's sound system.
// The music plays on two sources (music players 1 and 2), each with a low-pass filter (muffled while
// the boot is closed) and a distortion filter (the bass drive). Only entries 0 and 1 of each list are
// used; entries beyond them are never touched.
//
// The single instance is found by type: when none is kept, or the kept one was destroyed (a scene
// change), the first active one in the scene is kept. Callers must not call through an empty instance.
#include "engine/core/Component.h"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {
class AudioDistortionFilter;
class AudioLowPassFilter;
class AudioMixer;
class AudioSource;
}  // namespace eng

class MixerControllerSOM : public eng::Component {
    ENG_COMPONENT(MixerControllerSOM, eng::Component)

    const eng::AudioMixer* mixer = nullptr;  // held for the scene; no operation reads it
    std::vector<eng::Ref<eng::AudioSource>> musicaAudioSources;
    std::vector<eng::Ref<eng::AudioLowPassFilter>> audioLowPassFilters;
    std::vector<eng::Ref<eng::AudioDistortionFilter>> audioDistortionFilters;

    static MixerControllerSOM* Instance();

    // Muffled: enables both low-pass filters; not muffled: disables both.
    void Abafado(bool abafado);
    // Bass drive: the distortion level of both distortion filters, unscaled.
    void Grave(float nivel);
    // Music volume of both music sources, unscaled (0 silences them without stopping them).
    void Volume(float volume);

    // Each list needs its two entries; a shorter list (or an empty entry) is reported, and at run time
    // the missing entries are skipped.
    void CheckContent(std::vector<std::string>& problems) const override;

    static constexpr size_t kPlayers = 2;

private:
    static eng::Ref<MixerControllerSOM> instance_;
};
