// Loading the shipped "Cidade" scene into a running session (menu first, store in memory), as
// `scene Cidade` does it:
//
//   BM_CidadeLoad/first   the first load of a run: the template and scene files read, expanded and
//                         compiled, then the objects built and started (every cache cleared first).
//   BM_CidadeLoad/again   a later load (after a restart or a scene change): the compiled templates
//                         and scene are kept for the run, so only building and starting remain.
//
// The whole-process figure (`garagem run` of a script that only loads "Cidade", against
// `garagem --help`) is measured with a loop or hyperfine, outside this program.
#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

void BM_CidadeLoad(benchmark::State& state, bool first) {
    eng::log::setEcho(false);
    app::Session session(app::SessionOptions{});
    session.start();
    eng::SceneManager::LoadSceneNow("Cidade");  // warm: every file has been read once
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneManager::LoadSceneNow("Menu");
        session.step();
        if (first) eng::Resources::clearCache();
        state.ResumeTiming();
        if (!eng::SceneManager::LoadSceneNow("Cidade")) {
            std::fprintf(stderr, "Cidade did not load\n");
            std::abort();
        }
        session.step();
    }
}
BENCHMARK_CAPTURE(BM_CidadeLoad, first, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CidadeLoad, again, false)->Unit(benchmark::kMillisecond);

}  // namespace
