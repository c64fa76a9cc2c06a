// The player car's start-up and its share of a frame.
//
//   CarInit            the car's whole Init (every read and write through the SQLite store, a file in a
//                      temp folder), on a shipped car template when content/resources/Carros/ has one,
//                      else on the test car. Target: under 1 ms.
//   SceneFrame/car     one frame (1/60 s) of a scene with that car, after its wheel animators have
//                      stopped (10 s after start-up), with the neon pulsing.
//   SceneFrame/empty   the same scene without the car; the difference is the car's frame. Target for a
//                      car frame: under 5 us.
#include "../tests/vehicle/CarFixture.h"

#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>
#include <unistd.h>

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

void SceneFrame(benchmark::State& state) {
    const bool withCar = state.range(0) != 0;
    Scene s(withCar);
    s.settle();
    if (s.car) s.car->neonCarro.oscNeonCarro = true;
    for (auto _ : state) s.engine->step(1.0f / 60);
    state.SetLabel(withCar ? "car: " + s.source : "empty");
}
BENCHMARK(SceneFrame)->ArgName("car")->Arg(1)->Arg(0)->Unit(benchmark::kNanosecond);

}  // namespace
