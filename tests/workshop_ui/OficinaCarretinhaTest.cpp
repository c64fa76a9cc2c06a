// The trailer workshop: entering with a hitched or loose trailer (an ordinary one and a car-carrier),
// leaving, the adjusters in the store, skins tried, unlocked and dropped, and which buttons it offers.
#include "OficinaFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "vehicle/EngatarCarretaSom.h"
#include "workshop_ui/OficinaCarretinha.h"

#include <gtest/gtest.h>

using namespace oficinafix;

namespace {

// Builds a trailer workshop from JSON, puts it in the scene with the fixture's car, camera and
// saves, then calls the workshop's methods directly and reads back what they did to the trailer,
// the car, the view and the stored values. OficinaCarretinhaBase holds the objects the tests
// share, and montarTudo has to fill them before anything else is used. Tests that need a hitched
// trailer call engatar before EntrarOficina. Effects that take time show up only after segundos
// has run the scene forward.
json oficinaCarretinha() {
    json filhos = json::array();
    json campos = json::object();
    // Files each child under the workshop field that refers to it by name. The name is read before
    // the move, because o is empty of use afterwards.
    auto add = [&](const char* campo, json o) {
        campos[campo] = o["name"];
        filhos.push_back(std::move(o));
    };
    auto marca = [](const char* nome, eng::Vec3 p, float giro) {
        json o = objeto(nome);
        o["position"] = {p.x, p.y, p.z};
        o["rotation"] = {0, giro, 0};
        return o;
    };
    // The three marks stand far apart compared with the 1e-4 tolerance of the checks. The two
    // trailer marks are about 4 units from each other, (-40, 0.5, 5) against (-40, 0.8, 9), so a
    // trailer set on the wrong one fails.
    add("PosCarroForaOficinaCarretinha", marca("PosCarro", {-30, 0.5, 5}, 90));
    add("PosCarretinhaOficinaCarretinha", marca("PosCarretinha", {-40, 0.5, 5}, 180));
    add("PosReboqueOficinaCarretinha", marca("PosReboque", {-40, 0.8, 9}, 270));
    // These children carry a Button because the tests read interactable from them; the ones added
    // below are plain objects whose active state is what matters.
    for (const char* b : {"bntSom", "bntLedSom", "bntPintarSom", "bntCorCaixa", "bntCorCorneta", "bntCorTwister", "bntCorAltoFalante"})
        add(b, objeto(b, {{{"type", "Button"}}}));
    for (const char* o : {"skin0", "skin1", "skin2", "bntLiberarSkin", "canvasLocaisMapa", "novoMapa_Interacoes"}) add(o, objeto(o));
    return objeto("OficinaCarretinha", {{{"type", "OficinaCarretinha"}, {"fields", campos}}}, filhos);
}

struct OficinaCarretinhaBase : ::testing::Test, Ambiente {
    // All four pointers are null until montarTudo has run.
    OficinaCarretinha* ot = nullptr;
    Carretinha* t = nullptr;
    EngatarCarretaSom* engate = nullptr;
    eng::Slider* slider = nullptr;

