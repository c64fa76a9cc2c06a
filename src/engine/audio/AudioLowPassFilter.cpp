/*
 * Registers the low-pass filter component and exposes its cut-off and resonance; no sound is
 * processed here.
 */
#include "engine/audio/AudioLowPassFilter.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioLowPassFilter, "AudioLowPassFilter")

void AudioLowPassFilter::reflect(ComponentBuilder<AudioLowPassFilter>& r) {
    r.field("cutoffFrequency", &AudioLowPassFilter::cutoffFrequency)
        .field("lowpassResonanceQ", &AudioLowPassFilter::lowpassResonanceQ);
}

}  // namespace eng
