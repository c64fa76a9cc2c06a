// The beacon lamp's flares dimmed by the camera's distance, the zone by the boot that blocks its
// controls while the player stands there, and the horn.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/LensFlare.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerActions.h"
#include "vehicle/Buzina.h"
#include "vehicle/LensFlareGiroFlex.h"
#include "vehicle/ToroBlockPortaMala.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace {

using eng::json;

// Builds the JSON description that InstantiateJson turns into an object. Both lists default to
// empty arrays, so objeto("Slide") is a bare named object. A component list needs three brace
// levels at the call: the key and value pair, the component object, then the array. With one level
// fewer, nlohmann reads the argument as an object instead of an array.
json objeto(const std::string& nome, json componentes = json::array(), json filhos = json::array()) {
    return {{"name", nome}, {"components", std::move(componentes)}, {"children", std::move(filhos)}};
}

// GoogleTest makes a new fixture for each test, so each starts on its own engine. The raw pointers
// only observe objects living in that engine's scene.
struct Lampada : ::testing::Test {
    eng::Engine engine;
    LensFlareGiroFlex* lampada = nullptr;
    eng::LensFlare *f1 = nullptr, *f2 = nullptr;

    void SetUp() override {
        eng::log::setEcho(false);
        eng::InstantiateJson(objeto("Gerente", {{{"type", "VehicleSceneManager"}}}));
        // The lensFlare fields hold object names, so "F1" and "F2" must match the children's
        // names. The pointers read below come from those resolved references.
        eng::GameObject* go = eng::InstantiateJson(objeto(
            "Lampada", {{{"type", "LensFlareGiroFlex"}, {"fields", {{"lensFlare1", "F1"}, {"lensFlare2", "F2"}}}}},
            {objeto("F1", {{{"type", "LensFlare"}}}), objeto("F2", {{{"type", "LensFlare"}}})}));
        lampada = go->GetComponent<LensFlareGiroFlex>();
        f1 = lampada->lensFlare1.get();
        f2 = lampada->lensFlare2.get();
    }
    // The lamp is left at its default place, so the z passed here serves as the distance to it.
    // The object is returned so a test can move or deactivate it.
    eng::GameObject* camera(const std::string& nome, eng::Vec3 onde) {
        json o = objeto(nome, {{{"type", "Camera"}}});
        o["tag"] = "MainCamera";
        return eng::InstantiateJson(o, onde);
    }
    // Runs frames until one whose number is a multiple of 15 has run.
    void ateAtualizar() {
        // The count has already moved on when step returns, so the frame just run is frameCount()
        // - 1. The body runs before the test, so a call made right after frame 15 goes on to frame
        // 30 rather than returning at once.
        do engine.step(1.0f / 60);
        while ((eng::Time::frameCount() - 1) % 15 != 0);
    }
};

TEST_F(Lampada, FourUnitsAwayGivesTheDefaultBrightnessOnBothFlares) {
    camera("Cam", {0, 0, 4});
    ateAtualizar();
    // Brightness falls with the inverse of distance: 1.98 / 4 = 0.495. The same product gives 0.99
    // at 2 units and 0.198 at 10.
    EXPECT_NEAR(lampada->brilhoAtual, 0.495f, 1e-5f);
    EXPECT_NEAR(f1->brightness, 0.495f, 1e-5f);
    EXPECT_NEAR(f2->brightness, 0.495f, 1e-5f);
}

TEST_F(Lampada, BrightnessChangesOnlyOnEveryFifteenthFrame) {
    eng::GameObject* cam = camera("Cam", {0, 0, 4});
    ateAtualizar();
    cam->transform().setPosition({0, 0, 2});
    float antes = f1->brightness;
    int mudancas = 0;
    // The 45 frames hold three update frames. The camera moved once, before the loop, so the first
    // of them changes the value and the other two compute the same one again, which leaves one
    // change to count.
    for (int i = 0; i < 45; ++i) {
        engine.step(1.0f / 60);
        const bool quadroDeAtualizar = (eng::Time::frameCount() - 1) % 15 == 0;
        if (f1->brightness != antes) {
            EXPECT_TRUE(quadroDeAtualizar) << "changed on frame " << eng::Time::frameCount() - 1;
            ++mudancas;
            // Moving the reference forward counts a change once instead of on every later frame.
            antes = f1->brightness;
        }
    }
    EXPECT_EQ(mudancas, 1);
    EXPECT_NEAR(f1->brightness, 0.99f, 1e-5f);
}

TEST_F(Lampada, NoCameraChangesNothingAndACameraOnTheLampStaysFinite) {
    ateAtualizar();
    EXPECT_EQ(f1->brightness, 1.0f);
    EXPECT_FALSE(lampada->mainCamera);
    // A camera at zero distance would make a plain division infinite. The result must stay finite
    // yet exceed 100, which for 1.98 / d means a divisor below 0.0198.
    camera("Cam", {0, 0, 0});
    ateAtualizar();
    EXPECT_TRUE(std::isfinite(f1->brightness));
    EXPECT_GT(f1->brightness, 100.0f);
}

