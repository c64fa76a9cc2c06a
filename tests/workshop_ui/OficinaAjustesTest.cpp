// The workshop's adjusters, toggles, carousel operations, skins and availability checks, each seen on
// the car and in the store.
#include "OficinaFixture.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/ComponenteSom.h"
#include "vehicle/MobileSetRPMToSlider.h"
#include "vehicle/MotorvozAlimentacao_mobile.h"
#include "workshop_ui/LigacoesCena.h"
#include "engine/render/Light.h"
#include "engine/animation/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

using namespace oficinafix;

namespace {

// Calls the workshop's operations on a fixture car and checks the results on the car and in the
// save. The shared slider runs from -50 to 50 and is loaded with SetValueWithoutNotify, so the
// test itself calls the operation, once. Part flags and numbers are kept per skin: GetPeca and its
// siblings read under the car's present numSkin, so changing that field changes what a check sees.
// Skins builds on Ajustes and enters the workshop first, while the test that needs other numbers
// of skins builds its own scenes.
struct Ajustes : ::testing::Test, Ambiente {
    eng::Slider* slider = nullptr;
    void SetUp() override {
        montar();
        slider = eng::InstantiateJson(objeto("Teste", {{{"type", "Slider"}, {"fields", {{"minValue", -50}, {"maxValue", 50}}}}}))
                     ->GetComponent<eng::Slider>();
    }
    eng::Animator* animador(int roda) const { return carfix::modelo(car, roda)->GetComponent<eng::Animator>(); }
};

TEST_F(Ajustes, EachSliderAdjusterChangesItsPartAndStoresTheValueAsItStands) {
    using Op = void (Oficina::*)(eng::Slider*);
    struct Caso {
        const char* nome;
        Op op;
        int SaveController::Peca::*peca;  // stored with SetPecaFloat; null: a colour finish
        float (*visto)(Ajustes&);          // what the car shows
    };
    const Caso casos[] = {
        {"TamanhoAroCarro", &Oficina::TamanhoAroCarro, &SaveController::Peca::tamanhoAro, [](Ajustes& a) { return a.animador(3)->GetFloat("aro"); }},
        {"TalaRodaCarro", &Oficina::TalaRodaCarro, &SaveController::Peca::talaRoda, [](Ajustes& a) { return a.animador(0)->GetFloat("tala"); }},
        {"PosicaoRodaCarroFrente", &Oficina::PosicaoRodaCarroFrente, &SaveController::Peca::offSetRoda_Dianteira,
         [](Ajustes& a) { return a.animador(1)->GetFloat("fora"); }},
        {"PosicaoRodaCarroTras", &Oficina::PosicaoRodaCarroTras, &SaveController::Peca::offSetRoda_Traseira,
         [](Ajustes& a) { return a.animador(2)->GetFloat("fora"); }},
        {"SetFrontSuspension", &Oficina::SetFrontSuspension, &SaveController::Peca::suspensaoFrente,
         [](Ajustes& a) { return a.cc->frontRightWheel.wheelCollider->suspensionDistance(); }},
        {"SetRearSuspension", &Oficina::SetRearSuspension, &SaveController::Peca::suspensaoTras,
         [](Ajustes& a) { return a.cc->rearLeftWheel.wheelCollider->suspensionDistance(); }},
        {"SetFrontCambers", &Oficina::SetFrontCambers, &SaveController::Peca::cambagemFrente,
         [](Ajustes& a) { return a.cc->frontLeftWheel.camber; }},
        {"SetRearCambers", &Oficina::SetRearCambers, &SaveController::Peca::cambagemTras,
         [](Ajustes& a) { return a.cc->rearRightWheel.camber; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each row gets its own value, 0.35, 0.45 and so on to 1.05, so that a value left by
        // another row cannot pass. The index comes from the address of c, which works because c
        // refers to the array element and is not a copy.
        const float valor = 0.35f + static_cast<float>(&c - casos) * 0.1f;
        slider->SetValueWithoutNotify(valor);
        (of->*c.op)(slider);
        EXPECT_NEAR(c.visto(*this), valor, 1e-5f);
        EXPECT_FLOAT_EQ(save().GetPecaFloat(id(), save().pecaCarro.*c.peca), valor);
    }
    // Values pass unscaled and unclamped by the workshop (a negative camber stays negative).
    slider->SetValueWithoutNotify(-12.5f);
    of->SetFrontCambers(slider);
    EXPECT_FLOAT_EQ(cc->frontLeftWheel.camber, -12.5f);
    EXPECT_FLOAT_EQ(save().GetPecaFloat(id(), save().pecaCarro.cambagemFrente), -12.5f);
}

TEST_F(Ajustes, FinishSlidersSetTheFieldReapplyThePaintAndStoreTheFinish) {
    using Op = void (Oficina::*)(eng::Slider*);
    struct Caso {
        Op op;
        float (*campo)(const Carro&);
        // metalico picks the stored metallic or smoothness value and roda the wheel or body slot;
        // the four rows are the four combinations.
        bool metalico;
        bool roda;
    };
    const Caso casos[] = {
        {&Oficina::MudarSmoothnesCorCarro, [](const Carro& c) { return c.carro.corCarro_Glossiness; }, false, false},
        {&Oficina::MudarMetalicCorCarro, [](const Carro& c) { return c.carro.corCarro_Metallic; }, true, false},
        {&Oficina::MudarSmoothnes, [](const Carro& c) { return c.rodas.corRoda_Glossiness; }, false, true},
        {&Oficina::MudarMetalicRoda, [](const Carro& c) { return c.rodas.corRoda_Metallic; }, true, true},
    };
    for (const Caso& c : casos) {
        slider->SetValueWithoutNotify(0.625f);
        (of->*c.op)(slider);
        EXPECT_FLOAT_EQ(c.campo(*car), 0.625f);
        const int slot = c.roda ? save().coresPeca.roda : save().coresPeca.carro;
        EXPECT_FLOAT_EQ(c.metalico ? save().GetMetalic(id(), slot) : save().GetSmoothnes(id(), slot), 0.625f);
    }
    // Field and save alone would not show that the paint was redone, so the value is read from the
    // body's own material instance.
    eng::Material* corpo = carfix::acha(car, "Corpo")->GetComponent<eng::SkinnedMeshRenderer>()->findMaterial("MaterialVeiculos (Instance)");
    EXPECT_FLOAT_EQ(corpo->GetFloat("_Metalico"), 0.625f) << "the body paint was applied again";
}

TEST_F(Ajustes, TogglesStoreTheirFlagFirstAndSwitchThePart) {
    // On, off and on again, so that both changes are seen whatever the car starts with.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        of->InstalarNeon(on);
        EXPECT_EQ(save().GetPecaBool(id(), save().pecaCarro.neon), on);
        EXPECT_EQ(car->neonCarro.neonCarroInstalado, on);
        EXPECT_EQ(car->neonCarro.neonCarroLigado, on);
        EXPECT_EQ(car->neonCarro.neon->enabled(), on);

        of->InstalarLedSom(on);
        EXPECT_EQ(save().GetPecaBool(id(), save().pecaCarro.ledSom), on);
        EXPECT_EQ(car->sonsCarro.ledSomInstalado, on);
        EXPECT_EQ(car->sonsCarro.ledSomCarroLigado, on);

        of->InstalarTurbo(on);
        EXPECT_EQ(save().GetPecaBool(id(), save().pecaCarro.turbo), on);
        // The turbo is the first child of the roar object, and roars are children of roncos in the
        // order of their numbers.
        eng::Transform* ronco = car->ronco.roncos->transform().GetChild(car->ronco.roncoSelecionado);
        EXPECT_EQ(ronco->GetChild(0)->gameObject().activeSelf(), on) << "the selected roar's turbo";
    }
}

TEST_F(Ajustes, ChangingTheSoundSystemStoresTheLedFlagAgainAndAppliesItToTheNewModel) {
    of->InstalarLedSom(false);
    save().SetPecaBoll(id(), save().pecaCarro.ledSom, true);  // the change stores the car's own flag again
    // The save says true and the car false at this point. The car's flag wins and false is written
    // back, so the new model stays dark.
    of->MudarSom(2);
    EXPECT_EQ(car->sonsCarro.somSelecionado, 2);
    EXPECT_FALSE(save().GetPecaBool(id(), save().pecaCarro.ledSom));
    EXPECT_FALSE(car->sonsCarro.ledSomCarroLigado);
    of->InstalarLedSom(true);
    of->MudarSom(1);
    EXPECT_TRUE(car->sonsCarro.ledSomCarroLigado);
}

TEST_F(Ajustes, CarouselNumbersPastTheCarsItemsAreClampedToItsLastItem) {
    // Numbers start at 0 and the count itself is the last valid one, so 99 ends at qtdAros. At the
    // low end -3 ends at 0.
    of->MudarRoda(99);
    EXPECT_EQ(car->rodas.rodaSelecionada, car->rodas.qtdAros);
    of->MudarSom(40);
    EXPECT_EQ(car->sonsCarro.somSelecionado, car->sonsCarro.qtdSons);
    of->MudarForroPortaFrente(9);
    EXPECT_EQ(car->portas.forroFrenteSelecionado, car->portas.qtdForros);
    of->TamanhoRodaCarro(20);
    EXPECT_EQ(car->rodas.tamanhoPneu, 12);
    of->MudarRoncoCarro(8);
    EXPECT_EQ(car->ronco.roncoSelecionado, car->ronco.qtdRoncos);
    EXPECT_EQ(save().GetPeca(id(), save().pecaCarro.ronco), car->ronco.qtdRoncos) << "the roar is stored by the workshop";
    of->MudarRoda(-3);
    EXPECT_EQ(car->rodas.rodaSelecionada, 0);
    of->MudarRoda(2);
    EXPECT_EQ(save().GetPeca(id(), save().pecaCarro.roda), 2);
}

TEST_F(Ajustes, SetTracaoTakesOneToThreeAndIgnoresTheRest) {
    struct Caso {
        int n;
        int tracao;
        const char* rotulo;
    };
    of->tipoTracao->setText("?");
    // The rows run in order and lean on each other: 0 leaves the car's starting 2 and the question
    // mark, and 4 leaves the 3 and 4X4 of the row before.
    const Caso casos[] = {{0, 2, "?"}, {1, 1, "FWD"}, {2, 2, "RWD"}, {3, 3, "4X4"}, {4, 3, "4X4"}};
    for (const Caso& c : casos) {
        of->SetTracao(c.n);
        EXPECT_EQ(car->carro.numTracao, c.tracao) << c.n;
        EXPECT_EQ(of->tipoTracao->text(), c.rotulo) << c.n;
        if (c.n >= 1 && c.n <= 3) {
            EXPECT_EQ(save().GetPeca(id(), save().pecaCarro.tracao), c.tracao);
        }
    }
}

TEST_F(Ajustes, TheRoarTestSwitchesEveryRoarToTheSliderAndBack) {
    // Up to and including qtdRoncos, since numbering starts at 0. Each roar gets the two
    // components the test swaps, with the slider one off, the state that ending the test has to
    // bring back.
    for (int i = 0; i <= car->ronco.qtdRoncos; ++i) {
        eng::GameObject& r = car->ronco.roncos->transform().GetChild(i)->gameObject();
        r.AddComponent<MotorvozAlimentacao_mobile>();
        r.AddComponent<MobileSetRPMToSlider>()->setEnabled(false);
    }
    // Stopped first, so that the running engine below is the work of TestarRoncoMoto.
    cc->KillEngine();
    of->TestarRoncoMoto(true);
    EXPECT_TRUE(cc->engineRunning);
    for (int i = 0; i <= car->ronco.qtdRoncos; ++i) {
        eng::GameObject& r = car->ronco.roncos->transform().GetChild(i)->gameObject();
        EXPECT_FALSE(r.GetComponent<MotorvozAlimentacao_mobile>()->enabled()) << i;
        EXPECT_TRUE(r.GetComponent<MobileSetRPMToSlider>()->enabled()) << i;
    }
    of->TestarRoncoMoto(false);
    EXPECT_FALSE(cc->engineRunning) << "the engine stops even if it ran before the test";
    for (int i = 0; i <= car->ronco.qtdRoncos; ++i) {
        eng::GameObject& r = car->ronco.roncos->transform().GetChild(i)->gameObject();
        EXPECT_TRUE(r.GetComponent<MotorvozAlimentacao_mobile>()->enabled()) << i;
        EXPECT_FALSE(r.GetComponent<MobileSetRPMToSlider>()->enabled()) << i;
    }
}

// ---- skins ----

struct Skins : Ajustes {
    void SetUp() override {
        // Ajustes::SetUp makes the workshop and the car, so it has to come before EntrarOficina.
        Ajustes::SetUp();
        of->EntrarOficina();
    }
    bool botaoLiberar() const { return of->bntLiberarSkin->activeSelf(); }
};

TEST_F(Skins, FreeLockedAndAdvertUnlockedSkins) {
    struct Caso {
        int skin;
        bool livre;
    };
    // A price of 0 is what marks a skin as free.
    save().SetPrecoSkinCarro(id(), 2, 0);  // skin 2 bought earlier; skin 1 locked as it ships
    const Caso casos[] = {{1, false}, {2, true}, {0, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.skin);
        // For a locked skin both the last free skin and the stored one must keep this value: skin
        // 1 appears on the car while the save stays with the earlier skin.
        const int antes = of->ultimaSkinLiberada;
        of->MostrarSkin(c.skin);
        EXPECT_EQ(car->carroSkin.numSkin, c.skin) << "the car shows it";
        EXPECT_EQ(botaoLiberar(), !c.livre);
        EXPECT_EQ(of->ultimaSkinLiberada, c.livre ? c.skin : antes);
        EXPECT_EQ(save().GetSkinCarro(id()), c.livre ? c.skin : antes) << "a locked skin is never the stored one";
    }
}

TEST_F(Skins, BackAndLeavingDropALockedSkinForTheLastFreeOne) {
    of->MostrarSkin(1);
    of->VoltarSkins();
    EXPECT_EQ(car->carroSkin.numSkin, 0);
    EXPECT_FALSE(botaoLiberar());

    // Shown again because VoltarSkins has already dropped it; this time leaving the workshop has
    // to do so by itself.
    of->MostrarSkin(1);
    of->SairOficina();
    EXPECT_EQ(car->carroSkin.numSkin, 0);
    EXPECT_EQ(save().GetSkinCarro(id()), 0);
}

TEST_F(Skins, ARewardedAdvertUnlocksTheShownSkinForGood) {
    of->MostrarSkin(2);
    of->LiberarSkinCarro();
    EXPECT_EQ(eng::prefs().GetString("tipoAds"), "skinGamePlay");
    // The unlock comes in two steps: LiberarSkinCarro notes in the prefs what the advert is for,
    // and this call, made here by the test in place of a finished advert, sets the price to 0 and
    // stores the skin.
    of->LiberarSkinCarroDpsDoAds();
    EXPECT_FALSE(botaoLiberar());
    EXPECT_EQ(save().GetPrecoSkinCarro(id(), 2), 0);
    EXPECT_EQ(save().GetSkinCarro(id()), 2);
    EXPECT_EQ(of->ultimaSkinLiberada, 2);
    // Going back and leaving would drop a locked skin, so skin 2 staying on the car shows that it
    // now counts as free.
    of->VoltarSkins();
    of->SairOficina();
    EXPECT_EQ(car->carroSkin.numSkin, 2);
}

TEST_F(Skins, PartsChangedOnATriedSkinGoUnderThatSkin) {
    of->MostrarSkin(1);
    of->MudarRoda(3);
    // Writing the field directly changes which skin's slots are read: the 3 is found under skin 1
    // and not under skin 0.
    car->carroSkin.numSkin = 0;
    EXPECT_NE(save().GetPeca(id(), save().pecaCarro.roda), 3);
    car->carroSkin.numSkin = 1;
    EXPECT_EQ(save().GetPeca(id(), save().pecaCarro.roda), 3);
}

// ---- availability ----

TEST(OficinaDisponiveis, SkinButtonsFollowTheCarsSkinCount) {
    struct Caso {
        int skins;
        bool s0, s1, s2;
    };
    // Two skins show two buttons and three show three; with one skin, and also with four, none of
    // them is shown.
    const Caso casos[] = {{1, false, false, false}, {2, true, true, false}, {3, true, true, true}, {4, false, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.skins);
        Ambiente a;
        carfix::Opcoes o;
        o.skins = c.skins;
        a.montar(o);
        // All on beforehand, so the buttons that end up off were switched off by the check.
        for (const char* s : {"skin0", "skin1", "skin2"}) a.objetoOficina(s)->SetActive(true);
        a.of->VerificarBotoesDisponiveis();
        EXPECT_EQ(a.of->skin0->activeSelf(), c.s0);
        EXPECT_EQ(a.of->skin1->activeSelf(), c.s1);
        EXPECT_EQ(a.of->skin2->activeSelf(), c.s2);
    }
}

TEST_F(Ajustes, ButtonsAreUsableOnlyForWhatTheCarHas) {
    car->carroSkin.blockInstalarSomPortaMala = true;
    car->carroSkin.numSkin = 2;  // flags are read under the current skin
    of->InstalarNeon(true);
    of->InstalarLedSom(false);
    of->MudarSom(0);
    of->VerificarBotoesDisponiveis();
    EXPECT_TRUE(of->bntPintarNeonCarro->interactable());
    EXPECT_FALSE(of->bntPintarLedSom->interactable());
    EXPECT_FALSE(of->bntForroPortasTras->interactable()) << "two doors";
    EXPECT_FALSE(of->bntPintarSom->interactable());
    EXPECT_FALSE(of->bntSom->interactable()) << "skin 2 blocks the boot sound system";
    // Neon was fitted under skin 2, so under skin 1 the flag reads false. The block on the boot
    // sound system holds for skin 2, so bntSom is usable again.
    car->carroSkin.numSkin = 1;
    of->MudarSom(1);
    of->VerificarBotoesDisponiveis();
    EXPECT_FALSE(of->bntPintarNeonCarro->interactable()) << "skin 1 has no neon fitted";
    EXPECT_TRUE(of->bntSom->interactable());
    EXPECT_TRUE(of->bntPintarSom->interactable());
}

TEST_F(Ajustes, SoundTextureButtonsFollowTheFittedModel) {
    of->MudarSom(1);
    // Child 1 is the model that MudarSom(1) fitted; its flags decide the buttons, so the two
    // numbers must agree.
    auto* modelo = car->sonsCarro.sons->transform().GetChild(1)->gameObject().GetComponent<ComponenteSom>();
    modelo->semSom = true;  // does not stop the texture buttons
    modelo->corCaixa = true;
    modelo->TexturaFundoAltoFalante = true;
    of->AtivarModificadoresSom();
    EXPECT_TRUE(of->bntCorCaixa->interactable());
    EXPECT_FALSE(of->bntCorCorneta->interactable());
    EXPECT_FALSE(of->bntCorTwister->interactable());
    EXPECT_TRUE(of->bntCorAltoFalante->interactable());
}

TEST_F(Ajustes, TheTurboPanelOpensOnlyOnTheNextStartAfterThePopUp) {
    of->SavePoupUp();
    EXPECT_EQ(eng::prefs().GetInt("TurboInstagram"), 1);
    frame();
    EXPECT_FALSE(of->painelInstalarTurbo->activeSelf());
    // The note in the prefs is read when a workshop starts, so a second one is created; the first
    // keeps its panel shut.
    Oficina* outra = eng::InstantiateJson(oficina())->GetComponent<Oficina>();
    frame();
    EXPECT_TRUE(outra->painelInstalarTurbo->activeSelf());
    EXPECT_FALSE(outra->bntLiberarTurbo->activeSelf());
}

TEST_F(Ajustes, EnablingChecksTheButtonsAfterAFifthOfASecond) {
    of->InstalarNeon(true);
    // The button is put in the wrong state by hand; the neon is fitted, so the delayed check has
    // to make it usable again.
    of->bntPintarNeonCarro->setInteractable(false);
    of->gameObject().SetActive(false);
    of->gameObject().SetActive(true);
    // Two steps of 0.05 s reach 0.1 s, short of the 0.2 s delay; the three that follow bring it to
    // 0.25 s.
    segundos(0.1f, 0.05f);
    EXPECT_FALSE(of->bntPintarNeonCarro->interactable());
    segundos(0.15f, 0.05f);
    EXPECT_TRUE(of->bntPintarNeonCarro->interactable());
}

}  // namespace

namespace {

// Chamar finds an operation by its name and returns whether it was called: an unknown name, an
// argument of the wrong type and a null target give false. Referencia and Objeto look up a field
// by name, and Referencia gives null for an unknown one.
TEST_F(Ajustes, CallsByNameReachOnlyOperationsThatFit) {
    EXPECT_TRUE(LigacoesCena::Chamar(car, "MudarRodaCarro", 2));
    EXPECT_EQ(car->rodas.rodaSelecionada, 2);
    EXPECT_FALSE(LigacoesCena::Chamar(car, "OperacaoQueNaoExiste"));
    EXPECT_FALSE(LigacoesCena::Chamar(car, "MudarRodaCarro", std::string_view("tres"))) << "a text for a number is refused";
    EXPECT_EQ(car->rodas.rodaSelecionada, 2);
    EXPECT_FALSE(LigacoesCena::Chamar(nullptr, "MudarRodaCarro", 1));
    EXPECT_EQ(LigacoesCena::Anuncios(), nullptr) << "no advert service in this scene";
    EXPECT_EQ(LigacoesCena::Referencia<eng::Slider>(of, "slideAbrirPortaMala"), of->slideAbrirPortaMala.get());
    EXPECT_EQ(LigacoesCena::Referencia<eng::Slider>(of, "campoQueNaoExiste"), nullptr);
    EXPECT_EQ(LigacoesCena::Objeto(of, "fade"), of->fade.get());
}

}  // namespace
