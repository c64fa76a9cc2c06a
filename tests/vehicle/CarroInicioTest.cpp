// The car's start-up: what it reads from the store, what it applies, what it stores back, and how it
// treats stored numbers that the template cannot show.
#include "CarFixture.h"

#include "engine/audio/AudioLowPassFilter.h"
#include "engine/physics/WheelCollider.h"
#include "media/MixerControllerSOM.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/Motorvoz_mobile.h"
#include "vehicle/TurboCharger_mobile.h"

#include <gtest/gtest.h>

using namespace carfix;

namespace {

// Tells whether the object itself is switched on; the state of its parents is not asked for.
bool ativo(eng::GameObject* go) { return go->activeSelf(); }

// Which children of a variant parent are active, as a string of 0s and 1s.
std::string ativos(eng::GameObject* pai) {
    // The string follows child order, so "010" means that child 1 is on and children 0 and 2 are
    // off. Comparing the whole string checks both that the chosen variant shows and that the
    // others are hidden.
    std::string s;
    for (int i = 0; i < pai->transform().childCount(); ++i) s += ativo(filho(pai, i)) ? '1' : '0';
    return s;
}

// True only with both filters on, so a false result also covers the case of one filter left on.
// The mixer is dereferenced unchecked: call this only in a scene that has one.
bool abafado() {
    auto* m = MixerControllerSOM::Instance();
    return m->audioLowPassFilters[0]->enabled() && m->audioLowPassFilters[1]->enabled();
}

TEST(CarroInicio, EmptyStoreGivesTheTemplateDefaultsAndStoresThemAfterwards) {
    // Each pass builds its own Ambiente and destroys it before the next begins. The door count
    // matters for the rear-door key checked near the end.
    for (int portas : {2, 4}) {
        SCOPED_TRACE(portas);
        Ambiente a;
        a.montarCena();
        Opcoes o;
        o.portas = portas;
        Carro* c = a.criar(o);
        a.frame();

        // Rim rodaPadrao on every wheel; the extra child ("Pneu") stays as it was.
        for (int r = 0; r < 4; ++r) EXPECT_EQ(ativos(modelo(c, r)), "01001");
        // This is the highest rim number, not the number of children: of the five, children 0 to 3
        // are rims and child 4 is the tyre. Rim 3 is therefore still valid, as the skin change
        // test relies on.
        EXPECT_EQ(c->rodas.qtdAros, 3);
        EXPECT_EQ(ativos(acha(c, "Roncos")), "010");
        // Tyre size 4 of the template: scale 1, collider radius of size 4.
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(modelo(c, r)->transform().localScale().x, 1.0f);
        for (auto* w : c->carro.controladorCarro->wheels()) EXPECT_FLOAT_EQ(w->radius(), 0.4015893f);
        EXPECT_EQ(c->carro.controladorCarro->driveType, pkg::WheelDrive::Rear);
        // The two axles expect different values, so a mix-up of front and rear would show here.
        EXPECT_FLOAT_EQ(c->rodas.flAnimator->GetFloat("fora"), 0.1f);
        EXPECT_FLOAT_EQ(c->rodas.frAnimator->GetFloat("fora"), 0.1f);
        EXPECT_FLOAT_EQ(c->rodas.rlAnimator->GetFloat("fora"), 0.2f);
        EXPECT_FLOAT_EQ(c->rodas.rrAnimator->GetFloat("fora"), 0.2f);
        EXPECT_EQ(ativos(acha(c, "Sons")), "1000");
        EXPECT_EQ(ativos(acha(c, "PortaL/ForrosL")), "100") << "the trims ride on their doors";

        // Afterwards the parts are stored explicitly (the roar is not: MudarRonco never stores).
        eng::Prefs& p = a.prefs();
        // In these keys 3 is the car's id and the final 0 its skin. The fallback of -1 makes a
        // missing key fail, which matters most for the parts whose expected number is 0.
        EXPECT_EQ(p.GetInt("roda_carro3_0", -1), 1);
        EXPECT_EQ(p.GetInt("TamanhoRoda3_0", -1), 4);
        EXPECT_EQ(p.GetInt("som_carro3_0", -1), 0);
        EXPECT_EQ(p.GetInt("somPortaFrente_carro3_0", -1), 0);
        // A two-door car must leave no rear-door key behind, so the presence of the key is
        // compared with the door count.
        EXPECT_EQ(p.HasKey("somPortaTras_carro3_0"), portas == 4);
        EXPECT_EQ(p.GetInt("TracaoCarro3_0", -1), 2);
        EXPECT_EQ(p.GetInt("TexturaCaixaSomCarro3_0", -1), 5);
        EXPECT_EQ(p.GetInt("TexturaCornetaSomCarro3_0", -1), 4);
        EXPECT_EQ(p.GetInt("TexturaTwisterSomCarro3_0", -1), 3);
        EXPECT_EQ(p.GetInt("TexturaAltoFalanteCarro3_0", -1), 0);
        EXPECT_FALSE(p.HasKey("RoncoCarro3_0"));
    }
}

TEST(CarroInicio, StoredChoicesComeBackOnTheModel) {
    Ambiente a;
    a.montarCena();
    SaveController* s = SaveController::Instance();
    const int id = 3;
    const eng::Color paint{0.1f, 0.6f, 0.2f, 1}, glass{0.2f, 0.3f, 0.4f, 1}, rim{0.9f, 0.8f, 0.1f, 1}, neon{0, 1, 1, 1};
    // The choices go into the store before the car is created, because the start-up reads them
    // from there. They differ from the defaults of an empty store (rim 2 against 1, tyre size 7
    // against 4, drive 3 against 2), so a part that was never read would fail.
    s->SetPeca(id, s->pecaCarro.roda, 2);
    s->SetPeca(id, s->pecaCarro.tamanhoRoda, 7);
    s->SetPeca(id, s->pecaCarro.somPortaMala, 2);
    s->SetPeca(id, s->pecaCarro.forroPortaFrente, 1);
    s->SetPeca(id, s->pecaCarro.ronco, 2);
    s->SetPeca(id, s->pecaCarro.tracao, 3);
    s->SetPecaBoll(id, s->pecaCarro.neon, true);
    s->SetPecaBoll(id, s->pecaCarro.ledSom, true);
    s->SetPecaBoll(id, s->pecaCarro.turbo, true);
    s->SetPecaFloat(id, s->pecaCarro.suspensaoFrente, 0.15f);
    s->SetPecaFloat(id, s->pecaCarro.cambagemTras, -3.0f);
    s->SetCor(id, s->coresPeca.carro, paint);
    s->SetSmoothnes(id, s->coresPeca.carro, 0.7f);
    s->SetCor(id, s->coresPeca.vidro, glass);
    s->SetAlfaVidro(id, 0.35f);
    s->SetCor(id, s->coresPeca.roda, rim);
    s->SetCor(id, s->coresPeca.neon, neon);
    s->SetTexturaSom(id, s->coresSom.corCaixa, 6);
    s->SetVolumeRoncoCarro(0.7f);
    Carro* c = a.criar();
    a.frame();

    for (int r = 0; r < 4; ++r) EXPECT_EQ(ativos(modelo(c, r)), "00101");
    // Size 7 has a scale and a collider radius of its own. The radius is not size 4's multiplied
    // by the scale: 0.4015893 x 1.15 is about 0.4618, while 0.4614 is expected. A change to one
    // value must not be assumed to carry over to the other.
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(modelo(c, r)->transform().localScale().y, 1.15f);
    EXPECT_FLOAT_EQ(c->carro.controladorCarro->frontLeftWheel.wheelCollider->radius(), 0.4614f);
    // A suspension value was stored for the front only. The rear must read 0.4 and not pick up the
    // front's 0.15.
    EXPECT_FLOAT_EQ(c->carro.controladorCarro->frontRightWheel.wheelCollider->suspensionDistance(), 0.15f);
    EXPECT_FLOAT_EQ(c->carro.controladorCarro->rearLeftWheel.wheelCollider->suspensionDistance(), 0.4f);
    EXPECT_FLOAT_EQ(c->carro.controladorCarro->rearRightWheel.camber, -3.0f);
    EXPECT_EQ(c->carro.controladorCarro->driveType, pkg::WheelDrive::All);
    EXPECT_EQ(ativos(acha(c, "Sons")), "0010");
    // One stored number, 1, selects the trim of both front doors, so left and right must agree.
    EXPECT_EQ(ativos(acha(c, "PortaL/ForrosL")), "010");
    EXPECT_EQ(ativos(acha(c, "PortaR/ForrosR")), "010");

    eng::GameObject* ronco = acha(c, "Roncos/Ronco2");
    EXPECT_EQ(ativos(acha(c, "Roncos")), "001");
    EXPECT_TRUE(ativo(filho(ronco, 0))) << "the stored turbo is fitted";
    // The roar volume is stored without a car id, and the same 0.7 has to reach both the engine
    // sound and the turbo that sits under it.
    EXPECT_FLOAT_EQ(ronco->GetComponent<Motorvoz_mobile>()->masterVolume, 0.7f);
    EXPECT_FLOAT_EQ(filho(ronco, 0)->GetComponent<TurboCharger_mobile>()->masterVolume, 0.7f);

    eng::Material* body = acha(c, "Corpo")->GetComponent<eng::SkinnedMeshRenderer>()->findMaterial("MaterialVeiculos (Instance)");
    EXPECT_EQ(body->GetColor("_CorVeiculo"), paint);
    EXPECT_FLOAT_EQ(body->GetFloat("_Brilho"), 0.7f);
    EXPECT_FLOAT_EQ(body->GetFloat("_Metalico"), 0.3f);
    EXPECT_EQ(body->GetTexture("_Textura")->name(), "teste_textura");
    EXPECT_EQ(body->GetTexture("_RetrovisorTextura")->name(), "teste_retro_fake");
    EXPECT_FALSE(ativo(acha(c, "Retrovisor")));
    eng::Material* vidro = acha(c, "Corpo")->GetComponent<eng::SkinnedMeshRenderer>()->findMaterial("CorVidro (Instance)");
    // The glass colour was stored with alpha 1 and the tint separately as 0.35. The material
    // combines them: red, green and blue come from the colour, alpha from the tint.
    EXPECT_EQ(vidro->color(), (eng::Color{0.2f, 0.3f, 0.4f, 0.35f}));
    EXPECT_FLOAT_EQ(c->carro.alfaVidro, 0.35f);
    EXPECT_EQ(c->rodas.skineedMeshRendererRodas[3]->material()->GetColor("_CorRoda"), rim);

    EXPECT_TRUE(c->neonCarro.neon->enabled());
    EXPECT_EQ(c->neonCarro.neon->color, neon);
    EXPECT_FALSE(c->sombra.projetorSombra->enabled()) << "the shadow is off while the neon is lit";
    EXPECT_TRUE(c->sonsCarro.ledSomCarroLigado);
    // The LED strip belongs to the selected boot variant, here Som2. The reference has to follow
    // the selection, or the LED colour would go to a strip on a hidden variant.
    EXPECT_EQ(c->sonsCarro.ledsSomMeshRender.get(), acha(c, "Sons/Som2/Fita")->GetComponent<eng::MeshRenderer>());
    EXPECT_TRUE(c->sonsCarro.LedSom_PointLight->enabled());
    eng::Material* caixa = c->sonsCarro.caixaDeSom->findMaterial("CorCaixa (Instance)");
    EXPECT_EQ(caixa->mainTexture()->name(), "teste_caixa6");
}

// Stored numbers come from the player's file: one with no variant in the template is logged and
// replaced by the template's default, and the start-up stores the replacement.
TEST(CarroInicio, StoredNumbersOutsideTheTemplateFallBackToItsDefaults) {
    struct Caso {
        const char* chave;
        int guardado;
        int esperado;          // the value in use, and the one stored again (when `regrava`)
        bool regrava;
        // A plain function pointer is enough because the lambdas in the table capture nothing; one
        // with a capture would not convert to it.
        int (*ler)(Carro*);
    };
    // Rim and tyre size are tried on both sides of their range, since a check of the upper end
    // alone would let -1 or -5 through. The limits differ by part: 3 is a valid rim but already
    // too high for the speaker texture.
    const Caso casos[] = {
        {"roda_carro3_0", 99, 1, true, [](Carro* c) { return c->rodas.rodaSelecionada; }},
        {"roda_carro3_0", -1, 1, true, [](Carro* c) { return c->rodas.rodaSelecionada; }},
        {"TamanhoRoda3_0", 13, 4, true, [](Carro* c) { return c->rodas.tamanhoPneu; }},
        {"TamanhoRoda3_0", -5, 4, true, [](Carro* c) { return c->rodas.tamanhoPneu; }},
        {"som_carro3_0", 9, 0, true, [](Carro* c) { return c->sonsCarro.somSelecionado; }},
        {"somPortaFrente_carro3_0", 7, 0, true, [](Carro* c) { return c->portas.forroFrenteSelecionado; }},
        {"RoncoCarro3_0", 5, 1, false, [](Carro* c) { return c->ronco.roncoSelecionado; }},
        {"TexturaCaixaSomCarro3_0", 99, 5, true, [](Carro* c) { return c->sonsCarro.numTexturaCorCaixa; }},
        {"TexturaAltoFalanteCarro3_0", 3, 0, true, [](Carro* c) { return c->sonsCarro.numTexturaAltoFalante; }},
        {"skinCarro3", 9, 0, false, [](Carro* c) { return c->carroSkin.numSkin; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.chave) + " = " + std::to_string(k.guardado));
        Ambiente a;
        a.montarCena();
        a.prefs().SetInt(k.chave, k.guardado);
        // The capture has to exist before the car does, as the replacement is logged while the car
        // starts up.
        eng::log::Capture log;
        Carro* c = a.criar();
        a.frame();
        EXPECT_EQ(k.ler(c), k.esperado);
        // Where regrava is false the bad number must stay in the store. For the roar, variant 1 is
        // in use while RoncoCarro3_0 still holds 5.
        EXPECT_EQ(a.prefs().GetInt(k.chave, -100), k.regrava ? k.esperado : k.guardado);
        EXPECT_TRUE(log.contains("outside") || log.contains("has no texture")) << "the replacement is logged";
        for (int r = 0; r < 4; ++r) EXPECT_GT(modelo(c, r)->transform().localScale().x, 0.5f) << "never wheels of scale 0";
    }
}

TEST(CarroInicio, ATemplateTyreSizeOutsideTheTableStillGivesVisibleWheels) {
    Ambiente a;
    a.montarCena();
    Opcoes o;
    // With nothing stored the template's own size is used, and here that default is itself outside
    // the table. Falling back to the template would not help, so size 4 with scale 1 is expected
    // instead.
    o.tamanhoPneu = 20;
    Carro* c = a.criar(o);
    a.frame();
    EXPECT_EQ(c->rodas.tamanhoPneu, 4);
    for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(modelo(c, r)->transform().localScale().x, 1.0f);
}

TEST(CarroInicio, WheelAnimatorsStopTenSecondsAfterStartUpExceptInTheWorkshop) {
    for (bool oficina : {false, true}) {
        SCOPED_TRACE(oficina ? "in the workshop" : "driving");
        Ambiente a;
        a.montarCena();
        Opcoes o;
        o.carroDentroOficina = oficina;
        Carro* c = a.criar(o);
        a.frame();
        // The two steps straddle the limit: the first stops just short of ten seconds, the second
        // goes on to about 10.2. The margins keep the result independent of the exact frame on
        // which the timer ends.
        a.segundos(9.8f);
        EXPECT_TRUE(c->rodas.flAnimator->enabled());
        a.segundos(0.4f);
        // The list is built from raw pointers because auto* cannot bind to the reference wrappers
        // that hold the animators.
        for (auto* an : {c->rodas.flAnimator.get(), c->rodas.frAnimator.get(), c->rodas.rlAnimator.get(), c->rodas.rrAnimator.get()})
            EXPECT_EQ(an->enabled(), oficina);
        // Nor does the start-up routine run in the workshop: the car keeps taking input.
        EXPECT_EQ(c->carro.controladorCarro->canControl, oficina);
    }
}

TEST(CarroInicio, TheMixerIsMuffledOnlyForAClosedBootThatMufflesAndNeverByTheMenuCar) {
    {
        // Each block has its own Ambiente, so a mixer state left by one case does not decide the
        // next.
        Ambiente a;
        a.montarCena();
        Carro* c = a.criar();
        a.frame();
        EXPECT_TRUE(abafado());
        EXPECT_TRUE(ativo(acha(c, "Roncos")));
        EXPECT_TRUE(ativo(acha(c, "PosDentro")));
        EXPECT_TRUE(ativo(acha(c, "PosFora")));
        EXPECT_TRUE(c->player.playerAnimator) << "the character's animator is taken";

        // A skin change runs the start-up again; with the boot open the music stays clear.
        MixerControllerSOM::Instance()->Abafado(false);
        // The mixer was cleared by hand just before, so this shows that Init with an open boot
        // does not muffle it. The same call with the boot closed must muffle it again.
        c->carro.portaMalaAberto = true;
        c->Init();
        EXPECT_FALSE(abafado());
        c->carro.portaMalaAberto = false;
        c->Init();
        EXPECT_TRUE(abafado());
    }
    {
        Ambiente a;
        a.montarCena();
        Opcoes o;
        o.portaMalaAbafaSom = false;
        // Muffled beforehand, so that a clear mixer afterwards can only come from the car's
        // start-up and not from the initial state.
        MixerControllerSOM::Instance()->Abafado(true);
        a.criar(o);
        a.frame();
        EXPECT_FALSE(abafado());
    }
    // Both earlier states are needed: a menu car that always cleared or always muffled the mixer
    // would pass with one of them.
    for (bool antes : {false, true}) {
        Ambiente a;
        a.montarCena();
        MixerControllerSOM::Instance()->Abafado(antes);
        Opcoes o;
        o.carroMenu = true;
        Carro* c = a.criar(o);
        a.frame();
        EXPECT_EQ(abafado(), antes) << "the menu car leaves the mixer as it was";
        EXPECT_FALSE(ativo(acha(c, "Roncos")));
        EXPECT_FALSE(ativo(acha(c, "PosDentro")));
        EXPECT_FALSE(c->player.playerAnimator);
    }
}

TEST(CarroInicio, InitAfterASkinChangeReadsThePartsOfTheNewSkin) {
    Ambiente a;
    a.montarCena();
    // The last digit of the key is the skin. The same car thus has rim 2 under skin 0 and rim 3
    // under skin 1.
    a.prefs().SetInt("roda_carro3_0", 2);
    a.prefs().SetInt("roda_carro3_1", 3);
    a.prefs().SetInt("som_carro3_1", 1);
    Carro* c = a.criar();
    a.frame();
    EXPECT_EQ(c->rodas.rodaSelecionada, 2);

    // This changes the store alone; the car takes the new skin over when Init runs.
    SaveController::Instance()->SetSkinCarro(3, 1);
    c->Init();
    EXPECT_EQ(c->carroSkin.numSkin, 1);
    EXPECT_EQ(c->rodas.rodaSelecionada, 3);
    EXPECT_EQ(c->sonsCarro.somSelecionado, 1);
    // Init has to settle the skin before it loads and stores the parts. With the old skin number
    // still in use, the parts of skin 1 would be written over those of skin 0.
    EXPECT_EQ(a.prefs().GetInt("roda_carro3_0", -1), 2) << "skin 0's parts are kept";
    eng::Material* body = acha(c, "Corpo")->GetComponent<eng::SkinnedMeshRenderer>()->findMaterial("MaterialVeiculos (Instance)");
    EXPECT_EQ(body->GetTexture("_Skin")->name(), "teste_skin1");
}

TEST(CarroInicio, TheStartUpRoutineTakesControlAwayAndHandsTheInstanceToTheFirstVehicle) {
    Ambiente a;
    a.montarCena();
    Opcoes o1, o2;
    o1.nome = "Primeiro";
    o2.nome = "Segundo";
    // A separate id keeps the stored parts of the two cars apart.
    o2.idCarro = 4;
    Carro* primeiro = a.criar(o1);
    Carro* segundo = a.criar(o2);
    // The instance changes as soon as the car is created, before any frame has run.
    EXPECT_EQ(Carro::Instance(), segundo) << "a new car becomes the instance";
    a.frame();
    // Control is still there after 0.2 s and gone after 0.4 s, so the routine acts between the two
    // checks. By then the instance, which was the second car, has gone back to the first.
    a.segundos(0.2f);
    EXPECT_TRUE(primeiro->carro.controladorCarro->canControl);
    a.segundos(0.2f);
    EXPECT_FALSE(primeiro->carro.controladorCarro->canControl);
    EXPECT_FALSE(segundo->carro.controladorCarro->canControl);
    EXPECT_EQ(Carro::Instance(), primeiro);
}

TEST(CarroInicio, WithoutAStoreOrAMixerTheCarDoesWhatItCan) {
    Ambiente a;
    eng::InstantiateJson(cenaJogo());  // no SaveController, no mixer, no texture store
    eng::log::Capture log;
    Carro* c = a.criar();
    a.frame();
    EXPECT_TRUE(log.contains("no SaveController"));
    // Nothing is asserted about these two calls; they must simply return when there is no mixer to
    // act on.
    c->AbafarSom();
    c->DesabafarSom();
    c->MudarRodaCarro(2);
    // The chosen number is kept on the car even though there is no texture to show for it.
    c->MudarTexturaSomCarro(1, "CorCaixa");
    EXPECT_EQ(c->sonsCarro.numTexturaCorCaixa, 1);
    // Only the scene state has written: the music source it starts the scene on.
    EXPECT_EQ(a.prefs().keys(), (std::vector<std::string>{"numPlayerMusica"}));
}

}  // namespace
