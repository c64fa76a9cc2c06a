// The driving scene as a player meets it: "Cidade" loaded in a session as the game loads it (menu
// first, a preferences store in memory, the shipped content), with the car, the trailer and the
// character the spawner creates from the (empty) store.
//
//   BM_CidadeStart        the scene's start: the load, then the frames up to and including the one in
//                         which the spawner creates the three and every first frame runs (the scene
//                         state's wiring, the car's, trailer's and character's start-up). Target: under
//                         20 ms.
//   BM_CidadeWalkingFrame one whole frame (1/60 s) after 6 s of warm-up, the character walking in a
//                         circle (forward held, the look axis turning the camera slowly) with the
//                         spawned car and trailer standing by. The scene is loaded anew every 20 s of
//                         walking (untimed). Target: under 30 us.
#include "app/Session.h"
#include "character_world/PersonagemController.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/GameController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace eng;

constexpr int kWarmFrames = 6 * 60;
constexpr int kWalkFrames = 20 * 60;

app::SessionOptions options() {
    app::SessionOptions o;
    o.contentDir = GARAGEM_CONTENT_DIR;
    o.firstScene = "Menu";
    return o;
}

// Loads "Cidade" and runs frames until the spawner has run: the car, trailer and character exist.
void start(app::Session& session) {
    SceneManager::LoadScene("Cidade");
    for (int i = 0; i < 600 && !(SceneManager::ActiveSceneName() == "Cidade" && Carro::Instance()); ++i) session.step();
    if (!Carro::Instance() || !Carretinha::Instance() || !PersonagemController::Instance() || !GameController::Instance()) {
        std::fprintf(stderr, "Cidade did not spawn its car, trailer and character\n");
        std::abort();
    }
}

void BM_CidadeStart(benchmark::State& state) {
    log::setEcho(false);
    app::Session session(options());
    session.start();
    start(session);  // every file read once
    for (auto _ : state) {
        state.PauseTiming();
        SceneManager::LoadScene("Menu");
        for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "Menu"; ++i) session.step();
        state.ResumeTiming();
        start(session);
    }
}

void walk() {
    Input::SetVirtualAxis("Vertical", 1);
    Input::SetVirtualAxis("Mouse X", 0.5f);
}

void BM_CidadeWalkingFrame(benchmark::State& state) {
    log::setEcho(false);
    app::Session session(options());
    session.start();
    auto load = [&] {
        Input::releaseAll();
        start(session);
        session.step(kWarmFrames);
        walk();
    };
    load();
    int frames = 0;
    for (auto _ : state) {
        if (frames == kWalkFrames) {
            state.PauseTiming();
            load();
            frames = 0;
            state.ResumeTiming();
        }
        session.step();
        ++frames;
    }
    Input::releaseAll();
    state.SetLabel("walking in a circle, car and trailer standing");
}

}  // namespace

BENCHMARK(BM_CidadeStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CidadeWalkingFrame)->Unit(benchmark::kMicrosecond);
