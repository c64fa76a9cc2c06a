// The trailer component: wheels on two- and four-wheel trailers, tyre sizes, stored numbers out of
// range, the boot lid, the sound system (and its absence on a car-carrier) and the car-carrier deck.
#include "TrailerFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/CallArg.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "packages/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

using namespace trailerfix;

namespace {

// Returns the indices of the direct children that are switched on, in ascending order. Comparing
// the result with a one-element list proves two things at once: that the wanted variant shows and
// that no sibling shows with it. Only each child's own flag is read, so a hidden parent does not
// change the answer.
std::vector<int> ativos(const eng::GameObject* pai) {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(pai->transform().childCount()); ++i)
        if (pai->transform().GetChild(i)->gameObject().activeSelf()) out.push_back(i);
    return out;
}

// Kept apart from the gtest fixture so that table tests can build a fresh one on each pass of
// their loop, while the TEST_F cases get the same members by inheritance.
struct MontagemCarretinha {
    Ambiente a;
    Carretinha* c = nullptr;
    SaveController* s = nullptr;
    // Builds the scene first, then the trailer, and runs no frame. Tests use that gap: whatever
    // they store between montar() and the first a.frame() is what the trailer starts up with.
    void montar(Opcoes o = {}) {
        a.montarCena();
        s = SaveController::Instance();
        c = a.criarCarretinha(o);
    }
};

struct CarretinhaPecas : ::testing::Test, MontagemCarretinha {};

TEST_F(CarretinhaPecas, ATwoWheelTrailerNeverTouchesItsRearWheelsButColoursAllFourRenderers) {
    montar();
    a.frame();
    c->MudarRodaCarretinha(2);
    // On the two front models the chosen rim 2 stays on together with child 3, which the rim
    // choice leaves alone. The rear model still has all four children on, which shows that the
    // call never reached it.
    EXPECT_EQ(ativos(modeloRoda(c, 0)), (std::vector<int>{2, 3}));
    EXPECT_EQ(ativos(modeloRoda(c, 1)), (std::vector<int>{2, 3}));
    EXPECT_EQ(ativos(modeloRoda(c, 2)), (std::vector<int>{0, 1, 2, 3})) << "RL untouched";
    EXPECT_FALSE(c->rodas.rlAnimator);
    EXPECT_FALSE(c->rodas.rrAnimator);

    c->rodas.corRoda = {0.1f, 0.9f, 0.2f, 1};
    c->MudarCorRoda();
    // All four renderer slots are filled even with two wheels, so the colour loop needs no special
    // case. The ASSERT stops the test before an empty slot is dereferenced. Slot 2 holds the
    // renderer of an object named Extra2, as checked after the loop.
    for (size_t k = 0; k < 4; ++k) {
        ASSERT_TRUE(c->rodas.skineedMeshRendererRodas[k]) << k;
        EXPECT_EQ(c->rodas.skineedMeshRendererRodas[k]->material()->GetColor("_CorRoda"), c->rodas.corRoda) << k;
    }
    EXPECT_EQ(c->rodas.skineedMeshRendererRodas[2]->gameObject().name(), "Extra2");

    // One size drives two values: the scale of the wheel models and the radius of the wheel
    // colliders. The rear model must stay at 1.0, while every wheel listed in TruckTrailer takes
    // the radius for size 6.
    c->MudarTamanhoRoda(6);
    EXPECT_FLOAT_EQ(modeloRoda(c, 0)->transform().localScale().x, c->tamanhoRodas.tamPneu_6);
    EXPECT_FLOAT_EQ(modeloRoda(c, 2)->transform().localScale().x, 1.0f) << "RL keeps its scale";
    auto* tt = c->GetComponent<TruckTrailer>();
    for (auto& w : tt->trailerWheels) EXPECT_FLOAT_EQ(w.wheelCollider->radius(), c->tamanhoRodas.tamCollPneu_6);
}

