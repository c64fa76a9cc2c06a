#pragma once
// A low-pass filter on the sound of the audio source on the same object: while enabled, frequencies
// above the cut-off are damped (a muffled sound).
#include "engine/core/Component.h"

namespace eng {

class AudioLowPassFilter : public Component {
    ENG_COMPONENT(AudioLowPassFilter, Component)

    float cutoffFrequency = 5000.0f;  // Hz, 10..22000
    float lowpassResonanceQ = 1.0f;   // 1..10
};

}  // namespace eng
