// The shipped workshop as "Cidade" places it: the entry button, a rim chosen by the carousel's
// next button, a swipe of the tyre list, a body colour typed into the picker's hex field, the pickers
// kept closed until their panel opens, and the exit.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/SaveController.h"
#include "packages/color_picker/ColorHexField.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/TruckTrailer.h"
#include "workshop_ui/ColorPicker.h"
#include "workshop_ui/Oficina.h"
#include "workshop_ui/ScrollSnapRect.h"

#include <gtest/gtest.h>

namespace {

// Loads the real "Cidade" scene over an in-memory preference store and plays it as a user would,
// pressing buttons found by their path below the workshop's root object. SetUp finds the workshop
// and lets the scene run for half a second before a test starts. Each test then alternates between
// a press and some simulated frames, and reads the result from the car, the save or the panels.
// The paths are part of what is tested, so renaming an object in the scene breaks them.
struct OficinaEnviada : ::testing::Test {
    // Declared before the engine and therefore destroyed after it. The engine side holds only the
    // raw pointer, which TearDown clears first.
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    eng::GameObject* raiz = nullptr;
    Oficina* of = nullptr;

    void SetUp() override {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
        // "Cidade" places the workshop on its building.
        of = eng::FindObjectOfType<Oficina>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use of and
        // raiz without checking them.
        ASSERT_NE(of, nullptr);
        raiz = &of->gameObject();
        for (int i = 0; i < 30; ++i) engine.step(1.0f / 60);
        ASSERT_NE(Carro::Instance(), nullptr);
    }
    void TearDown() override { eng::setCurrentPrefs(nullptr); }
    // Takes a path with slashes, relative to the workshop's root, and dereferences the result, so
    // every step of the path must exist.
    eng::GameObject* achar(const std::string& caminho) const { return &raiz->transform().Find(caminho)->gameObject(); }
    bool apertar(const std::string& caminho) const { return achar(caminho)->GetComponent<eng::Button>()->Press(); }
    // Runs whole frames of 1/60 s, so the time is rounded up: 0.04 s takes three frames.
    void segundos(float s) {
        for (float t = 0; t < s; t += 1.0f / 60) engine.step(1.0f / 60);
    }
};

TEST_F(OficinaEnviada, APlayerEntersChangesRimTyreAndPaintAndLeaves) {
    Carro* car = Carro::Instance();
    SaveController* save = SaveController::Instance();
    const std::string P = "CanvasOficina/PainelOficina/";
    // Passing true brings in inactive objects as well, without which the closed pickers would not
    // be found. activeInHierarchy also counts a picker as closed when only a parent is inactive.
    for (ColorPicker* p : eng::FindObjectsOfType<ColorPicker>(true)) EXPECT_FALSE(p->gameObject().activeInHierarchy()) << "pickers stay closed";

    eng::GameObject* funcoes = eng::FindGameObject("PainelFuncoesCarro");
    ASSERT_NE(funcoes, nullptr);
    // The entry panel is opened by hand, since no car drives up to the door in this test.
    achar("CanvasOficina/PainelEntrada")->SetActive(true);
    ASSERT_TRUE(apertar("CanvasOficina/PainelEntrada/bntEntrarOficina"));
    EXPECT_TRUE(car->carro.carroDentroOficina);
    // P ends in a slash for joining child names, so the last character is cut off to get the
    // panel's own path.
    EXPECT_TRUE(achar(P.substr(0, P.size() - 1))->activeSelf());
    EXPECT_FALSE(funcoes->activeSelf()) << "the in-car panel does not show over the workshop";

    ASSERT_TRUE(apertar(P + "bntRodas"));
    eng::GameObject* rodas = achar(P + "Escolhas/CarrosselRodas");
    EXPECT_TRUE(rodas->activeSelf());
    EXPECT_TRUE(achar(P + "Escolhas/PickerCorRoda")->activeSelf());
    segundos(0.1f);
    // Read after the carousel has had a few frames to open, so that the one step expected below is
    // counted from a settled selection.
    const int antes = car->rodas.rodaSelecionada;
    ASSERT_TRUE(apertar(P + "Escolhas/CarrosselRodas/bntProximo"));
    segundos(1);
    EXPECT_EQ(car->rodas.rodaSelecionada, antes + 1);
    EXPECT_EQ(save->GetPeca(car->carro.idCarro, save->pecaCarro.roda), antes + 1);

    ASSERT_TRUE(apertar(P + "bntPneus"));
    EXPECT_FALSE(rodas->activeSelf()) << "one choice open at a time";
    segundos(0.1f);
    auto* pneus = achar(P + "Escolhas/CarrosselTamanhoRodas/Vista")->GetComponent<ScrollSnapRect>();
    const int pneuAntes = car->rodas.tamanhoPneu;
    pneus->OnBeginDrag({});
    pneus->OnDrag({});
    eng::RectTransform* conteudo = pneus->conteudo.get();
    // The drag events carry no pointer data, so the test moves the list's content itself, 150
    // units to the right, which is towards the previous size.
    conteudo->setAnchoredPosition(conteudo->anchoredPosition() + eng::Vec2(150, 0));
    // A single step of 0.05 s keeps the drag short, so that its release counts as a swipe.
    engine.step(0.05f);
    pneus->OnDrag({});
    pneus->OnEndDrag({});
    segundos(1);
    // The size stops at 0: starting from 3 it becomes 2, but starting from 0 it stays 0.
    EXPECT_EQ(car->rodas.tamanhoPneu, std::max(0, pneuAntes - 1)) << "a quick swipe back one size";

    ASSERT_TRUE(apertar(P + "bntPintarCarro"));
    segundos(0.1f);
    auto* hex = achar(P + "Escolhas/PickerCorCarro/Hex")->GetComponent<pkg::ColorHexField>();
    ASSERT_TRUE(hex->Submit("#CC2010"));
    // Each pair of hex digits is divided by 255, so CC, which is 204, becomes 0.8. Six digits hold
    // no alpha, so that part is taken from the car.
    const eng::Color pintura{0xCC / 255.0f, 0x20 / 255.0f, 0x10 / 255.0f, car->carro.corCarro.a};
    EXPECT_EQ(car->carro.corCarro, pintura);
    EXPECT_EQ(save->GetCor(car->carro.idCarro, save->coresPeca.carro), pintura);

    ASSERT_TRUE(apertar(P + "bntSair"));
    EXPECT_FALSE(car->carro.carroDentroOficina);
    EXPECT_FALSE(achar(P.substr(0, P.size() - 1))->activeSelf());
    EXPECT_TRUE(funcoes->activeSelf());
}

}  // namespace

