// The shipped "Cidade" drawn in the game's window at 1280 x 720 (run it under a display; in CI's kind of
// machine: `xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/bench_WindowBench`, which draws
// with Mesa's software OpenGL). The scene is loaded as the game loads it and run for 6 s of game time
// first, so that start-up work is over.
//
//   BM_WindowFrame/standing   one whole frame as `garagem play` runs it: the engine's frame (1/60 s), the
//                             draw list built from the render state, the scene and the canvases drawn,
//                             the picture shown, and OpenGL finished. Counters: fps (frames a second),
//                             game_ms (the engine's frame), draw_ms (the rest), game_share (the engine's
//                             share of the frame, %). Target: 60 fps with game_share under 5 %.
//   BM_WindowFrame/driving    the same with the engine started and the throttle held; the scene is loaded
//                             anew (untimed) every 10 s of driving, before the car leaves town.
//   BM_DrawListBuild          the draw list alone (part of draw_ms above).
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/WindowFrontEnd.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "packages/vehicle/CarController.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <memory>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWarmFrames = 6 * 60;
constexpr int kDriveFrames = 10 * 60;

struct Town {
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::ScriptRunner> runner;
    std::unique_ptr<app::WindowFrontEnd> window;
    std::string error;

    Town() {
        eng::log::setEcho(false);
        app::SessionOptions o;
        o.firstScene = "Cidade";
        session = std::make_unique<app::Session>(o);
        session->start();
        runner = std::make_unique<app::ScriptRunner>(*session);
        try {
            window = std::make_unique<app::WindowFrontEnd>(*session, *runner, app::WindowSize{1280, 720});
        } catch (const std::exception& e) {
            error = e.what();
        }
        warm(false);
    }
    ~Town() {
        eng::Input::releaseAll();
        window.reset();
    }
    void warm(bool driving) {
        eng::Input::releaseAll();
        eng::SceneManager::LoadSceneNow("Cidade");
        session->step(kWarmFrames);
        if (!driving) return;
        if (auto* c = eng::FindObjectOfType<pkg::CarController>()) {
            c->canControl = true;
            c->StartEngine();
        }
        eng::Input::SetVirtualAxis("Vertical", 1);
    }
};

void frameBench(benchmark::State& state, bool driving) {
    Town town;
    if (!town.window) {
        state.SkipWithError(("no window: " + town.error).c_str());
        return;
    }
    town.warm(driving);
    std::ostringstream sink;
    double game = 0, draw = 0;
    int since = 0;
    for (auto _ : state) {
        if (driving && ++since > kDriveFrames) {
            state.PauseTiming();
            town.warm(true);
            since = 0;
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        town.session->engine().step(1.0f / 60.0f);
        const auto t1 = Clock::now();
        town.window->draw();
        town.window->present();
        glFinish();
        const auto t2 = Clock::now();
        game += std::chrono::duration<double>(t1 - t0).count();
        draw += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / (game + draw);
    state.counters["game_ms"] = 1e3 * game / frames;
    state.counters["draw_ms"] = 1e3 * draw / frames;
    state.counters["game_share"] = 100.0 * game / (game + draw);
}

void BM_WindowFrame_standing(benchmark::State& state) { frameBench(state, false); }
void BM_WindowFrame_driving(benchmark::State& state) { frameBench(state, true); }

void BM_DrawListBuild(benchmark::State& state) {
    Town town;
    if (!town.window) {
        state.SkipWithError(("no window: " + town.error).c_str());
        return;
    }
    for (auto _ : state) {
        town.window->buildDrawList();
        benchmark::DoNotOptimize(town.window->drawList().opaque.data());
    }
    state.counters["shapes"] = static_cast<double>(town.window->drawList().opaque.size() + town.window->drawList().transparent.size());
}

}  // namespace

BENCHMARK(BM_WindowFrame_standing)->Name("BM_WindowFrame/standing")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WindowFrame_driving)->Name("BM_WindowFrame/driving")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);
