/*
 * Checks the loading screen in two ways: its two static helpers as plain functions, then the whole
 * scene change with the engine stepped by hand. MudarCena starts a load behind the panel, the
 * frames move the bar and the text until the active scene's name changes, and IrMenu leads back to
 * the menu. When the scene cannot be loaded, the panel goes off and the current scene stays.
 */
#include "game/LoadingBarScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MenuController.h"
#include "vehicle/Carro.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

TEST(LoadingBarScript, TheBarAndPercentageFollowTheLoadOverNineTenths) {
    // The load is divided by 0.9 and held within 0 to 1: 0.45 / 0.9 = 0.5, while 1 / 0.9 = 1.11
    // becomes 1. A negative or NaN load gives an empty bar.
    struct Caso {
        float carga, barra;
    } casos[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.2f, 0}, {std::nanf(""), 0}};
    for (const Caso& c : casos) EXPECT_NEAR(LoadingBarScript::Progresso(c.carga), c.barra, 1e-6f) << c.carga;
    // Halves go to the even number: 0.125 is 12.5 and gives 12%, 0.135 is 13.5 and gives 14%.
    // 0.994 stays at 99%.
    struct Texto {
        float progresso;
        const char* texto;
    } textos[] = {{0.5f, "50%"}, {1, "100%"}, {0, "0%"}, {0.125f, "12%"}, {0.135f, "14%"}, {0.994f, "99%"}};
    for (const Texto& t : textos) EXPECT_EQ(LoadingBarScript::TextoPorcentagem(t.progresso), t.texto) << t.progresso;
    EXPECT_EQ(LoadingBarScript::TextoPorcentagem(LoadingBarScript::Progresso(0.45f)), "50%");
}

struct Carregamento : ::testing::Test {
    // Declared before the engine and so destroyed after it; the destructor body unhooks the store
    // as current prefs before either goes.
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    Carregamento() {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
    }
    ~Carregamento() override {
        // Loading the menu switches debug lines off, and that setting outlasts the fixture, so
        // they are turned on again for later tests.
        eng::log::setDebugEnabled(true);
        eng::setCurrentPrefs(nullptr);
    }
    static eng::GameObject* obj(const std::string& path) { return eng::Engine::current().findByPath(path); }
};

// From the menu to the town and back, behind the panel: the bar only grows, the chosen car is spawned.
TEST_F(Carregamento, PlayLoadsTheTownBehindThePanelAndTheMenuButtonComesBack) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Menu"));
    engine.step(1.0f / 60);
    const std::string tela = "MenuPrincipal/TelaCarregamento/";
    EXPECT_FALSE(obj(tela + "sliderBar")->activeSelf());
    EXPECT_FALSE(obj(tela + "panelLoading")->activeSelf());
    EXPECT_FALSE(obj(tela + "bntMenu")->activeSelf()) << "the menu button is the town's";
    // 0 under carro_2 marks the car as free, which a fresh store does not do for it.
    store->SetInt("carro_2", 0);
    MenuController::Instance()->EscolherCategoria(4);  // pickup: car 2
    MenuController::Instance()->Jogar();
    obj("MenuPrincipal/TelaCarregamento")->GetComponent<LoadingBarScript>()->MudarCena();
    EXPECT_TRUE(obj(tela + "panelLoading")->activeSelf());
    std::set<std::string> textos;
    float ultima = 0;
    int quadros = 0;
    while (eng::SceneManager::ActiveSceneName() == "Menu" && quadros < 600) {
        engine.step(1.0f / 60);
        ++quadros;
        // The step may have swapped the scene, and then the menu's bar no longer exists to be
        // looked up.
        if (eng::SceneManager::ActiveSceneName() != "Menu") break;
        const float fill = obj(tela + "panelLoading/Barra/Preenchimento")->GetComponent<eng::Image>()->fillAmount();
        EXPECT_GE(fill, ultima);
        ultima = fill;
        textos.insert(obj(tela + "panelLoading/Porcentagem")->GetComponent<eng::Text>()->text());
    }
    ASSERT_EQ(eng::SceneManager::ActiveSceneName(), "Cidade");
    EXPECT_GE(textos.size(), 2u) << "the percentage moves while the town loads";
    engine.step(1.0f / 60);
    ASSERT_TRUE(Carro::Instance());
    EXPECT_EQ(Carro::Instance()->carro.idCarro, 2);
    EXPECT_FALSE(Carro::Instance()->carro.carroMenu);

    ASSERT_TRUE(obj("TelaCarregamento/bntMenu")->activeInHierarchy());
    obj("TelaCarregamento")->GetComponent<LoadingBarScript>()->IrMenu();
    for (int i = 0; i < 600 && eng::SceneManager::ActiveSceneName() != "Menu"; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Menu");
}

TEST_F(Carregamento, AFailedLoadPutsThePanelAwayAndKeepsTheScene) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Menu"));
    engine.step(1.0f / 60);
    auto* tela = obj("MenuPrincipal/TelaCarregamento")->GetComponent<LoadingBarScript>();
    tela->LoadingSceneName = "NaoExiste";
    // Capturing starts before the load, so the line naming the scene that was not found is kept.
    eng::log::Capture log;
    tela->MudarCena();
    for (int i = 0; i < 30; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Menu");
    EXPECT_FALSE(obj("MenuPrincipal/TelaCarregamento/panelLoading")->activeSelf());
    EXPECT_TRUE(log.contains("NaoExiste"));
}

}  // namespace