TEST_F(CarretinhaPecas, TyreSizesOutsideZeroToEightKeepThePreviousScaleAndRadius) {
    Opcoes o;
    o.qtdRodas = 4;
    montar(o);
    a.frame();
    // A valid size comes first so that there is a known scale and radius to fall back on; without
    // it the checks below could not tell "kept" from "never set".
    c->MudarTamanhoRoda(3);
    // 9 and -1 are the nearest numbers on either side of the valid range 0 to 8. With 9, the field
    // and the store both read 9 afterwards, yet the models keep tamPneu_3 and the colliders
    // tamCollPneu_3.
    for (int tamanho : {9, 12, -1}) {
        SCOPED_TRACE(tamanho);
        c->MudarTamanhoRoda(tamanho);
        EXPECT_EQ(c->rodas.tamanhoPneu, tamanho);
        EXPECT_EQ(s->GetPecaCarretinha(4, s->pecaCarretinha.tamanhoRoda), tamanho) << "stored as given";
        for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(modeloRoda(c, r)->transform().localScale().x, c->tamanhoRodas.tamPneu_3);
        for (auto& w : c->GetComponent<TruckTrailer>()->trailerWheels)
            EXPECT_FLOAT_EQ(w.wheelCollider->radius(), c->tamanhoRodas.tamCollPneu_3);
    }
}

TEST_F(CarretinhaPecas, StoredNumbersOutOfRangeAreLoggedAndReplacedByTheTemplateDefaults) {
    montar();
    // The bad numbers go into the store before the first frame because start-up is what reads and
    // checks them. This differs from the direct call in the test above, where an out-of-range size
    // is stored as given.
    s->SetPecaCarretinha(4, s->pecaCarretinha.roda, 99);
    s->SetPecaCarretinha(4, s->pecaCarretinha.som, 42);
    s->SetPecaCarretinha(4, s->pecaCarretinha.tamanhoRoda, 13);
    s->SetTexturaSomCarretinha(4, s->coresSom.corCaixa, 77);
    s->SetSkinCarretinha(4, 9);
    // Opened after the writes and before the frame, so it is listening when start-up logs its
    // replacements.
    eng::log::Capture log;
    a.frame();
    EXPECT_EQ(c->rodas.rodaSelecionada, 0);
    EXPECT_EQ(c->som.somSelecionado, 0);
    EXPECT_EQ(c->rodas.tamanhoPneu, 2) << "the template's tyre size";
    EXPECT_EQ(c->som.numTexturaCorCaixa, SistemaSom::kTexturaPadraoCaixa);
    EXPECT_EQ(c->carretinhaSkin.numSkin, 0);
    for (const char* t : {"stored rim 99", "stored sound system 42", "stored tyre size 13", "stored box texture 77", "stored skin 9"})
        EXPECT_TRUE(log.contains(t)) << t;
    // The correction is written back: the stored 99 has become 0, so a later start would find a
    // valid number.
    EXPECT_EQ(s->GetPecaCarretinha(4, s->pecaCarretinha.roda), 0) << "the replacement is what gets stored";
}

TEST_F(CarretinhaPecas, TheBootLidOpensFromATenth) {
    montar();
    a.frame();
    struct Caso {
        float valor;
        bool aberto;
    };
    // The limit is inclusive: 0.05 still counts as shut and 0.1 already counts as open. The
    // closing 0 shows that the flag also goes back. The raw value reaches the field and the
    // animator in every case, below the limit too.
    for (Caso k : {Caso{0.05f, false}, Caso{0.1f, true}, Caso{1, true}, Caso{0, false}}) {
        c->AbrirPortaMala(k.valor);
        EXPECT_EQ(c->carretinha.portaMalaAberto, k.aberto) << k.valor;
        EXPECT_FLOAT_EQ(c->carretinha.portaMalaFloat, k.valor);
        EXPECT_FLOAT_EQ(c->carretinha.animatorCarretinha->GetFloat("malaCarretinha"), k.valor);
    }
}

