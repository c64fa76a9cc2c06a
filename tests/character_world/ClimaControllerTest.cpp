// Day and night, and the colour filters: the button's scenarios, probe textures and sky, the filter
// cycle over every camera, and the start in daylight with no filter.
#include "character_world/ClimaController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// A small scene is built by hand with two lighting scenarios, six probes, two cameras, a button
// and a ClimaController wired to them all. Scenario 0 is day and 1 is night. The constructor runs
// no frame, so a test can first disturb or remove things; its first engine step then lets the
// controller start, after which DiaNoite and MudarFiltro are called directly. The log capture
// lives as long as the fixture, so messages from any point of a test can be checked.
struct Clima : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture logged;
    ClimaController* clima = nullptr;
    pkg::LevelLightmapData* luz = nullptr;
    std::array<eng::ReflectionProbe*, 6> sondas{};
    std::array<pkg::ColorGrading*, 2> cameras{};
    eng::Button* botao = nullptr;
    const eng::Material* ceuDia = eng::Material::declare(eng::Material("TesteCeuDia"));
    const eng::Material* ceuNoite = eng::Material::declare(eng::Material("TesteCeuNoite"));

    static const eng::Texture* textura(const std::string& nome) { return eng::Texture::declare(nome); }

    Clima() {
        eng::log::setEcho(false);
        luz = engine.createObject("Iluminacao")->AddComponent<pkg::LevelLightmapData>();
        luz->lightingScenarios.resize(2);
        // The two ambient colours differ so that a test can tell from the render settings which
        // scenario was applied.
        luz->lightingScenarios[0].ambientLight = {0.5f, 0.5f, 0.5f, 1};
        luz->lightingScenarios[1].ambientLight = {0.05f, 0.05f, 0.1f, 1};
        for (size_t i = 0; i < cameras.size(); ++i) cameras[i] = engine.createObject("Camera" + std::to_string(i))->AddComponent<pkg::ColorGrading>();
        for (size_t i = 0; i < sondas.size(); ++i) sondas[i] = engine.createObject("Sonda" + std::to_string(i))->AddComponent<eng::ReflectionProbe>();
        botao = engine.createObject("bntDiaNoite")->AddComponent<eng::Button>();
        clima = engine.createObject("ClimaController")->AddComponent<ClimaController>();
        clima->levelLightmapData = luz;
        clima->Cameras = {cameras[0], cameras[1]};
        // Slot 0 is empty and means no filter, so a filter's number is also its index, 1 to 7.
        clima->Filters = {nullptr};
        for (int i = 1; i <= 7; ++i) clima->Filters.push_back(textura("teste_lut" + std::to_string(i)));
        auto& p = clima->reflectionProbes;
        p.reflectionProbe0 = sondas[0], p.reflectionProbe1 = sondas[1], p.reflectionProbe2 = sondas[2];
        p.reflectionProbe3 = sondas[3], p.reflectionProbe4 = sondas[4], p.reflectionProbe5 = sondas[5];
        // Names are m or n for day or night plus the probe number, which lets the check build the
        // expected name and catch a texture that landed on the wrong probe.
        p.reflectionProbe0_Manha = textura("m0"), p.reflectionProbe1_Manha = textura("m1"), p.reflectionProbe2_Manha = textura("m2");
        p.reflectionProbe3_Manha = textura("m3"), p.reflectionProbe4_Manha = textura("m4"), p.reflectionProbe5_Manha = textura("m5");
        p.reflectionProbe0_Noite = textura("n0"), p.reflectionProbe1_Noite = textura("n1"), p.reflectionProbe2_Noite = textura("n2");
        p.reflectionProbe3_Noite = textura("n3"), p.reflectionProbe4_Noite = textura("n4"), p.reflectionProbe5_Noite = textura("n5");
        clima->skyDia = ceuDia;
        clima->skyNoite = ceuNoite;
        clima->bntDiaNoite = botao;
    }

    // Checks together everything that one change of day must move: the flag, the scenario index,
    // the sky, all six probes and the button. A partial change fails here, and the probe number is
    // printed.
    void expectDia(bool dia) const {
        EXPECT_EQ(clima->diaNoite, dia);
        EXPECT_EQ(luz->currentLightingScenario, dia ? 0 : 1);
        EXPECT_EQ(eng::RenderSettings::skybox(), dia ? ceuDia : ceuNoite);
        for (size_t i = 0; i < sondas.size(); ++i)
            EXPECT_EQ(sondas[i]->bakedTexture->name(), (dia ? "m" : "n") + std::to_string(i)) << "probe " << i;
        EXPECT_TRUE(botao->enabled());  // switched off during the change, on again after it
    }
};

}  // namespace

