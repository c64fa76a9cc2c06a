#pragma once
// The air suspension's hiss: every move of a suspension slider plays it from the start. A scene's
// sliders are set up during its first moments (their stored values, their handlers firing), so the
// hiss stays at volume 0 for the first 0.7 s of the scene and only then comes up to its level.
//
// One per scene with suspension sliders; the single instance is found by type when none is kept or
// the kept one was destroyed.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Slider.h"

class SuspensaoAr : public eng::Component {
    ENG_COMPONENT(SuspensaoAr, eng::Component)

    eng::Ref<eng::AudioSource> audiSource;  // the hiss

    static constexpr float kAtrasoSom = 0.7f;   // seconds of silence at the start of a scene
    static constexpr float kVolumeSom = 0.216f;

    static SuspensaoAr* Instance();

    // Bound to the suspension sliders' value changes; the slider itself is not read.
    void TocarSomSuspensao(eng::Slider* slider);
    // Starts the routine that brings the hiss up to its level after the silent start.
    void ChamarDesligarSomSupensao();

    void Start() override;

private:
    eng::Routine DesmutarSomSuspensao();

    static eng::Ref<SuspensaoAr> instance_;
};
