// The car workshop's cost.
//
//   WorkshopFrame      one frame (1/60 s) of the test car's scene with the shipped workshop template
//                      open on top (car on the stand, the panel, the rim carousel gliding between two
//                      pages and the body-paint picker open), against the same scene without the
//                      workshop, in alternating blocks (each scene built anew, untimed). The time is the
//                      frame with the workshop; the counters give the frame without it and the
//                      workshop's share. Target for the frame: under 50 us.
//   ColourChange       one colour picked on the open body-paint picker: the picker's events, the car's
//                      paint applied, the colour stored through SaveController in the SQLite store (a
//                      file in a temp folder). Target: under 200 us.
#include "../tests/vehicle/CarFixture.h"

#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "workshop_ui/ColorPicker.h"
#include "workshop_ui/Oficina.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct Scene {
    fs::path dir = fs::temp_directory_path() / ("garagem-workshopbench-" + std::to_string(::getpid()));
    std::unique_ptr<eng::Prefs> store;
    std::unique_ptr<eng::Engine> engine;
    eng::GameObject* oficina = nullptr;

    explicit Scene(bool withWorkshop) {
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
        eng::InstantiateJson(carfix::camera());
        eng::InstantiateJson(carfix::carro());
        if (withWorkshop) {
            const eng::Template* t = eng::Resources::Load("UI/Oficina");
            if (!t) {
                std::fprintf(stderr, "no workshop template\n");
                std::abort();
            }
            oficina = eng::Instantiate(*t);
        }
        for (int i = 0; i < 12 * 60; ++i) engine->step(1.0f / 60);
        if (!oficina) return;
        press("CanvasOficina/PainelEntrada/bntEntrarOficina");
        press("CanvasOficina/PainelOficina/bntRodas");
        find("CanvasOficina/PainelOficina/Escolhas/PickerCorCarro")->SetActive(true);
        for (int i = 0; i < 120; ++i) engine->step(1.0f / 60);
    }
    ~Scene() {
        engine.reset();
        eng::setCurrentPrefs(nullptr);
        store.reset();
        fs::remove_all(dir);
    }
    eng::GameObject* find(const std::string& path) const { return &oficina->transform().Find(path)->gameObject(); }
    void press(const std::string& path) const { find(path)->GetComponent<eng::Button>()->Press(); }
};

// One iteration: a block of frames of the scene with the workshop, then of the scene without it.
void WorkshopFrame(benchmark::State& state) {
    constexpr int kBlock = 600;
    using Clock = std::chrono::steady_clock;
    double withSeconds = 0, withoutSeconds = 0;
    for (auto _ : state) {
        double with = 0;
        for (bool withWorkshop : {true, false}) {
            Scene s(withWorkshop);
            const auto t0 = Clock::now();
            for (int i = 0; i < kBlock; ++i) {
                // The carousel glides to the next rim and back, so its per-frame work is measured too.
                if (s.oficina && i % 60 == 0)
                    s.press(std::string("CanvasOficina/PainelOficina/Escolhas/CarrosselRodas/") + (i % 120 ? "bntAnterior" : "bntProximo"));
                s.engine->step(1.0f / 60);
            }
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (withWorkshop ? withSeconds : withoutSeconds) += seconds;
            if (withWorkshop) with = seconds;
        }
        state.SetIterationTime(with / kBlock);
    }
    const double frames = double(state.iterations()) * kBlock;
    if (frames > 0) {
        state.counters["without_ns"] = withoutSeconds / frames * 1e9;
        state.counters["workshop_ns"] = (withSeconds - withoutSeconds) / frames * 1e9;
    }
}
BENCHMARK(WorkshopFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMicrosecond);

void ColourChange(benchmark::State& state) {
    Scene s(true);
    auto* picker = s.find("CanvasOficina/PainelOficina/Escolhas/PickerCorCarro")->GetComponent<ColorPicker>();
    int i = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++ % 256) / 255.0f;
        picker->SetCurrentColor({t, 1 - t, 0.5f, 1});
    }
    Carro* car = Carro::Instance();
    if (!car || car->carro.corCarro != picker->CurrentColor()) state.SkipWithError("the car did not take the colour");
}
BENCHMARK(ColourChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
