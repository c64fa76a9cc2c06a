// The cost of the engine's frame loop itself: one Engine::step over 1,000 objects carrying 2,000
// components that do nothing, against a plain loop making the same virtual calls on the same
// components. The ratio (engine frame / plain loop) is the loop's overhead; the target is at most 2.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

// Counts heap allocations, so the benchmark can show that a frame makes none. (GCC takes the
// replaced operators for a mismatched new/free pair; they are a matched pair by construction.)
namespace {
size_t g_allocations = 0;
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Overrides the per-frame calls with empty bodies: the engine calls it twice per frame.
class Ticker : public eng::Component {
    ENG_COMPONENT(Ticker, eng::Component)
    void Update() override {}
    void LateUpdate() override {}
};
ENG_REGISTER_COMPONENT(Ticker, "BenchTicker")
void Ticker::reflect(eng::ComponentBuilder<Ticker>&) {}

// Overrides nothing: the engine never calls it per frame.
class Idle : public eng::Component {
    ENG_COMPONENT(Idle, eng::Component)
};
ENG_REGISTER_COMPONENT(Idle, "BenchIdle")
void Idle::reflect(eng::ComponentBuilder<Idle>&) {}

constexpr int kObjects = 1000;
constexpr float kFrame = 1.0f / 60;

// 1,000 objects with two components each: every object a Ticker, and a second Ticker on even
// objects or an Idle on odd ones (1,500 Tickers, 500 Idles).
struct Scene {
    std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
    std::vector<eng::Component*> tickers;  // creation order
    Scene() {
        eng::log::setEcho(false);
        for (int i = 0; i < kObjects; ++i) {
            eng::GameObject* go = engine->createObject("o");
            tickers.push_back(go->AddComponent<Ticker>());
            if (i % 2 == 0) tickers.push_back(go->AddComponent<Ticker>());
            else go->AddComponent<Idle>();
        }
        engine->step(kFrame);  // every Start done
    }
};

// The baseline: the calls the frame has to make, and nothing else. Kept out of line so the
// compiler cannot see through the calls.
[[gnu::noinline]] void plainLoop(const std::vector<eng::Component*>& v) {
    for (eng::Component* c : v) c->Update();
    for (eng::Component* c : v) c->LateUpdate();
}

double plainLoopNs(const std::vector<eng::Component*>& v) {
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < 200; ++i) plainLoop(v);  // warm
    constexpr int reps = 5000;
    auto t0 = clock::now();
    for (int i = 0; i < reps; ++i) {
        plainLoop(v);
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double, std::nano>(clock::now() - t0).count() / reps;
}

void BM_EngineFrame(benchmark::State& state) {
    Scene scene;
    using clock = std::chrono::steady_clock;
    const size_t allocationsBefore = g_allocations;
    auto t0 = clock::now();
    for (auto _ : state) scene.engine->step(kFrame);
    const double frameNs = std::chrono::duration<double, std::nano>(clock::now() - t0).count() / double(state.iterations());
    state.counters["allocations_per_frame"] = double(g_allocations - allocationsBefore) / double(state.iterations());
    const double plainNs = plainLoopNs(scene.tickers);
    state.counters["frame_ns"] = frameNs;
    state.counters["plain_loop_ns"] = plainNs;
    state.counters["ratio"] = frameNs / plainNs;
    state.counters["calls"] = double(scene.tickers.size() * 2);
}
BENCHMARK(BM_EngineFrame);

void BM_PlainLoop(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        plainLoop(scene.tickers);
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = double(scene.tickers.size() * 2);
}
BENCHMARK(BM_PlainLoop);

}  // namespace
