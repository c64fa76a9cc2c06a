// The options screen on the shipped template: the native size recorded once and each resolution's
// share of it, the control types going round, stored values put back on the controls (and out-of-range
// ones leaving them alone), the gearbox in the menu and in town, and the frame-rate counter.
#include "game/OpceosController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/PointerActions.h"
#include "game/FPSCounter.h"
#include "game/SaveController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "vehicle/Carro.h"
#include "vehicle/Motorvoz_mobile.h"
#include "vehicle/TurboCharger_mobile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Opens the shipped options screen in a small engine, taps its controls and compares three places
// where a choice can land: the in-memory store, the global settings (screen size, input mode,
// gearbox, quality) and the widgets. Most tests seed the store, call abrir and then use tocar;
// reopening means destroying the old screen and stepping a frame first. The vehicle and screen
// settings are static, so they outlive a screen and some checks rely on that. The last two tests
// leave the screen aside and exercise FPSCounter with plain numbers and with its own engine.
struct OpceosControllerTest : ::testing::Test {
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    SaveController* save = nullptr;
    eng::GameObject* tela = nullptr;
    OpceosController* opcoes = nullptr;

    // The store becomes current before any component is added, so whatever reads preferences on
    // creation finds it. The display size has to be fixed before abrir, which records it as the
    // native size.
    OpceosControllerTest() {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
        save = engine.createObject("SaveController")->AddComponent<SaveController>();
        eng::Screen::setDisplaySize(2340, 1080);
    }
    // The destructor body runs before the members go, so the global pointer is cleared while the
    // store still exists. The engine, declared after the store, is destroyed before it.
    ~OpceosControllerTest() override { eng::setCurrentPrefs(nullptr); }

    // The shipped screen, created and through its first frame; `gameplay` as in town.
    void abrir(bool gameplay = false) {
        // Load and Find are dereferenced unchecked, so the template and its panel must exist under
        // these names. gameplay is set before the step because the first frame already behaves
        // differently in town. The ASSERT leaves only this helper, not the calling test.
        tela = eng::Instantiate(*eng::Resources::Load("UI/Opcoes"));
        opcoes = tela->GetComponent<OpceosController>();
        ASSERT_NE(opcoes, nullptr);
        opcoes->gameplay = gameplay;
        engine.step(1.0f / 60);
        tela->transform().Find("PainelOpcoes")->gameObject().SetActive(true);
    }
    // Looks only below PainelOpcoes; widgets placed beside the panel, such as TextoFps, have to be
    // found from tela.
    eng::GameObject* objeto(const std::string& nome) { return &tela->transform().Find("PainelOpcoes/" + nome)->gameObject(); }
    eng::Toggle* toggle(const std::string& nome) { return objeto(nome)->GetComponent<eng::Toggle>(); }
    void tocar(const std::string& nome) { ASSERT_TRUE(eng::ui::tap(*objeto(nome))) << nome; }
};

TEST_F(OpceosControllerTest, TheFirstRunRecordsTheNativeSizeAndEachResolutionIsItsShareTruncated) {
    abrir();
    EXPECT_EQ(store->GetInt("initResolucao"), 1);
    EXPECT_EQ(store->GetInt("Resolucao_Largura"), 2340);
    EXPECT_EQ(store->GetInt("Resolucao_Altura"), 1080);
    struct Caso {
        const char* toggle;
        int guardado, largura, altura;
    };
    // The shares of 2340 x 1080 are a quarter, a half, three quarters and the whole: 2340 / 4 =
    // 585 and 1080 * 3 / 4 = 810. Full size comes last, so it also proves that shares are taken
    // from the recorded size and not from the already reduced screen.
    for (Caso c : {Caso{"toggle360", 0, 585, 270}, Caso{"toggle480", 1, 1170, 540}, Caso{"toggle720", 2, 1755, 810},
                   Caso{"toggle1080", 3, 2340, 1080}}) {
        SCOPED_TRACE(c.toggle);
        tocar(c.toggle);
        EXPECT_EQ(store->GetInt("Resolucao"), c.guardado);
        EXPECT_EQ(eng::Screen::width(), c.largura);
        EXPECT_EQ(eng::Screen::height(), c.altura);
    }
}

