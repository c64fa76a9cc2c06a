// The sound system in the boot, its LEDs and textures, the tarp rule, muffling and the engine roar.
#include "CarFixture.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/GameController.h"
#include "media/MixerControllerSOM.h"
#include "vehicle/StartSom.h"
#include "vehicle/Motorvoz_mobile.h"
#include "vehicle/TexturasSom.h"

#include <gtest/gtest.h>

using namespace carfix;

namespace {

// Calls the car's sound setters and compares what they leave on the scene objects, the mixer and
// the store. The car is built by montar and not by the constructor, so that a test can pass its
// own options first; c is null until then. The helpers lona and abafado go through global
// instances and are read only after montar has built the scene. The table test for the tarp builds
// a separate environment for each row, because the car number is fixed when the car is created.
struct CarroSom : ::testing::Test {
    Ambiente a;
    Carro* c = nullptr;
    void montar(Opcoes o = {}) {
        a.montarCena();
        c = a.criar(o);
        a.frame();
    }
    eng::Button* lona() const { return GameController::Instance()->bntsCarro.bntLona.get(); }
    bool abafado() const { return MixerControllerSOM::Instance()->audioLowPassFilters[0]->enabled(); }
};

TEST_F(CarroSom, NoSoundSystemHidesThemAllAndBorrowsTheLedsOfSystemOne) {
    montar();
    c->MudarSomPortaMala(2);
    // System 2 is fitted first, so choosing 0 has to hide it again and point the LED and box
    // references at Som1.
    c->MudarSomPortaMala(0);
    eng::GameObject* sons = acha(c, "Sons");
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(filho(sons, i)->activeSelf());
    EXPECT_TRUE(filho(sons, 0)->activeSelf());
    EXPECT_EQ(c->sonsCarro.ledsSomMeshRender.get(), acha(c, "Sons/Som1/Fita")->GetComponent<eng::MeshRenderer>());
    EXPECT_EQ(c->sonsCarro.LedSom_PointLight.get(), acha(c, "Sons/Som1/Fita/Luz")->GetComponent<eng::Light>());
    EXPECT_EQ(c->sonsCarro.caixaDeSom.get(), acha(c, "Sons/Som1/Caixa")->GetComponent<eng::SkinnedMeshRenderer>());
    EXPECT_FALSE(c->sonsCarro.LedSom_PointLight->isActiveAndEnabled()) << "hidden with its variant";
    EXPECT_EQ(a.prefs().GetInt("som_carro3_0", -1), 0);
}

TEST_F(CarroSom, FittedLedsLightInTheirColourAndGoDarkWhenSwitchedOff) {
    montar();
    c->sonsCarro.ledSomInstalado = true;
    c->ChangerColorLedsSom({0, 1, 0, 1});
    EXPECT_EQ(c->sonsCarro.vectorCorLed, eng::Vec3(0, 1, 0));
    // The colour was given before this system was fitted, so fitting it must carry the colour over
    // to its strip and light.
    c->MudarSomPortaMala(1);
    auto* fita = c->sonsCarro.ledsSomMeshRender.get();
    auto* luz = c->sonsCarro.LedSom_PointLight.get();
    EXPECT_TRUE(fita->enabled());
    EXPECT_EQ(fita->material()->color(), (eng::Color{0, 1, 0, 1}));
    EXPECT_TRUE(luz->enabled());
    EXPECT_EQ(luz->color, (eng::Color{0, 1, 0, 1}));

    c->sonsCarro.rgbLedSom = true;
    // The two parts go dark in different ways: the strip is painted black with its renderer left
    // alone, while the light is disabled.
    c->LedSomCarro(false);
    EXPECT_EQ(fita->material()->color(), eng::Color::black());
    EXPECT_FALSE(luz->enabled());
    EXPECT_FALSE(c->sonsCarro.rgbLedSom) << "going dark stops the colour cycle";

    c->DesativarMeshRenderLedSom();
    EXPECT_FALSE(fita->enabled());
    // This brings back the strip's renderer even though the LEDs are still switched off; the two
    // switches are independent.
    c->AtivarMeshRenderLedSom();
    EXPECT_TRUE(fita->enabled());
}

TEST_F(CarroSom, TexturesGoOnEveryMatchingMaterialAndAnUnknownKindStoresNothing) {
    montar();
    c->MudarSomPortaMala(2);
    c->MudarTexturaSomCarro(2, "AltoFalante");
    c->MudarTexturaSomCarro(7, "CorTwister");
    auto& mats = c->sonsCarro.caixaDeSom->materials();
    EXPECT_EQ(mats[3].mainTexture()->name(), "teste_falante2");
    EXPECT_EQ(mats[4].mainTexture()->name(), "teste_falante2") << "both speaker faces";
    EXPECT_EQ(mats[2].mainTexture()->name(), "teste_caixa7");
    // Slot 0 was not asked for, so it still has texture 5, the same default that replaces number
    // 40 below.
    EXPECT_EQ(mats[0].mainTexture()->name(), "teste_caixa5");
    EXPECT_EQ(a.prefs().GetInt("TexturaAltoFalanteCarro3_0", -1), 2);

    // Comparing the whole key list catches a new entry under any name, not just an expected one.
    const auto antes = a.prefs().keys();
    c->MudarTexturaSomCarro(1, "Painel");
    EXPECT_EQ(a.prefs().keys(), antes);
    EXPECT_EQ(c->sonsCarro.numTexturaCorCaixa, 5);

    eng::log::Capture log;
    c->MudarTexturaSomCarro(40, "CorCaixa");  // no such texture: the default one, logged
    EXPECT_EQ(c->sonsCarro.numTexturaCorCaixa, 5);
    EXPECT_EQ(a.prefs().GetInt("TexturaCaixaSomCarro3_0", -1), 5);
    EXPECT_TRUE(log.contains("CorCaixa texture 40 is outside 0..7"));
}

TEST_F(CarroSom, TheTarpButtonFollowsTheSoundSystemsThatFitUnderTheTarp) {
    struct Caso {
        int idCarro;
        int som;
        bool itemMostrado;
        bool inicial;   // the button before
        bool esperado;  // the button after
    };
    // Each row starts the button opposite to the expected state, so the call has to change it. The
    // exception is car 5, whose two rows start on and off and must both stay as they were. For car
    // 2 with system 9 the skin item decides: shown turns the button off, hidden turns it on.
    const Caso casos[] = {
        {8, 3, false, true, false}, {8, 2, false, false, true}, {2, 9, true, true, false}, {2, 9, false, false, true},
        {0, 1, false, false, true}, {25, 2, false, true, false}, {5, 3, false, true, true}, {5, 3, false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE("car " + std::to_string(k.idCarro) + ", sound system " + std::to_string(k.som));
        Ambiente amb;
        amb.montarCena();
        Opcoes o;
        o.idCarro = k.idCarro;
        o.temLona = true;
        // Enough systems to cover the highest number in the table, 9.
        o.sons = 18;
        Carro* carro = amb.criar(o);
        amb.frame();
        // The item and the button are set after the first frame, so start-up cannot overwrite the
        // row's starting state.
        acha(carro, "SkinItem")->SetActive(k.itemMostrado);
        eng::Button* b = GameController::Instance()->bntsCarro.bntLona.get();
        b->setInteractable(k.inicial);
        carro->MudarSomPortaMala(k.som);
        EXPECT_EQ(b->interactable(), k.esperado);
    }
}

TEST_F(CarroSom, TheMenuCarLeavesTheTarpButtonAlone) {
    Opcoes o;
    o.idCarro = 8;
    o.temLona = true;
    o.carroMenu = true;
    montar(o);
    lona()->setInteractable(true);
    // Car 8 with system 3 turns the button off in the table above, so here only the menu flag can
    // keep it on.
    c->MudarSomPortaMala(3);
    EXPECT_TRUE(lona()->interactable());
}

TEST_F(CarroSom, MufflingFollowsTheBootSetting) {
    montar();
    c->DesabafarSom();
    EXPECT_FALSE(abafado());
    c->AbafarSom();
    EXPECT_TRUE(abafado());
    c->carro.portaMalaAbafaSom = false;
    // The filter is still on from the call before, so AbafarSom has to switch it off here; doing
    // nothing would fail.
    c->AbafarSom();
    EXPECT_FALSE(abafado()) << "a car whose boot does not muffle unmuffles the mixer";
}

TEST_F(CarroSom, ChangingTheRoarStoresNothingAndTheTurboFollowsTheStore) {
    montar();
    SaveController* s = SaveController::Instance();
    s->SetVolumeRoncoCarro(0.9f);
    s->SetPecaBoll(3, s->pecaCarro.turbo, true);
    // The volume and the turbo were changed through the save controller only, so applying a roar
    // must read both: 0.9 reaches the roar's masterVolume, and its child 0, the turbo, is shown.
    c->MudarRonco(2);
    EXPECT_FALSE(a.prefs().HasKey("RoncoCarro3_0"));
    eng::GameObject* roncos = acha(c, "Roncos");
    EXPECT_FALSE(filho(roncos, 1)->activeSelf());
    EXPECT_TRUE(filho(roncos, 2)->activeSelf());
    EXPECT_TRUE(filho(filho(roncos, 2), 0)->activeSelf());
    EXPECT_FLOAT_EQ(filho(roncos, 2)->GetComponent<Motorvoz_mobile>()->masterVolume, 0.9f);

    s->SetPecaBoll(3, s->pecaCarro.turbo, false);
    c->MudarRonco(0);
    EXPECT_FALSE(filho(filho(roncos, 0), 0)->activeSelf()) << "the turbo is read again at each apply";
    // Neither 2 nor 0 was stored, so Init goes back to roar 1.
    c->Init();
    EXPECT_EQ(c->ronco.roncoSelecionado, 1) << "a restart brings back the stored roar";
}

TEST_F(CarroSom, StartSomRidesOnTheChassisOfTheCurrentCar) {
    montar();
    eng::GameObject* peca = a.engine.createObject("Subwoofer");
    // Placed away from the origin so that the zero local position below proves the part was moved
    // and not just given a new parent.
    peca->transform().setPosition({5, 5, 5});
    peca->AddComponent<StartSom>();
    a.frame();
    EXPECT_EQ(peca->transform().parent(), &acha(c, "Chassi")->transform());
    EXPECT_EQ(peca->transform().localPosition(), eng::Vec3(0));

    // StartSom finds its car through this instance, so clearing it is enough to stand for a scene
    // with no car.
    Carro::SetInstance(nullptr);
    eng::GameObject* solto = a.engine.createObject("Solto");
    solto->AddComponent<StartSom>();
    a.frame();
    EXPECT_EQ(solto->transform().parent(), nullptr) << "no car: nothing happens";
}

}  // namespace
