// Photo mode: the two toggles share one hidden flag, and the scene state's calls as the player gets
// into the car touch only the driving controls. Then the shipped town: the photo buttons and logos
// clear and restore the screen and the banner, on foot and at the wheel.
#include "character_world/CameraPrint.h"

#include "../game/CidadeFixture.h"
#include "ads_links/AnunciosController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "packages/ads/AdService.h"
#include "packages/ads/BannerView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds a CameraPrint with every field filled and keeps the same objects in lists, so a test can
// check a whole set at once. Both logos start hidden and everything else starts visible, which is
// the state with no photo being taken.
struct Foto : ::testing::Test {
    eng::Engine engine;
    CameraPrint* print = nullptr;
    // The driving set then the on-foot set, logos last.
    std::vector<eng::GameObject*> carro, player;
    eng::GameObject* logoCarro = nullptr;
    eng::GameObject* logoPlayer = nullptr;

    Foto() {
        eng::log::setEcho(false);
        print = engine.createObject("CameraPrint")->AddComponent<CameraPrint>();
        // Makes an object, sets its active flag, and puts it both in the component's field and,
        // through the return value, in the test's list. The two therefore always refer to the same
        // object.
        auto novo = [&](const char* nome, eng::Ref<eng::GameObject>& campo, bool ativo = true) {
            eng::GameObject* go = engine.createObject(nome);
            go->SetActive(ativo);
            campo = go;
            return go;
        };
        auto& c = print->carro;
        carro = {novo("dashboard", c.dashboard), novo("controllerButtons", c.controllerButtons), novo("bntPrintCarro", c.bntPrint),
                 novo("canvasGeralCarro", c.canvasGeral), novo("canvasLocaisMapaCarro", c.canvasLocaisMapa)};
        logoCarro = novo("bntLogoCarro", c.bntLogo, false);
        auto& p = print->player;
        player = {novo("canvasGeral", p.canvasGeral), novo("canvasLocaisMapa", p.canvasLocaisMapa), novo("bntPrint", p.bntPrint),
                  novo("cams", p.cams), novo("jumpButtom", p.jumpButtom), novo("joystickRegion", p.joystickRegion)};
        logoPlayer = novo("bntLogoPlayer", p.bntLogo, false);
        engine.step(0.02f);
    }
    // Looks at each object's own flag, not at its parents. An empty list counts as a match.
    static bool todos(const std::vector<eng::GameObject*>& v, bool on) {
        for (auto* go : v)
            if (go->activeSelf() != on) return false;
        return true;
    }
};

// Each case hides and then shows again, so the shared flag is down when the next case starts. The
// other set is checked while the first is hidden, when a mix-up between the two would show.
TEST_F(Foto, TwoTapsHideThenShowEachSetAndItsLogo) {
    EXPECT_EQ(CameraPrint::Instance(), print);
    struct Caso {
        std::function<void()> toggle;
        // References to the fixture's lists, which outlive the cases.
        const std::vector<eng::GameObject*>& set;
        eng::GameObject* logo;
        const std::vector<eng::GameObject*>& outro;
    } casos[] = {{[&] { print->EsconderMostrarUI(); }, carro, logoCarro, player},
                 {[&] { print->EsconderMostrarUIPlayer(); }, player, logoPlayer, carro}};
    for (const auto& k : casos) {
        k.toggle();
        EXPECT_TRUE(print->UiEscondida());
        EXPECT_TRUE(todos(k.set, false));
        EXPECT_TRUE(k.logo->activeSelf());
        EXPECT_TRUE(todos(k.outro, true)) << "the other set is left alone";
        k.toggle();
        EXPECT_FALSE(print->UiEscondida());
        EXPECT_TRUE(todos(k.set, true));
        EXPECT_FALSE(k.logo->activeSelf());
    }
}

// The first tap raises the flag, so the on-foot toggle takes its showing branch although its own
// set was never hidden: the set stays visible and the logo off. That lowers the flag, and only the
// next tap hides the on-foot set.
TEST_F(Foto, TheFlagIsSharedSoTheOtherToggleShowsFirst) {
    print->EsconderMostrarUI();  // hidden at the wheel, then on foot
    print->EsconderMostrarUIPlayer();
    EXPECT_FALSE(print->UiEscondida());
    EXPECT_TRUE(todos(player, true));
    EXPECT_FALSE(logoPlayer->activeSelf());
    print->EsconderMostrarUIPlayer();
    EXPECT_TRUE(todos(player, false));
    EXPECT_TRUE(logoPlayer->activeSelf());
}

