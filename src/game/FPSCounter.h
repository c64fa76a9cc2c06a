#pragma once
// The frame-rate counter. On creation it asks for 60 frames a second. From its first frame it counts,
// every `frequency` seconds of game time, the frames drawn over the real (unscaled) time they took,
// rounded to the nearest whole number (halves to the even one), and writes it into `fps` followed by
// " fps". A `frequency` that is not a positive number counts frame by frame. The routine stops for
// good when the object is deactivated, so the counter sits on an object that stays active.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class FPSCounter : public eng::Component {
    ENG_COMPONENT(FPSCounter, eng::Component)

    static constexpr int kTargetFrameRate = 60;

    float frequency = 0.5f;
    eng::Ref<eng::Text> fps;

    int FramesPerSec() const { return framesPerSec_; }
    // Frames over seconds, rounded half to even; 0 when no time passed.
    static int Medir(int64_t frames, double seconds);

    void Awake() override;
    void Start() override;

private:
    eng::Routine Contar();
    int framesPerSec_ = 0;
};