TEST_F(OpceosControllerTest, LaterRunsKeepTheRecordedSizeAndADamagedOneIsRecordedAgain) {
    // With initResolucao at 1 the stored size wins over the 2340 x 1080 display. The odd numbers
    // expose the rounding: 1001 / 4 = 250.25 gives 250, and 503 / 4 = 125.75 gives 125 where
    // rounding to nearest would give 126.
    store->SetInt("initResolucao", 1);
    store->SetInt("Resolucao_Largura", 1001);
    store->SetInt("Resolucao_Altura", 503);
    store->SetInt("Resolucao", 0);
    abrir();
    EXPECT_EQ(opcoes->larguraNativa(), 1001);
    EXPECT_EQ(eng::Screen::width(), 250);
    EXPECT_EQ(eng::Screen::height(), 125);
    eng::Destroy(tela);
    engine.step(1.0f / 60);

    eng::Screen::setDisplaySize(1280, 720);
    // Zero, a negative and a huge width (1073741824) each count as damaged. Resolucao still holds
    // 0, yet each pass expects the whole 1280 back, so the size recorded is the display's and not
    // a reduced one.
    for (int ruim : {0, -4, 1 << 30}) {
        SCOPED_TRACE(ruim);
        store->SetInt("Resolucao_Largura", ruim);
        // Capturing starts before abrir because the message is written while the screen opens.
        eng::log::Capture log;
        abrir();
        EXPECT_TRUE(log.contains("stored native screen size"));
        EXPECT_EQ(opcoes->larguraNativa(), 1280);
        EXPECT_EQ(store->GetInt("Resolucao_Largura"), 1280);
        eng::Destroy(tela);
        engine.step(1.0f / 60);
    }
}

TEST_F(OpceosControllerTest, ControlTypesGoRoundBothWaysAndEachSelectsItsPictureAndInputMode) {
    store->SetInt("TipoControle", 3);
    abrir();
    // The order matters: the stored number indexes this table and is also cast straight to
    // MobileInputMode.
    const char* figuras[] = {"controle_setas", "controle_volante", "controle_acelerometro", "controle_joystick"};
    auto imagem = [&] { return objeto("ImagemControles")->GetComponent<eng::Image>()->sprite()->name(); };
    EXPECT_EQ(imagem(), figuras[3]);
    // Starting from the stored 3, the first tap has to wrap to 0; the fifth wraps again and leaves
    // 0 for the backward loop, whose first step is then 0 to 3.
    for (int esperado : {0, 1, 2, 3, 0}) {
        tocar("bntProximo");
        EXPECT_EQ(opcoes->indiceControle(), esperado);
        EXPECT_EQ(store->GetInt("TipoControle"), esperado);
        EXPECT_EQ(imagem(), figuras[esperado]);
        EXPECT_EQ(pkg::VehicleSettings::mobileInputMode(), static_cast<pkg::MobileInputMode>(esperado));
    }
    for (int esperado : {3, 2, 1, 0, 3}) {
        tocar("bntAnterior");
        EXPECT_EQ(opcoes->indiceControle(), esperado);
        EXPECT_EQ(pkg::VehicleSettings::mobileInputMode(), static_cast<pkg::MobileInputMode>(esperado));
    }
}

TEST_F(OpceosControllerTest, StoredTiltSelectsTheGyroscopeAndValuesOutOfTheTablesLeaveTheControls) {
    store->SetInt("TipoControle", 2);
    abrir();
    EXPECT_EQ(pkg::VehicleSettings::mobileInputMode(), pkg::MobileInputMode::Gyro);
    EXPECT_EQ(objeto("ImagemControles")->GetComponent<eng::Image>()->sprite()->name(), "controle_acelerometro");
    eng::Destroy(tela);
    engine.step(1.0f / 60);

    // Each value lies outside its table, and the checks tell ignoring from clamping: 9 clamped to
    // 3 would show controle_joystick, and -1 clamped to 0 would shrink the screen to 585 wide.
    // Gyro survives from the first screen because the input mode is static.
    store->SetInt("TipoControle", 9);
    store->SetInt("Qualidade", 7);
    store->SetInt("Resolucao", -1);
    // The earlier screen may have changed the size, so the display is set again to give the final
    // width check a known start.
    eng::Screen::setDisplaySize(2340, 1080);
    abrir();
    EXPECT_EQ(pkg::VehicleSettings::mobileInputMode(), pkg::MobileInputMode::Gyro) << "left as it was";
    EXPECT_EQ(objeto("ImagemControles")->GetComponent<eng::Image>()->sprite()->name(), "controle_setas") << "the scene's picture";
    for (const char* t : {"baixa", "media", "alta", "ultra", "toggle360", "toggle480", "toggle720", "toggle1080"})
        EXPECT_FALSE(toggle(t)->isOn()) << t;
    EXPECT_EQ(eng::Screen::width(), 2340);
}

