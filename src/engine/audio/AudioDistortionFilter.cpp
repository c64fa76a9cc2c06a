/*
 * Registers the distortion filter component and exposes its level; it holds settings only and
 * processes no sound.
 */
#include "engine/audio/AudioDistortionFilter.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioDistortionFilter, "AudioDistortionFilter")

void AudioDistortionFilter::reflect(ComponentBuilder<AudioDistortionFilter>& r) {
    r.field("distortionLevel", &AudioDistortionFilter::distortionLevel);
}

}  // namespace eng
