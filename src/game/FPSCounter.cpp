/*
 * Samples the frame count and unscaled clock, waits, samples again and writes the rate. Awake sets
 * the target rate and Start launches the endless counting routine.
 */
#include "game/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/render/Application.h"

#include <cmath>
#include <string>

ENG_REGISTER_COMPONENT(FPSCounter, "FPSCounter")

void FPSCounter::reflect(eng::ComponentBuilder<FPSCounter>& r) {
    r.field("frequency", &FPSCounter::frequency).field("fps", &FPSCounter::fps);
}

int FPSCounter::Medir(int64_t frames, double seconds) {
    // The negated test also rejects NaN, which `seconds <= 0` would let through.
    if (!(seconds > 0)) return 0;
    // For example, 30 frames in 0.52 s give 57.69, shown as 58.
    const double v = std::nearbyint(static_cast<double>(frames) / seconds);
    return std::isfinite(v) ? static_cast<int>(v) : 0;
}

void FPSCounter::Awake() { eng::Application::setTargetFrameRate(kTargetFrameRate); }

void FPSCounter::Start() { StartCoroutine(Contar()); }

eng::Routine FPSCounter::Contar() {
    for (;;) {
        const int64_t frames = eng::Time::frameCount();
        const double inicio = eng::Time::unscaledTime();
        // Both branches wait, so the endless loop hands control back on each pass.
        if (std::isfinite(frequency) && frequency > 0) co_await eng::WaitSeconds{frequency};
        else co_await eng::WaitFrame{};
        framesPerSec_ = Medir(eng::Time::frameCount() - frames, eng::Time::unscaledTime() - inicio);
        if (auto* t = fps.get()) t->setText(std::to_string(framesPerSec_) + " fps");
    }
}