TEST_F(OpceosControllerTest, TheGearboxShowsTheGearButtonsAndIsRestoredOnlyInTown) {
    eng::GameObject* up = engine.createObject("marchaUp");
    eng::GameObject* down = engine.createObject("marchaDown");
    up->SetActive(false);
    down->SetActive(false);
    store->SetInt("CambioManual", 1);
    abrir();
    EXPECT_FALSE(toggle("cambioManual")->isOn()) << "the menu leaves the gearbox toggle as the scene set it";
    EXPECT_TRUE(pkg::VehicleSettings::automaticGear());

    // The buttons are handed over only after opening, so the taps below are what show and hide
    // them. Both start inactive, which makes the first tap's effect visible.
    opcoes->controles.marchaUp = up;
    opcoes->controles.marchaDown = down;
    eng::log::Capture log;
    tocar("cambioManual");
    EXPECT_TRUE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    EXPECT_FALSE(pkg::VehicleSettings::automaticGear());
    EXPECT_EQ(store->GetInt("CambioManual"), 1);
    // These are the literal log texts, spelling included; a change in the controller's wording has
    // to be made here too.
    EXPECT_TRUE(log.contains("CAIU AQUI CAMBIO"));
    EXPECT_TRUE(log.contains("CAMBVIO MANUAL ATIVADO"));
    tocar("cambioManual");
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(pkg::VehicleSettings::automaticGear());
    EXPECT_EQ(store->GetInt("CambioManual"), 0);
    EXPECT_TRUE(log.contains("CAMBVIO MANUAL DESATIVADO"));
    eng::Destroy(tela);
    engine.step(1.0f / 60);

    // The second tap stored 0, so 1 is put back. The same stored value that the menu ignored above
    // must now turn the toggle on and the automatic gearbox off.
    store->SetInt("CambioManual", 1);
    abrir(true);
    EXPECT_TRUE(toggle("cambioManual")->isOn());
    EXPECT_FALSE(pkg::VehicleSettings::automaticGear());
}

TEST_F(OpceosControllerTest, EveryStartIsOnTheSimulatorAndDriftIsNotStored) {
    abrir();
    EXPECT_TRUE(toggle("simulador")->isOn());
    tocar("drift");
    EXPECT_EQ(pkg::VehicleSettings::drivingBehaviorPreset(), pkg::VehicleSettings::kDrift);
    eng::Destroy(tela);
    engine.step(1.0f / 60);
    abrir();
    // The preset is static and was left on drift, so only the opening of the new screen can have
    // brought the simulator back.
    EXPECT_EQ(pkg::VehicleSettings::drivingBehaviorPreset(), pkg::VehicleSettings::kSimulator);
    EXPECT_FALSE(toggle("drift")->isOn());
}

