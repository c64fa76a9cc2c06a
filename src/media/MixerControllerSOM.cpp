/*
 * Applies muffling, bass drive and volume to the music players of a sound system. Each setter
 * walks its own list through forPlayers and writes straight to the components it finds, keeping no
 * copy of the value. The content check uses the same kPlayers limit, so what it reports matches
 * what the setters skip.
 */
#include "media/MixerControllerSOM.h"

#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(MixerControllerSOM, "MixerControllerSOM")

eng::Ref<MixerControllerSOM> MixerControllerSOM::instance_;

void MixerControllerSOM::reflect(eng::ComponentBuilder<MixerControllerSOM>& r) {
    r.field("mixer", &MixerControllerSOM::mixer)
        .field("musicaAudioSources", &MixerControllerSOM::musicaAudioSources)
        .field("audioLowPassFilters", &MixerControllerSOM::audioLowPassFilters)
        .field("audioDistortionFilters", &MixerControllerSOM::audioDistortionFilters);
    r.method("Abafado", &MixerControllerSOM::Abafado)
        .method("Grave", &MixerControllerSOM::Grave)
        .method("Volume", &MixerControllerSOM::Volume);
}

namespace {
// The first two entries that are there.
template <class T, class Fn>
void forPlayers(const std::vector<eng::Ref<T>>& list, Fn&& fn) {
    // The limit is the smaller of the list size and kPlayers: a list of three uses entries 0 and
    // 1, a list of one uses entry 0 alone.
    const size_t n = std::min(list.size(), MixerControllerSOM::kPlayers);
    for (size_t i = 0; i < n; ++i)
        if (T* item = list[i].get()) fn(*item);
}

template <class T>
void checkList(const std::vector<eng::Ref<T>>& list, const char* field, std::vector<std::string>& problems) {
    // A short list does not end the check, so the entries it does have are still examined. A list
    // holding one empty entry adds two problems, one for its size and one for entry 0.
    if (list.size() < MixerControllerSOM::kPlayers)
        problems.push_back(std::string(field) + " has " + std::to_string(list.size()) + " entries; the two music players need 2");
    const size_t n = std::min(list.size(), MixerControllerSOM::kPlayers);
    for (size_t i = 0; i < n; ++i)
        if (!list[i]) problems.push_back(std::string(field) + "." + std::to_string(i) + " is empty");
}
}  // namespace

MixerControllerSOM* MixerControllerSOM::Instance() {
    // The search needs a running engine; without one, and with nothing kept, the result is null.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<MixerControllerSOM>();
    return instance_.get();
}

void MixerControllerSOM::Abafado(bool abafado) {
    forPlayers(audioLowPassFilters, [&](eng::AudioLowPassFilter& f) { f.setEnabled(abafado); });
}

void MixerControllerSOM::Grave(float nivel) {
    forPlayers(audioDistortionFilters, [&](eng::AudioDistortionFilter& f) { f.distortionLevel = nivel; });
}

void MixerControllerSOM::Volume(float volume) {
    forPlayers(musicaAudioSources, [&](eng::AudioSource& s) { s.volume = volume; });
}

void MixerControllerSOM::CheckContent(std::vector<std::string>& problems) const {
    checkList(musicaAudioSources, "musicaAudioSources", problems);
    checkList(audioLowPassFilters, "audioLowPassFilters", problems);
    checkList(audioDistortionFilters, "audioDistortionFilters", problems);
}
