// Loading the shipped "Cidade" scene into a running session (menu first, store in memory), as
// `scene Cidade` does it:
//
//   BM_CidadeLoad/first   the first load of a run: the template and scene files read, expanded and
//                         compiled, then the objects built and started (every cache cleared first).
//   BM_CidadeLoad/again   a later load (after a restart or a scene change): the compiled templates
//                         and scene are kept for the run, so only building and starting remain.
//   BM_CidadeLoad/kept    the first load of a run whose plans an earlier run kept on disk: the
//                         plans read and decoded, then the objects built and started.
//   BM_PlanDecode         decoding the kept plan of "Cidade" alone (its size and contents as counters).
//
// The whole-process figure (`garagem run` of a script that only loads "Cidade", against
// `garagem --help`) is measured with a loop or hyperfine, outside this program.
#include "app/Session.h"
#include "engine/core/Log.h"
#include "engine/scene/PlanCache.h"
#include "engine/scene/PlanCodec.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include <unistd.h>

namespace {

enum class Load { First, Again, Kept };

// A folder for kept plans for the length of a benchmark.
struct KeptPlans {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("garagem-plans-bench-" + std::to_string(::getpid()));
    KeptPlans() { eng::PlanCache::setDirectory(dir); }
    ~KeptPlans() {
        eng::PlanCache::setDirectory({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_CidadeLoad(benchmark::State& state, Load load) {
    eng::log::setEcho(false);
    std::optional<KeptPlans> kept;
    if (load == Load::Kept) kept.emplace();
    app::Session session(app::SessionOptions{});
    session.start();
    eng::SceneManager::LoadSceneNow("Cidade");  // warm: every file has been read once (and the plans kept)
    for (auto _ : state) {
        state.PauseTiming();
        eng::SceneManager::LoadSceneNow("Menu");
        session.step();
        if (load != Load::Again) eng::Resources::clearCache();
        state.ResumeTiming();
        if (!eng::SceneManager::LoadSceneNow("Cidade")) {
            std::fprintf(stderr, "Cidade did not load\n");
            std::abort();
        }
        session.step();
    }
}
BENCHMARK_CAPTURE(BM_CidadeLoad, first, Load::First)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CidadeLoad, again, Load::Again)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CidadeLoad, kept, Load::Kept)->Unit(benchmark::kMillisecond);

void BM_PlanDecode(benchmark::State& state) {
    eng::log::setEcho(false);
    std::string bytes = eng::PlanCodec::encode(*eng::SceneFile::compile("Cidade"));
    size_t nodes = 0, components = 0, ops = 0;
    for (auto _ : state) {
        eng::BuildPlan plan = eng::PlanCodec::decode(bytes);
        nodes = plan.nodes.size();
        components = ops = 0;
        std::vector<const eng::ValueOp*> todo;
        for (const auto& n : plan.nodes)
            for (const auto& c : n.components) {
                ++components;
                for (const auto& f : c.fields) todo.push_back(&f);
            }
        while (!todo.empty()) {
            const eng::ValueOp* o = todo.back();
            todo.pop_back();
            ++ops;
            for (const auto& c : o->children) todo.push_back(&c);
        }
        benchmark::DoNotOptimize(plan);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["objects"] = static_cast<double>(nodes);
    state.counters["components"] = static_cast<double>(components);
    state.counters["ops"] = static_cast<double>(ops);
}
BENCHMARK(BM_PlanDecode)->Unit(benchmark::kMillisecond);

}  // namespace