TEST_F(OpceosControllerTest, QualityInTheMenuIsStoredAndSetWithoutTouchingACamera) {
    eng::Camera* camera = engine.createObject("Camera")->AddComponent<eng::Camera>();
    // A recognisable distance, set before the screen opens, so a write to the camera during
    // opening or on the tap would show.
    camera->farClipPlane = 777;
    abrir();
    tocar("baixa");
    EXPECT_EQ(eng::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(store->GetInt("Qualidade"), 0);
    EXPECT_EQ(camera->farClipPlane, 777);
}

TEST_F(OpceosControllerTest, TheFrameRateShowsOnlyWhenSwitchedOnAndItsBackgroundOnlyInTheMenu) {
    // The menu pass ends with the counter switched off again, which the town pass needs: it
    // expects the text hidden at opening and shares the same store.
    for (bool gameplay : {false, true}) {
        SCOPED_TRACE(gameplay);
        abrir(gameplay);
        auto* texto = tela->transform().Find("TextoFps")->gameObject().GetComponent<eng::Text>();
        auto* fundo = tela->transform().Find("FundoFps")->gameObject().GetComponent<eng::Image>();
        EXPECT_FALSE(texto->enabled());
        tocar("fps");
        EXPECT_TRUE(texto->enabled());
        EXPECT_EQ(fundo->enabled(), !gameplay);
        EXPECT_EQ(store->GetInt("fpsShow"), 1);
        tocar("fps");
        EXPECT_FALSE(texto->enabled());
        EXPECT_FALSE(fundo->enabled());
        eng::Destroy(tela);
        engine.step(1.0f / 60);
    }
}

TEST_F(OpceosControllerTest, TheEngineSoundVolumeIsStoredAndSetOnTheSelectedRoarAndItsTurbo) {
    Carro* carro = engine.createObject("Carro")->AddComponent<Carro>();
    eng::GameObject* roncos = engine.createObject("Roncos");
    Motorvoz_mobile* motores[2] = {};
    TurboCharger_mobile* turbos[2] = {};
    // Builds the hierarchy the volume code works on: each roar is a child of Roncos and carries
    // its turbo as its own child. The child's position is the index that roncoSelecionado picks,
    // so 1 means the second roar.
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* r = engine.createObject("Ronco" + std::to_string(i));
        r->transform().SetParent(&roncos->transform(), false);
        motores[i] = r->AddComponent<Motorvoz_mobile>();
        eng::GameObject* t = engine.createObject("Turbo");
        t->transform().SetParent(&r->transform(), false);
        turbos[i] = t->AddComponent<TurboCharger_mobile>();
    }
    carro->ronco.roncos = roncos;
    abrir();
    carro->ronco.roncoSelecionado = 1;  // after the car's own start, which takes the stored roar
    // Read after opening, since the first frame may itself set volumes; the later comparison then
    // isolates what the slider did.
    const float outro = motores[0]->masterVolume;
    objeto("slideVolumeRoncoCarro")->GetComponent<eng::Slider>()->setValue(0.75f);
    EXPECT_FLOAT_EQ(store->GetFloat("VolumeRoncoCarro"), 0.75f);
    EXPECT_FLOAT_EQ(motores[1]->masterVolume, 0.75f);
    EXPECT_FLOAT_EQ(turbos[1]->masterVolume, 0.75f);
    EXPECT_FLOAT_EQ(motores[0]->masterVolume, outro) << "only the selected roar";
}

TEST(FPSCounterTest, FramesOverSecondsRoundHalfToEven) {
    struct Caso {
        int64_t frames;
        double segundos;
        int esperado;
    };
    // The halves show the rounding: 25 / 2 = 12.5 goes down to 12, while 27 / 2 = 13.5 goes up to
    // 14, the even neighbour each time. Zero or negative time gives 0 instead of a division.
    for (Caso c : {Caso{30, 0.5, 60}, Caso{25, 2.0, 12}, Caso{27, 2.0, 14}, Caso{29, 0.5, 58}, Caso{10, 0.0, 0}, Caso{10, -1.0, 0}})
        EXPECT_EQ(FPSCounter::Medir(c.frames, c.segundos), c.esperado) << c.frames << " / " << c.segundos;
}

TEST(FPSCounterTest, AsksForSixtyAndWritesTheRateEveryPeriod) {
    eng::log::setEcho(false);
    eng::Engine engine;
    eng::Text* texto = engine.createObject("Texto")->AddComponent<eng::Text>();
    auto* contador = engine.createObject("Contador")->AddComponent<FPSCounter>();
    contador->fps = texto;
    // Checked before any step, so the rate must already be requested once the component has been
    // added.
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    // 31 frames of 1/30 s make about 1.03 s, just past a full second. The result is the measured
    // 30, not the 60 asked for.
    for (int i = 0; i < 31; ++i) engine.step(1.0f / 30);
    EXPECT_EQ(texto->text(), "30 fps");
    EXPECT_EQ(contador->FramesPerSec(), 30);
}

}  // namespace