TEST_F(Lampada, TakesTheNewActiveCameraWhenItChanges) {
    eng::GameObject* primeira = camera("Primeira", {0, 0, 4});
    ateAtualizar();
    EXPECT_EQ(&lampada->mainCamera->gameObject(), primeira);
    // The first camera goes inactive before the second exists, so there is one active camera when
    // the lamp next looks.
    primeira->SetActive(false);
    eng::GameObject* segunda = camera("Segunda", {0, 0, 10});
    ateAtualizar();
    EXPECT_EQ(&lampada->mainCamera->gameObject(), segunda);
    EXPECT_NEAR(f1->brightness, 0.198f, 1e-5f);
    segunda->SetActive(false);  // no active camera: the kept one is still measured
    ateAtualizar();
    EXPECT_NEAR(f1->brightness, 0.198f, 1e-5f);
}

// The three statics can be used by the captureless lambda installed in SetUp. They outlive a
// single test, so SetUp assigns both pointers again, and a test sets mostrar before relying on it.
struct ZonaPortaMala : ::testing::Test {
    eng::Engine engine;
    static inline eng::GameObject* slide = nullptr;
    static inline eng::Button* botao = nullptr;
    static inline bool mostrar = false;
    ToroBlockPortaMala* zona = nullptr;
    eng::Collider *jogador = nullptr, *outro = nullptr;

    void SetUp() override {
        eng::log::setEcho(false);
        slide = eng::InstantiateJson(objeto("Slide"));
        botao = eng::InstantiateJson(objeto("Botao", {{{"type", "Button"}}}))->GetComponent<eng::Button>();
        // The zone gets no collider: the tests call its trigger handlers directly, so physics
        // takes no part.
        zona = eng::InstantiateJson(objeto("Zona", {{{"type", "ToroBlockPortaMala"}}}))->GetComponent<ToroBlockPortaMala>();
        json j = objeto("Jogador", {{{"type", "BoxCollider"}}});
        j["tag"] = "Player";
        jogador = eng::InstantiateJson(j)->GetComponent<eng::Collider>();
        outro = eng::InstantiateJson(objeto("Outro", {{{"type", "BoxCollider"}}}))->GetComponent<eng::Collider>();
        // The lambda reads the statics on each call, so a change to mostrar within a test shows at
        // the zone's next query.
        ToroBlockPortaMala::controlesDaCena = [] { return ControlesPortaMala{slide, botao, mostrar}; };
    }
    // The hook is static and would otherwise outlast the engine, handing later tests pointers to
    // destroyed objects.
    void TearDown() override { ToroBlockPortaMala::controlesDaCena = nullptr; }
};

TEST_F(ZonaPortaMala, ThePlayerInTheZoneBlocksTheBootControlsAndLeavingRestoresThem) {
    for (bool mostrarAoSair : {true, false}) {
        mostrar = mostrarAoSair;
        zona->OnTriggerEnter(*outro);
        EXPECT_TRUE(slide->activeSelf()) << "only the player blocks the boot";
        zona->OnTriggerEnter(*jogador);
        EXPECT_FALSE(slide->activeSelf());
        EXPECT_FALSE(botao->interactable());
        // Another collider leaving must not release the controls while the player is still inside.
        zona->OnTriggerExit(*outro);
        EXPECT_FALSE(botao->interactable());
        zona->OnTriggerExit(*jogador);
        // On leaving, the slide follows the mostrar flag, while the button becomes usable in both
        // cases.
        EXPECT_EQ(slide->activeSelf(), mostrarAoSair);
        EXPECT_TRUE(botao->interactable());
        // The pass with mostrar false leaves the slide hidden. Showing it again gives each pass
        // the same start, whatever the order of the cases.
        slide->SetActive(true);
    }
}

TEST_F(ZonaPortaMala, WithoutTheScenesControlsTheZoneDoesNothing) {
    ToroBlockPortaMala::controlesDaCena = nullptr;
    zona->OnTriggerEnter(*jogador);
    EXPECT_TRUE(slide->activeSelf());
    EXPECT_TRUE(botao->interactable());
}

TEST(BuzinaTest, EachPressSoundsTheHornOnce) {
    eng::Engine engine;
    eng::log::setEcho(false);
    eng::AudioClip::declare("buzina_teste", 0.5f);
    eng::GameObject* go = eng::InstantiateJson(
        objeto("Buzina", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}, {{"type", "Buzina"}, {"fields", {{"SomBuzina", "buzina_teste"}}}}}));
    engine.step(1.0f / 60);
    auto* fonte = go->GetComponent<eng::AudioSource>();
    // No frame runs between the two taps, so the second press arrives while the first sound is
    // still pending. A count of 2 shows that it neither replaces nor cuts the first.
    ASSERT_TRUE(eng::ui::tap(*go));
    ASSERT_TRUE(eng::ui::tap(*go));
    engine.step(1.0f / 60);
    EXPECT_EQ(fonte->oneShotCount(), 2) << "presses overlap";
    EXPECT_EQ(fonte->oneShots().back().clip->name(), "buzina_teste");
}

}  // namespace