TEST_F(CarretinhaPecas, TheSoundSystemShowsTheStoredVariantWithItsLeds) {
    montar();
    s->SetPecaCarretinha(4, s->pecaCarretinha.som, 2);
    s->SetPecaCarretinhaBoll(4, s->pecaCarretinha.ledSom, true);
    a.frame();
    // Variant 2 is the only child left on, so the choice hides the other variants as well as
    // showing its own.
    EXPECT_EQ(ativos(c->som.sons.get()), std::vector<int>{2});
    ASSERT_TRUE(c->som.LedSom_PointLight);
    EXPECT_TRUE(c->som.LedSom_PointLight->enabled());
    EXPECT_TRUE(c->som.ledSomCarroLigado);
    c->LedSomCarretinha(false);
    EXPECT_FALSE(c->som.LedSom_PointLight->enabled());
}

TEST_F(CarretinhaPecas, ACarCarrierWithAStoredSoundSystemShowsNoneAndIgnoresSoundOperations) {
    Opcoes o;
    o.reboque = true;
    montar(o);
    // A car-carrier template that still has a sound-system group: it must stay hidden.
    c->som.sons = &c->transform().Find("Sons")->gameObject();
    // Both values are stored before the first frame, so start-up itself has a sound system and lit
    // LEDs to turn down, not only the calls made later.
    s->SetPecaCarretinha(4, s->pecaCarretinha.som, 2);
    s->SetPecaCarretinhaBoll(4, s->pecaCarretinha.ledSom, true);
    a.frame();
    EXPECT_EQ(c->som.somSelecionado, 2) << "the stored number is read, only never shown";
    // Child 0 alone is how "no sound system" looks here. If the stored choice were applied, the
    // list would be {2}, as in the test above.
    EXPECT_EQ(ativos(c->som.sons.get()), std::vector<int>{0});

    // Each of these operations must return without effect on a car-carrier. The first asks for
    // variant 1, so the stored 2 checked at the end also proves that a refused change is not
    // saved.
    c->MudarSomCarretinha(1);
    c->MudarTexturaSomCarretinha(3, "CorCaixa");
    c->LedSomCarretinha(true);
    c->LedRGBOnOff();
    c->ChangerColorLedsSom({0, 1, 0, 1});
    EXPECT_EQ(ativos(c->som.sons.get()), std::vector<int>{0});
    EXPECT_FALSE(c->som.ledsSomMeshRender);
    EXPECT_FALSE(c->som.rgbLedSom);
    EXPECT_FALSE(c->som.ledSomCarroLigado);
    EXPECT_EQ(s->GetPecaCarretinha(4, s->pecaCarretinha.som), 2) << "the stored choice is kept, not overwritten";
}

// Scenes, widgets and scripts call the wheel and sound-system operations by the same names on the car
// and on the trailer, results included.
TEST_F(CarretinhaPecas, TheCarAndTheTrailerAnswerTheSharedOperationsByName) {
    montar();
    Carro* carro = a.criarCarro();
    a.frame();
    // Four components go in and three come out, since the alpha is dropped. The numbers are exact
    // in binary floating point, which is why the result can be compared for equality.
    const eng::Arg cor{eng::json::array({0.25, 0.5, 1.0, 1.0})};
    // Both vehicles are handled as plain components, so everything below goes through the
    // reflected method table and nothing through their C++ types.
    for (eng::Component* v : {static_cast<eng::Component*>(carro), static_cast<eng::Component*>(c)}) {
        const eng::MethodDesc* m = v->type().findMethod("ConvertColorToVector3");
        ASSERT_NE(m, nullptr) << v->type().name;
        EXPECT_EQ(m->invokeResult(*v, {&cor, 1}), eng::json::array({0.25, 0.5, 1.0})) << v->type().name;
        // These names are only looked up, not called. Renaming one of them on either class would
        // break callers that use the name, and the compiler would not notice; this loop does.
        for (const char* nome : {"Init", "MudarTamanhoRoda", "TamanhoAro", "TalaRoda", "AtivarAnimatorRodas", "DesativarAnimatorRodas",
                                 "MudarCorRoda", "ChangerColorLedsSom", "LedRGBOnOff", "DesativarRGBLedSom",
                                 "AtivarMeshRenderLedSom", "DesativarMeshRenderLedSom"})
            EXPECT_NE(v->type().findMethod(nome), nullptr) << v->type().name << "." << nome;
    }
}