    // Called by the test or its fixture rather than from a common SetUp, so that a test can first
    // choose the trailer through the options.
    void montarTudo(const trailerfix::Opcoes& o = {}) {
        montar();
        json e = objeto("Engate", {{{"type", "EngatarCarretaSom"}, {"fields", {{"btnEngatar", "Engatar"}, {"bntDesengatar", "Desengatar"}}}}},
                        {objeto("Engatar"), objeto("Desengatar")});
        engate = eng::InstantiateJson(e)->GetComponent<EngatarCarretaSom>();
        t = criarCarretinha(o);
        ot = eng::InstantiateJson(oficinaCarretinha())->GetComponent<OficinaCarretinha>();
        // The range of -5 to 5 holds every value the tests put on the slider, 0.15 to 0.45.
        slider = eng::InstantiateJson(objeto("Teste", {{{"type", "Slider"}, {"fields", {{"minValue", -5}, {"maxValue", 5}}}}}))
                     ->GetComponent<eng::Slider>();
        frame();
        // Makes t the current trailer once the first frame has run. EngatarCarretinha and
        // EntrarOficina take no trailer argument, so the tests name it here.
        Carretinha::SetInstance(t);
    }
    // Hitches through the same component the hitch buttons belong to, then lets 0.1 s pass before
    // reading attached. A failed ASSERT returns from this helper only, not from the test that
    // called it.
    void engatar() {
        engate->EngatarCarretinha();
        segundos(0.1f);
        ASSERT_TRUE(t->truckTrailer->attached);
    }
    // The result of Find is dereferenced unchecked, so the name must be that of an existing child
    // of the workshop.
    eng::GameObject* obj(const char* nome) const { return &ot->transform().Find(nome)->gameObject(); }
    int idT() const { return t->idCarretinha; }
    static float distancia(const eng::Component* c, eng::Vec3 p) { return glm::distance(c->transform().position(), p); }
};

struct EntradaCarretinha : OficinaCarretinhaBase {};

TEST_F(EntradaCarretinha, EnteringParksCarAndTrailerAndLeavingGivesBackEngineCameraAndMap) {
    montarTudo();
    engatar();
    // The view, camera mode and skin start at values other than those expected after entering or
    // by default, so each check below sees a real change or a real copy.
    cam->thirdPersonFieldOfView = 55;
    cam->SetCameraMode(1);
    t->carretinhaSkin.numSkin = 2;

    ot->EntrarOficina();
    EXPECT_FALSE(cc->engineRunning);
    EXPECT_FLOAT_EQ(ot->fovCamAnterior, 55);
    EXPECT_FLOAT_EQ(cam->thirdPersonFieldOfView, 45);
    EXPECT_EQ(cam->cameraMode, pkg::CameraMode::ThirdPerson);
    EXPECT_FALSE(car->carretinhaEngatada);
    EXPECT_NEAR(distancia(t, {-40, 0.5, 5}), 0, 1e-4f);
    EXPECT_NEAR(distancia(car, {-30, 0.5, 5}), 0, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 rather than the components.
    EXPECT_NEAR(std::abs(glm::dot(car->transform().rotation(), eng::quatFromEulerDegrees({0, 90, 0}))), 1, 1e-5f);
    EXPECT_FALSE(obj("canvasLocaisMapa")->activeSelf());
    EXPECT_FALSE(obj("novoMapa_Interacoes")->activeSelf());
    EXPECT_EQ(ot->ultimaSkinLiberada, 2);
    EXPECT_FALSE(car->carro.carroDentroOficina) << "the car workshop's mark is not touched";
    // Both bodies are kinematic straight after the move and are free again by 1.1 s, so a test
    // that needs moving physics has to wait that long.
    EXPECT_TRUE(t->rigidCarretinha->isKinematic());
    EXPECT_TRUE(car->carro.rigidCarro->isKinematic());
    segundos(1.1f);
    EXPECT_FALSE(t->rigidCarretinha->isKinematic());
    EXPECT_FALSE(car->carro.rigidCarro->isKinematic());
    EXPECT_FALSE(t->truckTrailer->attached);

    // The camera now shows the workshop's own view. If the second entry saved it again, 45 would
    // replace 55 and leaving would give back the wrong view.
    cam->thirdPersonFieldOfView = 45;
    ot->EntrarOficina();  // a second press changes nothing
    EXPECT_FLOAT_EQ(ot->fovCamAnterior, 55);

    ot->SairOficina();
    EXPECT_TRUE(cc->engineRunning);
    EXPECT_FLOAT_EQ(cam->thirdPersonFieldOfView, 55);
    EXPECT_TRUE(obj("canvasLocaisMapa")->activeSelf());
    EXPECT_TRUE(obj("novoMapa_Interacoes")->activeSelf());
    // Time has to pass before this check, because a hitch made on leaving might not show in
    // attached at once.
    segundos(0.5f);
    EXPECT_FALSE(t->truckTrailer->attached) << "leaving does not hitch the trailer again";
}

TEST_F(EntradaCarretinha, ACarCarrierStandsOnItsOwnMark) {
    trailerfix::Opcoes o;
    // This option is what selects the car-carrier, and with it the mark at (-40, 0.8, 9) instead
    // of the ordinary trailer's.
    o.reboque = true;
    o.qtdRodas = 4;
    montarTudo(o);
    engatar();
    ot->EntrarOficina();
    EXPECT_NEAR(distancia(t, {-40, 0.8, 9}), 0, 1e-4f);
}

TEST_F(EntradaCarretinha, ALooseTrailerStaysWhereItIsAndTheCarIsStillParked) {
    montarTudo();
    // A spot away from both marks, so a trailer wrongly moved to either would be noticed. It is
    // never hitched in this test.
    t->transform().setPosition({3, 0.5, 20});
    ot->EntrarOficina();
    EXPECT_NEAR(distancia(t, {3, 0.5, 20}), 0, 1e-4f);
    EXPECT_NEAR(distancia(car, {-30, 0.5, 5}), 0, 1e-4f);
}

struct AjustesCarretinha : OficinaCarretinhaBase {
    void SetUp() override { montarTudo(); }
};

// Runs every adjuster through the same three steps: set the slider, call the workshop method, then
// compare both the trailer and the save with the slider's value.
TEST_F(AjustesCarretinha, SlidersChangeTheTrailerAndStoreTheirValue) {
    using Op = void (*)(OficinaCarretinha&, eng::Slider*);
    // One row per adjuster: op calls the workshop method, guardado reads the stored value for a
    // trailer id, and visto reads the value in use on the trailer. The lambdas capture nothing,
    // which is what lets them convert to plain function pointers.
    struct Caso {
        const char* nome;
        Op op;
        float (*guardado)(SaveController&, int);
        float (*visto)(Carretinha&);
    };
    const Caso casos[] = {
        {"TamanhoAroCarretinha", [](OficinaCarretinha& o, eng::Slider* s) { o.TamanhoAroCarretinha(s); },
         [](SaveController& s, int id) { return s.GetPecaCarretinhaFloat(id, s.pecaCarretinha.tamanhoAro); },
         [](Carretinha& c) { return trailerfix::modeloRoda(&c, 0)->GetComponent<eng::Animator>()->GetFloat("aro"); }},
        {"TalaRodaCarretinha", [](OficinaCarretinha& o, eng::Slider* s) { o.TalaRodaCarretinha(s); },
         [](SaveController& s, int id) { return s.GetPecaCarretinhaFloat(id, s.pecaCarretinha.talaRoda); },
         [](Carretinha& c) { return trailerfix::modeloRoda(&c, 1)->GetComponent<eng::Animator>()->GetFloat("tala"); }},
        {"SetSuspensionCarretinha", [](OficinaCarretinha& o, eng::Slider* s) { o.SetSuspensionCarretinha(s); },
         [](SaveController& s, int id) { return s.GetPecaCarretinhaFloat(id, s.pecaCarretinha.suspencaoCarretinha); },
         [](Carretinha& c) { return c.truckTrailer->trailerWheels[0].wheelCollider->suspensionDistance(); }},
        {"MudarMetalicCorCarretinha", [](OficinaCarretinha& o, eng::Slider* s) { o.MudarMetalicCorCarretinha(s); },
         [](SaveController& s, int id) { return s.GetMetalicCarretinha(id, s.coresPecaCarretinha.carretinha); },
         [](Carretinha& c) { return c.carretinha.corCarretinha_Metallic; }},
        {"MudarSmoothnesCorCarretinha", [](OficinaCarretinha& o, eng::Slider* s) { o.MudarSmoothnesCorCarretinha(s); },
         [](SaveController& s, int id) { return s.GetSmoothnesCarretinha(id, s.coresPecaCarretinha.carretinha); },
         [](Carretinha& c) { return c.carretinha.corCarretinha_Glossiness; }},
        {"MudarMetalicRoda", [](OficinaCarretinha& o, eng::Slider* s) { o.MudarMetalicRoda(s); },
         [](SaveController& s, int id) { return s.GetMetalicCarretinha(id, s.coresPecaCarretinha.roda); },
         [](Carretinha& c) { return c.rodas.corRoda_Metallic; }},
        {"MudarSmoothnes", [](OficinaCarretinha& o, eng::Slider* s) { o.MudarSmoothnes(s); },
         [](SaveController& s, int id) { return s.GetSmoothnesCarretinha(id, s.coresPecaCarretinha.roda); },
         [](Carretinha& c) { return c.rodas.corRoda_Glossiness; }},
    };
    // The first two rows read their result from parameters of the wheel Animators, so these are
    // switched on before the loop.
    t->AtivarAnimatorRodas();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The row's index gives each adjuster its own value: row 0 gets 0.15, row 2 gets 0.25 and
        // row 6 gets 0.45. A method that wrote to another row's setting would leave its own value
        // wrong.
        const float valor = 0.15f + static_cast<float>(&c - casos) * 0.05f;
        slider->SetValueWithoutNotify(valor);
        c.op(*ot, slider);
        EXPECT_NEAR(c.visto(*t), valor, 1e-5f);
        EXPECT_FLOAT_EQ(c.guardado(save(), idT()), valor);
    }
}

TEST_F(AjustesCarretinha, RimSlidersShowAfterASkinChangeStoppedTheWheelAnimators) {
    ot->EntrarOficina();
    ot->MostrarSkin(0);
    segundos(6);
    eng::Animator* roda = trailerfix::modeloRoda(t, 0)->GetComponent<eng::Animator>();
    // The animator must really be off here, otherwise the check after the slider call would pass
    // without the slider having switched it on.
    ASSERT_FALSE(roda->enabled());
    slider->SetValueWithoutNotify(0.4f);
    ot->TamanhoAroCarretinha(slider);
    EXPECT_TRUE(roda->enabled());
    // Leaving stops the animators that the slider woke, so they do not stay enabled outside the
    // workshop.
    ot->SairOficina();
    EXPECT_FALSE(roda->enabled());
}

TEST_F(AjustesCarretinha, TheLedToggleStoresFirstAndANewSoundSystemKeepsIt) {
    ot->InstalarLedSom(true);
    EXPECT_TRUE(save().GetPecaCarretinhaBoll(idT(), save().pecaCarretinha.ledSom));
    EXPECT_TRUE(t->som.ledSomInstalado);
    // Changing the sound system must carry the LED flag over, both in the save and on the trailer.
    ot->MudarSom(2);
    EXPECT_EQ(t->som.somSelecionado, 2);
    EXPECT_EQ(save().GetPecaCarretinha(idT(), save().pecaCarretinha.som), 2);
    EXPECT_TRUE(save().GetPecaCarretinhaBoll(idT(), save().pecaCarretinha.ledSom));
    ot->InstalarLedSom(false);
    // Repeats the change with the LED off, and with system 1 instead of 2 so that the selection
    // really changes.
    ot->MudarSom(1);
    EXPECT_FALSE(save().GetPecaCarretinhaBoll(idT(), save().pecaCarretinha.ledSom));
    EXPECT_FALSE(t->som.ledSomInstalado);
}

TEST_F(AjustesCarretinha, CarouselNumbersPastTheTrailersItemsAreClamped) {
    ot->MudarRoda(99);
    // The highest accepted rim number is qtdAros itself, not one less: 99 ends at qtdAros, as a
    // tyre size of 40 ends at 8 and a sound system of -3 ends at 0.
    EXPECT_EQ(t->rodas.rodaSelecionada, t->rodas.qtdAros);
    ot->TamanhoRodaCarretinha(40);
    EXPECT_EQ(t->rodas.tamanhoPneu, 8);
    ot->MudarSom(-3);
    EXPECT_EQ(t->som.somSelecionado, 0);
}

TEST_F(AjustesCarretinha, SkinsAreTriedUnlockedByAdvertAndDroppedOnLeaving) {
    ot->EntrarOficina();
    ot->MostrarSkin(1);
    EXPECT_EQ(t->carretinhaSkin.numSkin, 1);
    EXPECT_TRUE(obj("bntLiberarSkin")->activeSelf());
    EXPECT_EQ(save().GetSkinCarretinha(idT()), 0) << "a tried skin is not kept as the stored one";
    ot->VoltarSkins();
    EXPECT_EQ(t->carretinhaSkin.numSkin, 0);
    EXPECT_FALSE(obj("bntLiberarSkin")->activeSelf());

    ot->MostrarSkin(2);
    ot->LiberarSkinCarretinha();
    EXPECT_EQ(prefs().GetString("tipoAds", ""), "skinCarretinhaGamePlay");
    // The advert itself is not played. The test calls the method that follows it, through
    // Instance(), and skin 2, still being tried, is the one unlocked.
    OficinaCarretinha::Instance()->LiberarSkinCarretinhaDpsDoAds();
    // An unlocked skin is recorded as one with a price of 0.
    EXPECT_EQ(save().GetPrecoSkinCarretinha(idT(), 2), 0);
    EXPECT_EQ(save().GetSkinCarretinha(idT()), 2);
    EXPECT_FALSE(obj("bntLiberarSkin")->activeSelf());

    // Skin 1 is tried without being unlocked. Skin 2 has become the one to fall back on, so
    // leaving returns to 2 and not to the 0 the test began with.
    ot->MostrarSkin(1);
    ot->SairOficina();
    EXPECT_EQ(t->carretinhaSkin.numSkin, 2) << "leaving puts the last unlocked skin back";
    EXPECT_EQ(save().GetSkinCarretinha(idT()), 2);
}

TEST_F(AjustesCarretinha, ButtonsFollowWhatTheTrailerHas) {
    auto usavel = [&](const char* b) { return obj(b)->GetComponent<eng::Button>()->interactable(); };
    // The button states are read after this call, and it is made again below once the trailer has
    // changed.
    ot->VerificarBotoesDisponiveis();
    EXPECT_FALSE(usavel("bntLedSom"));
    EXPECT_FALSE(usavel("bntPintarSom"));
    EXPECT_TRUE(usavel("bntSom"));
    EXPECT_TRUE(obj("skin2")->activeSelf()) << "the trailer has three skins";
    // The LED and the sound system are changed together, so the checks below cover a trailer that
    // has both, not either one alone.
    ot->InstalarLedSom(true);
    ot->MudarSom(1);
    ot->VerificarBotoesDisponiveis();
    EXPECT_TRUE(usavel("bntLedSom"));
    EXPECT_TRUE(usavel("bntPintarSom"));
}

// Leaves SetUp alone, because its test has to pass options to montarTudo.
struct CarretinhaSemSom : OficinaCarretinhaBase {};

TEST_F(CarretinhaSemSom, ATrailerWithoutSoundSystemsHasTheSoundButtonUnusable) {
    trailerfix::Opcoes o;
    o.reboque = true;
    montarTudo(o);
    ot->VerificarBotoesDisponiveis();
    EXPECT_FALSE(obj("bntSom")->GetComponent<eng::Button>()->interactable());
}

}  // namespace
