#pragma once
// A distortion filter on the sound of the audio source on the same object, active while enabled.
#include "engine/core/Component.h"

namespace eng {

class AudioDistortionFilter : public Component {
    ENG_COMPONENT(AudioDistortionFilter, Component)

    float distortionLevel = 0.5f;  // 0..1
};

}  // namespace eng