TEST(CarretinhaPecasTabela, PaintOrSkinReachesTheBodyMaterialAndSkinTwoShowsItsItem) {
    struct Caso {
        int skin;
        bool item;
    };
    for (Caso k : {Caso{0, false}, Caso{1, false}, Caso{2, true}}) {
        SCOPED_TRACE(k.skin);
        // A new scene and trailer for each skin, because the skin is stored before the first frame
        // and picked up at start-up.
        MontagemCarretinha f;
        f.montar();
        f.s->SetSkinCarretinha(4, k.skin);
        f.a.frame();
        f.c->carretinha.corCarretinha = {0.2f, 0.3f, 0.4f, 1};
        f.c->carretinha.corCarretinha_Glossiness = 0.7f;
        f.c->MudarCorCarretinha();
        eng::Material* m = f.c->carretinha.skinnedMeshRendererCarretinha->findMaterial("CorCarretinha (Instance)");
        ASSERT_NE(m, nullptr);
        // The skin number doubles as a flag. With skin 0 the material carries the paint and no
        // texture; with 1 or 2 it carries white and the skin's texture. Glossiness is applied
        // either way, and vectorCorCarretinha keeps the paint even while a skin covers it.
        EXPECT_EQ(m->color(), k.skin ? eng::Color::white() : f.c->carretinha.corCarretinha);
        EXPECT_EQ(m->GetTexture("_MainTex"), k.skin ? f.c->carretinhaSkin.skinsTextura[static_cast<size_t>(k.skin)] : nullptr);
        EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.7f);
        EXPECT_EQ(f.c->carretinhaSkin.skinItem->activeSelf(), k.item);
        EXPECT_EQ(f.c->carretinha.vectorCorCarretinha, eng::Vec3(0.2f, 0.3f, 0.4f));
    }
}

TEST_F(CarretinhaPecas, TheRgbCycleRunsOnEvenFramesAndTheWheelAnimatorsStopFiveSecondsAfterStartUp) {
    montar();
    s->SetPecaCarretinha(4, s->pecaCarretinha.som, 1);
    s->SetPecaCarretinhaBoll(4, s->pecaCarretinha.ledSom, true);
    a.frame();
    EXPECT_TRUE(c->rodas.flAnimator->enabled());
    c->LedRGBOnOff();
    ASSERT_TRUE(c->som.rgbLedSom);
    std::set<std::tuple<float, float, float>> cores;
    // Sixty frames of 0.05 s make 3 s. The cycle moves on even frames only, about thirty times,
    // and the set drops repeats, so more than ten distinct colours leaves room for neighbouring
    // steps that are equal.
    for (int i = 0; i < 60; ++i) {
        a.frame(0.05f);
        const eng::Color cor = c->som.LedSom_PointLight->color;
        cores.insert({cor.r, cor.g, cor.b});
        // Checked on every frame, the odd ones included: the light and the corLedSom field must
        // never drift apart.
        EXPECT_EQ(cor, c->som.corLedSom);
    }
    EXPECT_GT(cores.size(), 10u) << "the LEDs move along the gradient";
    c->LedRGBOnOff();
    EXPECT_EQ(c->som.corLedSom, s->GetCorCarretinha(4, s->coresPecaCarretinha.ledSom)) << "back to the stored colour";

    // With the 3 s already run, this brings the total to about 5.5 s, just past the five seconds
    // after which the wheel animators switch off.
    a.segundos(2.5f);
    EXPECT_FALSE(c->rodas.flAnimator->enabled());
    EXPECT_FALSE(c->rodas.frAnimator->enabled());
}