namespace {

// The shipped hitch buttons with a shipped trailer set down at the car's hitch: the car's hitch
// collider in the trailer's hitch zone offers the hitch button; the buttons hitch and unhitch.
TEST_F(OficinaEnviada, TheShippedTrailerHitchesFromItsZoneAndButtons) {
    eng::GameObject* painel = eng::FindGameObject("PainelFuncoesCarro");
    ASSERT_NE(painel, nullptr) << "\"Cidade\" places the in-car panel";
    // Every trailer already in the scene is removed, inactive ones too, and a frame is run, so the
    // instance checked later can only be the new one.
    for (Carretinha* t : eng::FindObjectsOfType<Carretinha>(true)) eng::Destroy(&t->gameObject());
    engine.step(1.0f / 60);
    Carro* car = Carro::Instance();
    eng::Transform* engate = car->carro.engateTransform.get();
    ASSERT_NE(engate, nullptr);
    eng::GameObject* go = eng::Instantiate(*eng::Resources::Load("Carretinha/Carretinha0"));
    // Sharing the hitch's position and the car's rotation puts the trailer's hitch zone around the
    // car's hitch without any driving.
    go->transform().setPosition(engate->position());
    go->transform().setRotation(car->transform().rotation());
    Carretinha* t = go->GetComponent<Carretinha>();
    // The zone needs simulated frames to notice the overlap, and only then is the button offered.
    segundos(0.3f);
    auto botao = [&](const char* n) { return &painel->transform().Find(n)->gameObject(); };
    EXPECT_TRUE(botao("btnEngatar")->activeSelf()) << "the hitch zone saw the car's hitch";
    EXPECT_EQ(Carretinha::Instance(), t);
    ASSERT_TRUE(botao("btnEngatar")->GetComponent<eng::Button>()->Press());
    segundos(0.2f);
    EXPECT_TRUE(t->truckTrailer->attached);
    // The joint and the car's own flag are separate records of the hitch, so both are checked
    // after hitching and again after unhitching.
    EXPECT_TRUE(car->carretinhaEngatada);
    EXPECT_TRUE(botao("bntDesengatar")->activeSelf());
    ASSERT_TRUE(botao("bntDesengatar")->GetComponent<eng::Button>()->Press());
    segundos(0.2f);
    EXPECT_FALSE(t->truckTrailer->attached);
    EXPECT_FALSE(car->carretinhaEngatada);
}

}  // namespace