TEST_F(Clima, TheSceneStartsInDaylightWithNoFilterAndTheButtonGoesToNightAndBack) {
    // A night texture and a night sky are set beforehand, so daylight after the first frame has to
    // come from the controller's start and not from what was already there.
    sondas[2]->bakedTexture = textura("n2");
    eng::RenderSettings::setSkybox(ceuNoite);
    engine.step(0.02f);
    expectDia(true);
    EXPECT_EQ(clima->IndiceFiltro(), 0);
    EXPECT_EQ(cameras[0]->lookupTexture, nullptr);
    EXPECT_EQ(eng::RenderSettings::state().ambientLight, eng::Color(0.5f, 0.5f, 0.5f, 1));

    clima->DiaNoite();
    // No frame is stepped after the call: the whole change, including the button coming back on,
    // is complete when DiaNoite returns.
    expectDia(false);
    EXPECT_EQ(eng::RenderSettings::state().ambientLight, eng::Color(0.05f, 0.05f, 0.1f, 1));
    clima->DiaNoite();
    expectDia(true);
}

TEST_F(Clima, EightPressesStepThroughTheSevenFiltersOnEveryCameraAndBackToNone) {
    engine.step(0.02f);
    // The eighth press wraps from 7 to 0, and two more show that the cycle begins again at 1.
    static constexpr std::array<int, 10> kEsperado{1, 2, 3, 4, 5, 6, 7, 0, 1, 2};
    for (size_t press = 0; press < kEsperado.size(); ++press) {
        clima->MudarFiltro();
        const int f = kEsperado[press];
        EXPECT_EQ(clima->IndiceFiltro(), f) << "press " << press + 1;
        for (pkg::ColorGrading* c : cameras) {
            if (f == 0) EXPECT_EQ(c->lookupTexture, nullptr) << "press " << press + 1;
            else EXPECT_EQ(c->lookupTexture, clima->Filters[static_cast<size_t>(f)]) << "press " << press + 1;
        }
    }
}

TEST_F(Clima, MissingFiltersCamerasAndProbesAreSkippedAndReported) {
    // Only slots 0 to 2 remain, so 2 is the last filter that can be shown.
    clima->Filters.resize(3);
    // These objects go before the first frame, so the controller also has to start with a camera
    // and a probe gone from its lists.
    eng::Destroy(&cameras[1]->gameObject());
    eng::Destroy(&sondas[4]->gameObject());
    engine.step(0.02f);
    std::vector<std::string> problems;
    clima->CheckContent(problems);
    EXPECT_EQ(problems.size(), 3u);  // the filter count, camera 1, probe 4

    clima->MudarFiltro();
    clima->MudarFiltro();
    EXPECT_EQ(cameras[0]->lookupTexture, clima->Filters[2]);
    clima->MudarFiltro();  // filter 3 is not listed: no filter, with a line
    // The index still moves on to 3 although the list ends at 2; the camera is cleared rather than
    // left showing filter 2.
    EXPECT_EQ(clima->IndiceFiltro(), 3);
    EXPECT_EQ(cameras[0]->lookupTexture, nullptr);
    EXPECT_TRUE(logged.contains("there is no filter 3"));
    clima->DiaNoite();
    EXPECT_FALSE(clima->diaNoite);
    // Probe 5 comes after the destroyed probe 4, so its night texture shows that the gap does not
    // cut the change short.
    EXPECT_EQ(sondas[5]->bakedTexture->name(), "n5");
}