// The car-carrier's deck, with or without a car on it, hitched or not.
struct MontagemReboque : MontagemCarretinha {
    Carro* carro = nullptr;
    TruckTrailer* tt = nullptr;
    // Runs the first frame before touching the bodies, then makes the towing car's body
    // non-kinematic so that a later change to kinematic can be seen. Hitching comes after that,
    // and one more short frame lets it take effect.
    void montarReboque(bool engatada) {
        Opcoes o;
        o.reboque = true;
        o.qtdRodas = 4;
        montar(o);
        carro = a.criarCarro();
        tt = c->GetComponent<TruckTrailer>();
        a.frame();
        carro->GetComponent<eng::Rigidbody>()->setIsKinematic(false);
        if (engatada) tt->AttachTrailer(carro->carro.controladorCarro.get());
        a.frame(0.02f);
    }
    // A second car that drives onto the deck.
    Carro* visitante() {
        // It gets its own name and car id so that it is distinct from the towing car. Its body is
        // made non-kinematic after its first frame; otherwise the freeze on the deck could not be
        // told from the starting state.
        carfix::Opcoes o;
        o.nome = "Visitante";
        o.idCarro = 1;
        Carro* v = eng::InstantiateJson(carfix::carro(o))->GetComponent<Carro>();
        a.frame();
        v->GetComponent<eng::Rigidbody>()->setIsKinematic(false);
        return v;
    }
    // Does in one go what normally has the deck's animation in between: UsarReboque starts the
    // move and DescerSubirCarretinha applies the settled state. The pair toggles, so the same two
    // calls raise a lowered deck.
    void baixar() {
        c->UsarReboque();
        c->DescerSubirCarretinha();
    }
};

struct Reboque : ::testing::Test, MontagemReboque {};

TEST(ReboqueTabela, LoweringAndRaisingWithACarFixesItAndFreesItAgain) {
    for (bool engatada : {false, true}) {
        SCOPED_TRACE(engatada ? "hitched" : "unhitched");
        MontagemReboque f;
        f.montarReboque(engatada);
        Carro* v = f.visitante();
        // Remembered now because fixing the car to the deck replaces its mass with 0.01, and the
        // release has to bring this value back.
        const float massa = v->carro.massRigid;

        f.baixar();
        EXPECT_TRUE(f.c->carretinha.abrirReboque);
        EXPECT_TRUE(f.c->carretinha.animatorCarretinha->GetBool("reboque"));
        EXPECT_TRUE(f.c->reboque.collCarroEmCimaReboque->activeSelf());
        EXPECT_TRUE(f.c->rigidCarretinha->isKinematic());
        EXPECT_FALSE(f.tt->enabled());
        EXPECT_EQ(f.c->colisorEngate->activeSelf(), engatada) << "unhitched: the hitch zone is off while the deck is down";
        EXPECT_EQ(f.carro->GetComponent<eng::Rigidbody>()->isKinematic(), engatada) << "the towing car stands still";

        f.c->carroEmCimaReboque = v;  // the car's trigger contact registers it
        v->GetComponent<eng::Rigidbody>()->setVelocity(eng::Vec3(0, 0, -2));  // rolling back down the ramp
        v->GetComponent<eng::Rigidbody>()->setAngularVelocity(eng::Vec3(0.5f, 0, 0));
        f.c->UsarReboque();
        f.c->DescerSubirCarretinha();
        // The car becomes a child of the hydraulic part, so it follows the deck. The speeds given
        // above are nonzero on purpose: only then do the zeros below prove that they were cleared.
        EXPECT_EQ(v->transform().parent(), &f.c->reboque.hidraulicaReboque->transform());
        EXPECT_NEAR(glm::distance(v->transform().position(), f.c->reboque.posCarroEmCimaReboque->position()), 0.0f, 1e-4f);
        EXPECT_EQ(v->GetComponent<eng::Rigidbody>()->velocity(), eng::Vec3(0)) << "placed on its mark at rest";
        EXPECT_EQ(v->GetComponent<eng::Rigidbody>()->angularVelocity(), eng::Vec3(0));
        EXPECT_FALSE(f.c->rigidCarretinha->isKinematic());
        EXPECT_TRUE(f.tt->enabled());
        EXPECT_TRUE(f.c->colisorEngate->activeSelf());
        EXPECT_FALSE(f.carro->GetComponent<eng::Rigidbody>()->isKinematic());
        EXPECT_FALSE(v->emCimaReboque) << "fixed only after 1.5 s";

        // 1.6 s passes the 1.5 s delay. Only now is the car really fixed: kinematic, almost
        // weightless, without interpolation and with its controller off.
        f.a.segundos(1.6f);
        auto* rb = v->GetComponent<eng::Rigidbody>();
        EXPECT_TRUE(v->emCimaReboque);
        EXPECT_TRUE(rb->isKinematic());
        EXPECT_FLOAT_EQ(rb->mass(), 0.01f);
        EXPECT_EQ(rb->interpolation(), eng::RigidbodyInterpolation::None);
        EXPECT_FALSE(v->carro.controladorCarro->enabled());
        EXPECT_FALSE(v->carro.controladorCarro->canControl);

        // Lowering again must undo every one of those changes, the parent included, or the car
        // could not drive off.
        f.baixar();
        EXPECT_FALSE(v->emCimaReboque);
        EXPECT_FALSE(rb->isKinematic());
        EXPECT_FLOAT_EQ(rb->mass(), massa);
        EXPECT_EQ(rb->interpolation(), eng::RigidbodyInterpolation::Interpolate);
        EXPECT_EQ(v->transform().parent(), nullptr);
        EXPECT_TRUE(v->carro.controladorCarro->enabled());
    }
}

