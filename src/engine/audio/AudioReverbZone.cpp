/*
 * Registers the reverb zone component and exposes its one setting, the preset.
 */
#include "engine/audio/AudioReverbZone.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioReverbZone, "AudioReverbZone")

void AudioReverbZone::reflect(ComponentBuilder<AudioReverbZone>& r) { r.field("reverbPreset", &AudioReverbZone::reverbPreset); }

}  // namespace eng