// These two calls switch the driving objects off and on without touching the logo or the flag.
// After a photo tap, that leaves the controls visible with the logo still on and the flag up, so
// the next tap shows instead of hiding.
TEST_F(Foto, GettingInTouchesTheFiveDrivingObjectsOnly) {
    print->EsconderMostrarUI();
    print->DesativarBotoesAoEntrarNoCarro();
    print->AtivarBotoesAoEntrar();
    EXPECT_TRUE(todos(carro, true));
    EXPECT_TRUE(logoCarro->activeSelf()) << "the logo stays";
    EXPECT_TRUE(print->UiEscondida()) << "and so does the flag";
    print->EsconderMostrarUI();  // the next tap takes the showing branch
    EXPECT_FALSE(print->UiEscondida());
    EXPECT_FALSE(logoCarro->activeSelf());
    EXPECT_TRUE(todos(carro, true));

    print->DesativarBotoesAoEntrarNoCarro();
    EXPECT_TRUE(todos(carro, false));
    EXPECT_FALSE(logoCarro->activeSelf());
    EXPECT_FALSE(print->UiEscondida());
}

TEST_F(Foto, MissingObjectsAreSkippedAndNamedByTheContentCheck) {
    // Empties every driving reference at once, so the calls below meet unset fields in both the
    // hiding and the showing branch.
    print->carro = {};
    print->player.bntLogo = nullptr;
    print->EsconderMostrarUI();
    print->EsconderMostrarUIPlayer();
    print->AtivarBotoesAoEntrar();
    std::vector<std::string> problemas;
    print->CheckContent(problemas);
    // The list is compared whole: only the two logos are reported, and the other emptied driving
    // fields add no entry.
    EXPECT_EQ(problemas, (std::vector<std::string>{"carro.bntLogo is not set", "player.bntLogo is not set"}));
}

// ---- in the town ----

struct FotoNaCidade : Cidade {
    // The ad settings are shared by the whole program, so they are reset before the short load
    // delay is set, and again in the destructor to keep it from reaching later tests.
    FotoNaCidade() {
        pkg::ads::AdService::resetSettings();
        pkg::ads::AdService::settings().loadDelay = 0.1f;
    }
    ~FotoNaCidade() override { pkg::ads::AdService::resetSettings(); }
    // A failed ASSERT leaves only this helper, not the test that called it. It still prevents the
    // null object from being used on the next line.
    void tocar(const std::string& caminho) {
        eng::GameObject* go = obj(caminho);
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->GetComponent<eng::Button>()->Press()) << caminho;
    }
    // The view may not exist yet, which counts as no banner.
    bool banner() {
        auto& b = AnunciosController::Instance()->bannerView;
        return b && b->IsShown();
    }
};

TEST_F(FotoNaCidade, OnFootAndAtTheWheelTheScreenClearsAndComesBack) {
    carregar();
    frames(30);  // the banner is loaded
    ASSERT_TRUE(banner());
    const std::vector<std::string> aPe = {"CanvasPlayer", "Canvas/PainelMusica", "CanvasGPS"};
    // The in-car panel goes with the photo button's and the logo's own bindings.
    const std::vector<std::string> dirigindo = {"Canvas/PainelCarro", "Canvas/PainelCarro/Gasolina",
                                                "PainelFuncoesCarro/bntPainelCarro", "Canvas/PainelMusica", "CanvasGPS"};

    // One photo: the button clears the objects and the banner and shows the logo; the logo brings them back.
    auto foto = [&](const std::string& botao, const std::string& logo, const std::vector<std::string>& objetos) {
        // Needs the banner and all the objects showing at the start and leaves them so, which lets
        // it run once on foot and again at the wheel. The logo is always in the opposite state to
        // the objects.
        tocar(botao);
        for (const auto& p : objetos) EXPECT_FALSE(ativo(p)) << p;
        EXPECT_TRUE(ativo(logo));
        EXPECT_FALSE(banner());
        tocar(logo);
        for (const auto& p : objetos) EXPECT_TRUE(ativo(p)) << p;
        EXPECT_FALSE(ativo(logo));
        EXPECT_TRUE(banner());
    };
    foto("CanvasPlayer/bntPrint", "CameraPrint/bntLogoPlayer", aPe);

    // Getting in happens in two steps. EntrarCarro shows the panel but leaves the photo button and
    // Gasolina off; the driving objects are all active only after the Entrar event, so the second
    // photo has to wait for it.
    gc().EntrarCarro();
    EXPECT_TRUE(ativo("Canvas/PainelCarro"));
    EXPECT_FALSE(ativo("Canvas/PainelCarro/bntPrint")) << "put away while getting in";
    EXPECT_FALSE(ativo("Canvas/PainelCarro/Gasolina"));
    evento("Entrar");
    for (const auto& p : dirigindo) EXPECT_TRUE(ativo(p)) << p;
    foto("Canvas/PainelCarro/bntPrint", "CameraPrint/bntLogoCarro", dirigindo);
}

}  // namespace