TEST(ReboqueTabela, TheDelayedFreezeDoesNothingWhenTheCarLeftOrTheDeckWentDownAgain) {
    for (bool saiu : {true, false}) {
        SCOPED_TRACE(saiu ? "the car left the zone" : "the deck went down again");
        MontagemReboque f;
        f.montarReboque(false);
        Carro* v = f.visitante();
        f.baixar();
        f.c->carroEmCimaReboque = v;
        f.c->UsarReboque();
        f.c->DescerSubirCarretinha();
        // The change happens at 0.5 s and the next wait ends at 1.7 s, so the 1.5 s deadline falls
        // after the change and inside the test.
        f.a.segundos(0.5f);
        // Two separate reasons to call off the freeze. In the first the registration is cleared;
        // in the second the car is still registered and only the deck's state says no.
        if (saiu) {
            v->transform().SetParent(nullptr);
            f.c->carroEmCimaReboque.reset();
        } else {
            f.c->UsarReboque();  // the deck starts down again; its animation has not settled yet
        }
        f.a.segundos(1.2f);
        EXPECT_FALSE(v->emCimaReboque);
        EXPECT_FALSE(v->GetComponent<eng::Rigidbody>()->isKinematic());
        EXPECT_TRUE(v->carro.controladorCarro->enabled());
    }
}

TEST_F(Reboque, RaisingWithNoCarOnlyRestoresTheTrailersPhysics) {
    montarReboque(false);
    baixar();
    c->UsarReboque();
    c->DescerSubirCarretinha();
    EXPECT_FALSE(c->rigidCarretinha->isKinematic());
    EXPECT_TRUE(tt->enabled());
    EXPECT_TRUE(c->colisorEngate->activeSelf());
    EXPECT_FALSE(c->reboque.collCarroEmCimaReboque->activeSelf());
    // Longer than the 1.5 s delay, so a freeze wrongly started for the towing car would have shown
    // by now.
    a.segundos(2.0f);
    EXPECT_FALSE(carro->emCimaReboque) << "the towing car is never taken for a carried one";
    EXPECT_TRUE(carro->carro.controladorCarro->enabled());
}

}  // namespace
