// The player car's start-up and its share of a frame.
//
//   CarInit            the car's whole Init (every read and write through the SQLite store, a file in a
//                      temp folder), on a shipped car template when content/resources/Carros/ has one,
//                      else on the test car, with every choice already stored. Target: under 1 ms.
//   CarInit/empty      the same on an empty store, as on the game's first start: every default the car
//                      stores is a write to the file. Target: under 1 ms.
//   CarFrame/standing  one frame (1/60 s) of a scene with that car standing on the ground, after its
//                      wheel animators have stopped (10 s after start-up), with the neon pulsing,
//                      against the same scene without the car, in alternating blocks (each scene built
//                      anew, untimed), so that both see the same machine load. The time is the frame
//                      with the car; the counters give the frame without it and the car's share.
//                      Target for the car's share: under 5 us.
//   CarFrame/driving   the same with the engine started and the throttle held, circling on the ground.
#include "../tests/vehicle/CarFixture.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "packages/vehicle/CarController.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The first shipped car template, or "" when none is there yet.
std::string shippedCar() {
    std::error_code ec;
    const fs::path dir = eng::Content::root() / "resources" / "Carros";
    std::string first;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".json") {
            std::string name = "Carros/" + it->path().stem().string();
            if (first.empty() || name < first) first = name;
        }
    return first;
}

struct Scene {
    fs::path dir = fs::temp_directory_path() / ("garagem-carbench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Prefs> store;
    std::unique_ptr<eng::Engine> engine;
    Carro* car = nullptr;
    std::string source;

    explicit Scene(bool withCar) {
        eng::log::setEcho(false);
        fs::create_directories(dir);
        store = eng::Prefs::openFile(dir / "prefs.db");
        eng::setCurrentPrefs(store.get());
        engine = std::make_unique<eng::Engine>();
        engine->time().maximumDeltaTime = 1.0f;
        carfix::declararAssets();
        eng::InstantiateJson(carfix::servicos());
        eng::InstantiateJson(carfix::som());
        eng::InstantiateJson(carfix::cenaJogo());
        eng::InstantiateJson(carfix::personagem());
        eng::InstantiateJson(carfix::camera());
        eng::InstantiateJson({{"name", "Chao"},
                              {"position", {0, -0.5, 0}},
                              {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {400, 1, 400}}}}}}}});
        if (!withCar) return;
        const std::string shipped = shippedCar();
        const eng::Template* t = shipped.empty() ? nullptr : eng::Resources::Load(shipped);
        eng::GameObject* go = t ? eng::Instantiate(*t) : eng::InstantiateJson(carfix::carro());
        source = t ? shipped : "test car";
        car = go ? go->GetComponent<Carro>() : nullptr;
        if (!car) {
            std::fprintf(stderr, "no car could be built\n");
            std::abort();
        }
    }
    ~Scene() {
        eng::Input::releaseAll();
        engine.reset();
        eng::setCurrentPrefs(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    // Past the start-up: routine done, wheel animators stopped.
    void settle() {
        for (int i = 0; i < 12 * 60; ++i) engine->step(1.0f / 60);
    }
};

void CarInit(benchmark::State& state) {
    Scene s(true);
    s.settle();
    int sinceFlush = 0;
    for (auto _ : state) {
        s.car->Init();
        // Each Init schedules a delayed stop of the wheel animators and a start-up routine; let them
        // run now and then so they do not pile up.
        if (++sinceFlush == 500) {
            state.PauseTiming();
            for (int i = 0; i < 11; ++i) s.engine->step(1.0f);
            sinceFlush = 0;
            state.ResumeTiming();
        }
    }
    state.SetLabel(s.source);
}
BENCHMARK(CarInit)->Unit(benchmark::kMicrosecond);

void CarInitOnEmptyStore(benchmark::State& state) {
    Scene s(true);
    s.settle();
    int sinceFlush = 0;
    size_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.store->DeleteAll();
        if (++sinceFlush == 500) {
            for (int i = 0; i < 11; ++i) s.engine->step(1.0f);
            sinceFlush = 0;
        }
        state.ResumeTiming();
        s.car->Init();
        state.PauseTiming();
        keys = s.store->keys().size();
        state.ResumeTiming();
    }
    state.counters["stored"] = static_cast<double>(keys);
    state.SetLabel(s.source);
}
BENCHMARK(CarInitOnEmptyStore)->Name("CarInit/empty")->Unit(benchmark::kMicrosecond)->UseRealTime();

// One iteration: a block of frames of the scene with the car, then of the scene without it.
void CarFrame(benchmark::State& state, bool driving) {
    constexpr int kBlock = 600;
    using Clock = std::chrono::steady_clock;
    double withSeconds = 0, withoutSeconds = 0, kmh = 0;
    std::string source;
    for (auto _ : state) {
        double with = 0;
        for (bool withCar : {true, false}) {
            Scene s(withCar);
            s.settle();
            if (s.car) {
                s.car->neonCarro.oscNeonCarro = true;
                source = s.source;
            }
            if (driving && s.car) {
                pkg::CarController* c = s.car->carro.controladorCarro.get();
                c->canControl = true;
                c->StartEngine();
                eng::Input::SetVirtualAxis("Vertical", 1);
                eng::Input::SetVirtualAxis("Horizontal", 0.4f);
            }
            const auto t0 = Clock::now();
            for (int i = 0; i < kBlock; ++i) s.engine->step(1.0f / 60);
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (withCar ? withSeconds : withoutSeconds) += seconds;
            if (withCar) with = seconds;
            if (s.car) kmh += s.car->carro.controladorCarro->speed;
        }
        state.SetIterationTime(with / kBlock);
    }
    const double frames = double(state.iterations()) * kBlock;
    if (frames > 0) {
        state.counters["empty_ns"] = withoutSeconds / frames * 1e9;
        state.counters["car_ns"] = (withSeconds - withoutSeconds) / frames * 1e9;
        if (driving) state.counters["end_km_h"] = kmh / double(state.iterations());
    }
    state.SetLabel(std::string(driving ? "driving" : "standing") + ", car: " + source);
}
BENCHMARK_CAPTURE(CarFrame, standing, false)->Iterations(20)->UseManualTime()->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(CarFrame, driving, true)->Iterations(20)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace
