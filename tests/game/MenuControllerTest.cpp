/*
 * Runs the shipped menu scene and calls MenuController's operations directly, then reads the
 * outcome from the objects' active states and from the stored preferences. Choosing a category
 * sets the holder and the car on display; browsing, skins, unlocking and playing act on that car.
 * Locks live in the store, where 0 under a car's, skin's or trailer's key means free, and car 0
 * with skin 0 is playable with no key at all. Unlocking a car or its skin takes two calls, one
 * that notes the kind of reward and one that grants it and refreshes the buttons.
 */
#include "game/MenuController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdService.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// The shipped menu on a fresh in-memory store, its first frame run.
struct Menu : ::testing::Test {
    static constexpr float dt = 1.0f / 60;
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;

    Menu() {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
    }
    ~Menu() override {
        // These settings are reached through static calls and would outlast the test that changed
        // them, so they are put back here, whichever test ran.
        eng::SystemInfo::overrideSystemMemorySize(0);
        eng::SystemInfo::overrideProcessorCount(0);
        pkg::ads::AdService::resetSettings();
        eng::log::setDebugEnabled(true);
        eng::setCurrentPrefs(nullptr);
    }

    // Tests that depend on stored values or overrides at start-up set them before this call,
    // because the menu reads them while it loads and runs its first frame.
    void carregar() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Menu"));
        frames(1);
        ASSERT_TRUE(MenuController::Instance());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    MenuController& menu() { return *MenuController::Instance(); }

    static constexpr const char* kPaginas = "MenuPrincipal/CanvasMenuPrincipal/Paginas/";
    static constexpr const char* kControles = "MenuPrincipal/CanvasMenuPrincipal/Paginas/ControlesCarro/";
    static constexpr const char* kCarretinhas = "MenuPrincipal/CanvasMenuPrincipal/Paginas/Carretinhas/";
    static constexpr const char* kVitrine = "MenuPrincipal/VitrineCarros/Giro/";

    static bool ativo(const std::string& path) {
        eng::GameObject* go = eng::Engine::current().findByPath(path);
        // A wrong path fails the test here, so a check for false cannot pass because an object is
        // missing. activeSelf is the object's own switch: it can be on under a parent that is off.
        EXPECT_TRUE(go) << path;
        return go && go->activeSelf();
    }
    static bool botaoAtivo(const char* nome) { return ativo(std::string(kControles) + nome); }
    // The on-screen state of the car controls: play group, unlock-car, unlock-skin, the three skins.
    std::string botoesCarro() {
        // One digit per control, in the order of the list. 11100111 is a free car with a free
        // skin: the three play controls on, both unlock buttons off, three skins on. 00010000 is a
        // locked car, with only its unlock button on.
        std::string s;
        for (const char* b : {"bntJogar", "bntJogar/bntJogarPrevia", "bntPrevia", "bntLiberarCarro", "bntLiberarSkin", "skin0", "skin1", "skin2"})
            s += botaoAtivo(b) ? '1' : '0';
        return s;
    }
};

TEST_F(Menu, StartsOnTheHomePageWithNoCarShownAndTheStoredCharacterSelected) {
    store->SetInt("Player", 1);
    carregar();
    EXPECT_TRUE(ativo(std::string(kPaginas) + "PaginaInicial"));
    for (const char* h : {"suv", "premium", "sedan", "pickup", "hatch", "van", "Carretinhas"})
        EXPECT_FALSE(ativo(std::string(kVitrine) + h)) << h;
    EXPECT_EQ(menu().personagem.playerSelecionado, 1);
    auto* leo = eng::Engine::current().findByPath(std::string(kPaginas) + "PaginaInicial/bntLeo")->GetComponent<eng::Image>();
    auto* leticia = eng::Engine::current().findByPath(std::string(kPaginas) + "PaginaInicial/bntLeticia")->GetComponent<eng::Image>();
    EXPECT_EQ(leo->sprite(), menu().personagem.imgLeo);
    EXPECT_EQ(leticia->sprite(), menu().personagem.imgLeticiaSelecionado);
    ASSERT_TRUE(menu().personagem.imgLeo && menu().personagem.imgLeticiaSelecionado);
    EXPECT_EQ(menu().appVersion->text(), std::string(eng::Application::version()));
    EXPECT_FALSE(eng::Application::isQuitRequested());
    menu().Sair();
    EXPECT_TRUE(eng::Application::isQuitRequested());
}

// The two category operations number the categories differently.
TEST_F(Menu, CategoryNumbersOpenTheirPageAndHolder) {
    carregar();
    // The same number can mean different categories: 5 opens the Premium page with the premium
    // holder in CategoriaCarro, but shows the hatch holder in EscolherCategoria. Only 1 and 6
    // agree.
    const char* paginas[] = {"SUV", "Sedan", "Pickup", "Hatch", "Premium", "Van"};       // CategoriaCarro 1..6
    const char* holders[] = {"suv", "premium", "sedan", "pickup", "hatch", "van"};       // EscolherCategoria 1..6
    const char* holdersDaPagina[] = {"suv", "sedan", "pickup", "hatch", "premium", "van"};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        menu().PaginaInicial();
        menu().CategoriaCarro(n);
        EXPECT_FALSE(ativo(std::string(kPaginas) + "PaginaInicial"));
        EXPECT_TRUE(ativo(std::string(kPaginas) + paginas[n - 1]));
        EXPECT_TRUE(ativo(std::string(kVitrine) + holdersDaPagina[n - 1]));
        menu().EscolherCategoria(n);
        // Exactly one holder may be on, so the one opened by CategoriaCarro has to go off when the
        // numbers differ.
        for (const char* h : holders) EXPECT_EQ(ativo(std::string(kVitrine) + h), h == holders[n - 1]) << h;
        ASSERT_TRUE(menu().CarroMostrado());
        EXPECT_EQ(Carro::Instance(), menu().CarroMostrado());
        EXPECT_TRUE(menu().CarroMostrado()->gameObject().activeInHierarchy());
        EXPECT_TRUE(menu().CarroMostrado()->carro.carroMenu);
    }
    // Outside 1..6 the holder stays the previous one, hidden.
    menu().EscolherCategoria(9);
    EXPECT_FALSE(ativo(std::string(kVitrine) + "van"));
    EXPECT_EQ(menu().CarroMostrado()->gameObject().name(), "Carro3");
    menu().PaginaInicial();
    for (const char* p : paginas) EXPECT_FALSE(ativo(std::string(kPaginas) + p)) << p;
    EXPECT_EQ(botoesCarro().substr(0, 5), "00000");
}

TEST_F(Menu, AFreshInstallPlaysCarZeroOnlyAndItsSkinZero) {
    carregar();
    menu().EscolherCategoria(5);  // hatch: car 0, then car 4
    EXPECT_EQ(menu().IdCarroMostrado(), 0);
    EXPECT_EQ(botoesCarro(), "11100111");
    // Showing a skin does not depend on its being free: it is put on the car and stored, and only
    // the buttons change.
    menu().MostrarSkin(1);
    EXPECT_EQ(menu().CarroMostrado()->carroSkin.numSkin, 1);
    EXPECT_EQ(store->GetInt("skinCarro0", -1), 1) << "the skin shown is stored";
    // Only the second and fifth digits differ from a free skin: bntJogarPrevia goes off and
    // bntLiberarSkin on, while bntJogar and bntPrevia stay on.
    EXPECT_EQ(botoesCarro(), "10101111") << "a locked skin: no play button, the skin unlock instead";
    menu().MostrarSkin(0);
    EXPECT_EQ(botoesCarro(), "11100111");

    menu().Proximo();
    EXPECT_EQ(menu().IdCarroMostrado(), 4);
    EXPECT_EQ(menu().spawnCarroMenu.idCarroSelecionado, 4) << "the car on display is the one the buttons act on";
    EXPECT_EQ(botoesCarro(), "00010000");
    EXPECT_FALSE(eng::Engine::current().findByPath(std::string(kVitrine) + "hatch/Carro0")->activeSelf());
    menu().Jogar();
    EXPECT_EQ(store->GetInt("carro", -1), 4);
}

TEST_F(Menu, BrowsingWrapsAtBothEndsAndResetsTheShownCarsSkin) {
    carregar();
    // A leftover skin 2 for car 4, to see that browsing to it writes 0 over the stored value as
    // well as on the car.
    store->SetInt("skinCarro4", 2);
    menu().EscolherCategoria(5);
    menu().Anterior();  // before the first: the last
    EXPECT_EQ(menu().IdCarroMostrado(), 4);
    EXPECT_EQ(menu().CarroMostrado()->carroSkin.numSkin, 0);
    EXPECT_EQ(store->GetInt("skinCarro4", -1), 0);
    menu().Proximo();  // past the last: the first
    EXPECT_EQ(menu().IdCarroMostrado(), 0);
    menu().Proximo();
    EXPECT_EQ(menu().IdCarroMostrado(), 4);
    EXPECT_EQ(Carro::Instance(), menu().CarroMostrado());
    // A category of one car stays on it.
    menu().EscolherCategoria(3);
    menu().Proximo();
    menu().Anterior();
    EXPECT_EQ(menu().IdCarroMostrado(), 1);
}

TEST_F(Menu, ACarWithOneSkinTextureKeepsTheSkinButtonsAsTheyWere) {
    carregar();
    menu().EscolherCategoria(5);
    // The skin buttons go off first, so 111 afterwards shows that choosing the category lit them.
    menu().DesativarTodasCategorias();  // hides the skin buttons too
    menu().EscolherCategoria(5);
    EXPECT_EQ(botoesCarro().substr(5), "111");
    Carro* carro4 = eng::Engine::current().findByPath(std::string(kVitrine) + "hatch/Carro4")->GetComponent<Carro>();
    carro4->carroSkin.skinsTextura.resize(2);
    // Car 4 must be free, since a locked car hides its skin buttons and their number could not be
    // seen.
    store->SetInt("carro_4", 0);
    menu().Proximo();
    EXPECT_EQ(botoesCarro().substr(5), "110");
    carro4->carroSkin.skinsTextura.resize(1);
    // The first step wraps to car 0, whose three textures light all three buttons; the second
    // returns to car 4, whose single texture leaves them as car 0 set them.
    menu().Proximo();
    menu().Proximo();
    EXPECT_EQ(botoesCarro().substr(5), "111") << "car 0 has three";
    menu().MostrarSkin(0);
    menu().Proximo();
    EXPECT_EQ(botoesCarro().substr(5), "111") << "one texture: left as they were";
}

TEST_F(Menu, RewardsUnlockTheCarAndTheSkinOnDisplay) {
    carregar();
    menu().EscolherCategoria(5);
    menu().Proximo();  // car 4, locked
    // Liberar notes in tipoAds what the reward is for; the test then makes the granting call
    // itself instead of waiting for a video to end.
    menu().Liberar();
    EXPECT_EQ(store->GetString("tipoAds"), "carro");
    menu().LiberarCarroDpsDoAds();
    // The fallback of -1 keeps a key that was never written apart from a stored 0, which means
    // unlocked.
    EXPECT_EQ(store->GetInt("carro_4", -1), 0);
    EXPECT_EQ(botoesCarro(), "11100111");
    menu().MostrarSkin(2);
    menu().LiberarSkinCarro();
    EXPECT_EQ(store->GetString("tipoAds"), "skin");
    menu().LiberarSkinCarroDpsDoAds();
    EXPECT_EQ(store->GetInt("carro_4_Skin_2", -1), 0);
    EXPECT_EQ(botoesCarro(), "11100111");
    // Browsing away and back: both stay free.
    menu().Proximo();
    menu().Proximo();
    menu().MostrarSkin(2);
    EXPECT_EQ(botoesCarro(), "11100111");
}

TEST_F(Menu, TheUnlockButtonsWorkOnlyWhileARewardedVideoIsLoaded) {
    carregar();
    auto botao = [](const std::string& path) {
        return eng::Engine::current().findByPath(path)->GetComponent<eng::Button>();
    };
    eng::Button* botoes[] = {botao(std::string(kControles) + "bntLiberarCarro"), botao(std::string(kControles) + "bntLiberarSkin"),
                             botao(std::string(kCarretinhas) + "bntLiberarCarretinha"),
                             botao(std::string(kCarretinhas) + "bntLiberarSkinCarretinha")};
    for (eng::Button* b : botoes) EXPECT_FALSE(b->interactable()) << "no video loaded yet";
    frames(90);  // past the service's load delay
    for (eng::Button* b : botoes) EXPECT_TRUE(b->interactable());
    menu().Liberar();  // the video plays: none is loaded until the next one fills
    // The buttons follow the loaded video as frames run, so one has to pass before they are read
    // again.
    frames(1);
    for (eng::Button* b : botoes) EXPECT_FALSE(b->interactable());
}

TEST_F(Menu, TrailersBrowseUnlockAndStoreTheChoice) {
    carregar();
    eng::Engine::current().findByPath(std::string(kVitrine) + "Carretinhas")->SetActive(true);
    menu().CarretinhaSelecao();
    ASSERT_TRUE(menu().CarretinhaMostrada());
    EXPECT_EQ(menu().IdCarretinhaMostrada(), 0);
    EXPECT_EQ(Carretinha::Instance(), menu().CarretinhaMostrada());
    EXPECT_TRUE(ativo(std::string(kCarretinhas) + "bntSelecionarCarretinha"));
    EXPECT_FALSE(ativo(std::string(kCarretinhas) + "bntLiberarCarretinha"));
    EXPECT_TRUE(ativo(std::string(kCarretinhas) + "skinCarretinha2"));
    // Trailers follow the cars' rules under their own keys: a locked skin swaps the choose button
    // for the skin unlock, and a locked trailer hides the skin buttons too.
    menu().MostrarSkinCarretinha(1);
    EXPECT_FALSE(ativo(std::string(kCarretinhas) + "bntSelecionarCarretinha"));
    EXPECT_TRUE(ativo(std::string(kCarretinhas) + "bntLiberarSkinCarretinha"));
    menu().LiberarSkinCarretinhaDpsDoAds();
    EXPECT_EQ(store->GetInt("carretinha_0_Skin_1", -1), 0);
    EXPECT_TRUE(ativo(std::string(kCarretinhas) + "bntSelecionarCarretinha"));

    menu().ProximoCarretinha();  // trailer 1, locked
    EXPECT_EQ(menu().IdCarretinhaMostrada(), 1);
    EXPECT_FALSE(ativo(std::string(kCarretinhas) + "bntSelecionarCarretinha"));
    EXPECT_TRUE(ativo(std::string(kCarretinhas) + "bntLiberarCarretinha"));
    EXPECT_FALSE(ativo(std::string(kCarretinhas) + "skinCarretinha0"));
    menu().LiberarCarretinhaDpsDoAds();
    EXPECT_EQ(store->GetInt("carretinha_1", -1), 0);
    EXPECT_TRUE(ativo(std::string(kCarretinhas) + "bntSelecionarCarretinha"));
    menu().EscolherCarretinha();
    EXPECT_EQ(store->GetInt("carretinhaEscolhida", -1), 1);
    // There are two trailers, so next from 1 wraps to 0 and previous from 0 wraps to 1.
    menu().ProximoCarretinha();
    EXPECT_EQ(menu().IdCarretinhaMostrada(), 0);
    menu().AnteriorCarretinha();
    EXPECT_EQ(menu().IdCarretinhaMostrada(), 1);
}

TEST_F(Menu, EachCharactersNoticeShowsTheFirstTimeItIsChosen) {
    carregar();
    const std::string aviso = "MenuPrincipal/CanvasMenuPrincipal/avisoLeticia";
    menu().SelecionarPlayer(1);
    EXPECT_TRUE(ativo(aviso));
    EXPECT_EQ(store->GetInt("Player", -1), 1);
    EXPECT_EQ(store->GetInt("Player_1", -1), 0);
    // The notice is closed by hand; otherwise it would still be on from the first choice and the
    // second could prove nothing.
    eng::Engine::current().findByPath(aviso)->SetActive(false);
    menu().SelecionarPlayer(1);
    EXPECT_FALSE(ativo(aviso));
    menu().SelecionarPlayer(0);
    EXPECT_TRUE(ativo("MenuPrincipal/CanvasMenuPrincipal/avisoLeo"));
    EXPECT_EQ(store->GetInt("Player", -1), 0);
    // A number that names no character is ignored: stored value and selection both stay at 0.
    menu().SelecionarPlayer(7);
    EXPECT_EQ(store->GetInt("Player", -1), 0);
    EXPECT_EQ(menu().personagem.playerSelecionado, 0);
}

TEST_F(Menu, TheLowEndPanelFollowsTheMachinesMemoryAndProcessors) {
    // Either shortage is enough: 1500 MB with 8 processors and 8000 MB with 3 both show the panel,
    // while 1501 MB with 4 is just past both limits and does not.
    struct Caso {
        int memoria, processadores;
        bool painel;
    } casos[] = {{1500, 8, true}, {1501, 4, false}, {8000, 3, true}, {8000, 4, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.memoria) + " MB, " + std::to_string(c.processadores));
        eng::SystemInfo::overrideSystemMemorySize(c.memoria);
        eng::SystemInfo::overrideProcessorCount(c.processadores);
        carregar();
        EXPECT_EQ(ativo("MenuPrincipal/CanvasMenuPrincipal/painelAparelhoFraco"), c.painel);
    }
}

TEST_F(Menu, TheMenuSwitchesOffDebugLinesButKeepsWarnings) {
    eng::log::Capture log;
    eng::log::debug("before the menu");
    carregar();
    eng::log::debug("after the menu");
    eng::log::warn("a warning after the menu");
    eng::log::info("a line after the menu");
    EXPECT_TRUE(log.contains("before the menu"));
    // Three lines contain this text, but the debug one is dropped, which leaves the warning and
    // the info line.
    EXPECT_EQ(log.count("after the menu"), 2u);
    EXPECT_TRUE(log.contains("a warning after the menu"));
    EXPECT_TRUE(log.contains("a line after the menu"));
}

TEST_F(Menu, SpawnCarroPutsTheSelectedCarUnderTheCurrentHolder) {
    carregar();
    menu().EscolherCategoria(5);  // hatch: car 0
    // Selecting car 5 brings up the unlock button, as that car is locked in a fresh store; the car
    // itself is made only by SpawnCarro.
    menu().SelecionarVeiculo(5);
    EXPECT_TRUE(botaoAtivo("bntLiberarCarro"));
    menu().SpawnCarro();
    Carro* novo = menu().CarroMostrado();
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->carro.idCarro, 5);
    EXPECT_TRUE(novo->carro.carroMenu);
    EXPECT_EQ(Carro::Instance(), novo);
    EXPECT_EQ(novo->transform().parent(), &eng::Engine::current().findByPath(std::string(kVitrine) + "hatch")->transform());
    frames(30);
    // 30 frames are half a second, long enough for a car left to gravity to drop visibly.
    EXPECT_NEAR(glm::length(novo->transform().localPosition()), 0.0f, 1e-5f) << "it stays on the turntable";
    EXPECT_EQ(menu().IdCarroMostrado(), 0) << "the lock checked is still the browsed car's";
    EXPECT_TRUE(botaoAtivo("bntJogar"));
    // An id outside the list leaves the previous car in place, so CarroMostrado does not turn
    // null.
    menu().SelecionarVeiculo(40);
    menu().SpawnCarro();  // not in the list: logged, nothing made
    EXPECT_EQ(menu().CarroMostrado(), novo);
}

// A group's children lose their selection marks.
TEST_F(Menu, RemoverSelecaoBotoesHidesEachChildsFirstChild) {
    carregar();
    // Three shapes of child: A with a mark and a text, B with no children, C with a mark alone.
    // Only the first child of each goes off, and B has to be passed over.
    const eng::json grupo = nlohmann::json::parse(R"({"name": "Grupo", "children": [
        {"name": "A", "children": [{"name": "Marca"}, {"name": "Texto"}]}, {"name": "B"},
        {"name": "C", "children": [{"name": "Marca"}]}]})");
    eng::GameObject* g = eng::InstantiateJson(grupo);
    menu().RemoverSelecaoBotoes(g);
    EXPECT_FALSE(ativo("Grupo/A/Marca"));
    EXPECT_TRUE(ativo("Grupo/A/Texto"));
    EXPECT_FALSE(ativo("Grupo/C/Marca"));
    // There is nothing to check after a null group; the call only has to return.
    menu().RemoverSelecaoBotoes(nullptr);
}

}  // namespace
