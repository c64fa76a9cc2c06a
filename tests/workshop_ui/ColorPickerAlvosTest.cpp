// The workshop's colour pickers: each target flag writes its field, applies it, stores its slot and
// lights what it colours; opening a panel takes the target's colour and finish back.
#include "OficinaFixture.h"
#include "vehicle/IntensidadeCorVidros.h"
#include "workshop_ui/ColorPicker.h"
#include "engine/render/Light.h"

#include <gtest/gtest.h>

using namespace oficinafix;

namespace {

// Picks colours through ColorPicker objects and compares the field on the car or trailer with the
// colour kept in the save. SetUp builds the scene, runs a frame and then makes the trailer the
// current instance; the tint component that the glass test needs is created there as well.
// picker() hands back an inactive object, so the test decides when the panel opens. Opening and
// the first frame after it both store a colour, so a test that needs a quiet save runs a frame
// before its pick.
struct Alvos : ::testing::Test, Ambiente {
    Carretinha* trailer = nullptr;
    IntensidadeCorVidros* tinta = nullptr;
    void SetUp() override {
        montar();
        trailer = criarCarretinha();
        tinta = eng::InstantiateJson(objeto("Tinta", {{{"type", "IntensidadeCorVidros"}}}))->GetComponent<IntensidadeCorVidros>();
        frame();
        Carretinha::SetInstance(trailer);
    }
    // A picker with these flags, created inactive as the paint panels keep them.
    ColorPicker* picker(json flags) {
        json o = objeto("Picker", {{{"type", "ColorPicker"}, {"fields", flags}}});
        o["active"] = false;
        return eng::InstantiateJson(o)->GetComponent<ColorPicker>();
    }
};

TEST_F(Alvos, EachFlagWritesAppliesStoresAndLightsItsTarget) {
    const eng::Color c{0.9f, 0.3f, 0.1f, 0.8f};
    // The rows' lambdas capture nothing, which lets them convert to these plain function pointers;
    // the fixture comes in as an argument instead. That is also why the headlight row spells out
    // the colour again: it cannot reach c, so the two must be changed together.
    struct Caso {
        const char* flag;
        bool doCarro;
        eng::Color (*campo)(Alvos&);
        eng::Color (*guardada)(Alvos&);
        bool (*aceso)(Alvos&);  // null: nothing to light
    };
    const Caso casos[] = {
        {"corCarro", true, [](Alvos& a) { return a.car->carro.corCarro; },
         [](Alvos& a) { return a.save().GetCor(a.id(), a.save().coresPeca.carro); }, nullptr},
        {"corRoda", true, [](Alvos& a) { return a.car->rodas.corRoda; },
         [](Alvos& a) { return a.save().GetCor(a.id(), a.save().coresPeca.roda); }, nullptr},
        {"corNeon", true, [](Alvos& a) { return a.car->neonCarro.corNeon; },
         [](Alvos& a) { return a.save().GetCor(a.id(), a.save().coresPeca.neon); },
         [](Alvos& a) { return a.car->neonCarro.neonCarroLigado && a.car->neonCarro.neon->enabled(); }},
        {"corLedSom", true, [](Alvos& a) { return a.car->sonsCarro.corLedSom; },
         [](Alvos& a) { return a.save().GetCor(a.id(), a.save().coresPeca.ledSom); },
         [](Alvos& a) { return a.car->sonsCarro.ledSomCarroLigado; }},
        {"corFarolCarro", true, [](Alvos& a) { return a.car->sinalizadores.corFarolCarro; },
         [](Alvos& a) { return a.save().GetCor(a.id(), a.save().coresPeca.farol); },
         [](Alvos& a) { return a.cc->headlightColor == eng::Color{0.9f, 0.3f, 0.1f, 0.8f}; }},
        {"corCarretinha", false, [](Alvos& a) { return a.trailer->carretinha.corCarretinha; },
         [](Alvos& a) { return a.save().GetCorCarretinha(a.trailer->idCarretinha, a.save().coresPecaCarretinha.carretinha); }, nullptr},
        {"corRodaCarretinha", false, [](Alvos& a) { return a.trailer->rodas.corRoda; },
         [](Alvos& a) { return a.save().GetCorCarretinha(a.trailer->idCarretinha, a.save().coresPecaCarretinha.roda); }, nullptr},
        {"corLedSomCarretinha", false, [](Alvos& a) { return a.trailer->som.corLedSom; },
         [](Alvos& a) { return a.save().GetCorCarretinha(a.trailer->idCarretinha, a.save().coresPecaCarretinha.ledSom); },
         [](Alvos& a) { return a.trailer->som.ledSomCarroLigado; }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.flag);
        // The lights go off before each row, so a light left on by an earlier pick cannot satisfy
        // aceso.
        car->NeonCarro(false);
        car->LedSomCarro(false);
        trailer->LedSomCarretinha(false);
        ColorPicker* p = picker({{k.doCarro ? "carro" : "carretinha", true}, {k.flag, true}});
        p->gameObject().SetActive(true);
        frame();
        // An equal colour would store nothing, so c has to differ from the colours the fixture
        // starts with.
        p->SetCurrentColor(c);
        EXPECT_EQ(k.campo(*this), c);
        EXPECT_EQ(k.guardada(*this), c);
        if (k.aceso) {
            EXPECT_TRUE(k.aceso(*this)) << "picking the colour lights it";
        }
        eng::Destroy(&p->gameObject());
        frame();
    }
    // Left by the headlight row: the vector holds red, green and blue of c, without its alpha of
    // 0.8.
    EXPECT_EQ(car->sinalizadores.vectorCorFarol, eng::Vec3(0.9f, 0.3f, 0.1f));
}

TEST_F(Alvos, GlassKeepsTheTintSlidersAlphaAndAFlagWithoutItsGroupDoesNothing) {
    tinta->valor = 0.35f;
    ColorPicker* vidro = picker({{"carro", true}, {"corVidro", true}});
    vidro->gameObject().SetActive(true);
    // The pick carries alpha 1, yet the field and the save get 0.35: red, green and blue come from
    // the pick and alpha from the tint component's valor.
    vidro->SetCurrentColor({0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(car->carro.corVidro, (eng::Color{0.1f, 0.2f, 0.3f, 0.35f}));
    EXPECT_EQ(save().GetCor(id(), save().coresPeca.vidro), (eng::Color{0.1f, 0.2f, 0.3f, 0.35f}));

    // Read before the picker opens, so a write on opening would fail the check as well as one on
    // picking.
    const eng::Color antes = car->carro.corCarro;
    ColorPicker* solto = picker({{"corCarro", true}});
    solto->gameObject().SetActive(true);
    frame();
    solto->SetCurrentColor({0, 1, 0, 1});
    EXPECT_EQ(car->carro.corCarro, antes);
}

TEST_F(Alvos, PickingTheCurrentColourStoresNothing) {
    ColorPicker* p = picker({{"carro", true}, {"corCarro", true}});
    p->gameObject().SetActive(true);
    frame();
    // The picker keeps its own current colour, so blackening the slot behind it does not change
    // what it compares with. The equal pick leaves the black in place; a store would have put
    // atual back.
    const eng::Color atual = p->CurrentColor();
    save().SetCor(id(), save().coresPeca.carro, {0, 0, 0, 1});  // so a store would show
    p->SetCurrentColor(atual);
    EXPECT_EQ(save().GetCor(id(), save().coresPeca.carro), (eng::Color{0, 0, 0, 1}));
}

TEST_F(Alvos, OpeningThePanelTakesTheTargetsColourAndFinishAndStoresThemAgain) {
    // The sliders are children whose object names match the values of the metalico and brilho
    // fields, which is how the picker finds them.
    json sliders = json::array({objeto("Metalico", {{{"type", "Slider"}}}), objeto("Brilho", {{{"type", "Slider"}}})});
    json o = objeto("Painel", {{{"type", "ColorPicker"},
                                {"fields", {{"carro", true}, {"corRoda", true}, {"metalico", "Metalico"}, {"brilho", "Brilho"}}}}},
                    sliders);
    o["active"] = false;
    ColorPicker* p = eng::InstantiateJson(o)->GetComponent<ColorPicker>();
    car->rodas.corRoda = {0.4f, 0.5f, 0.6f, 1};
    car->rodas.corRoda_Metallic = 0.7f;
    car->rodas.corRoda_Glossiness = 0.2f;
    // No frame runs between this and the checks below: the colour, both sliders and the store are
    // already done when SetActive returns.
    p->gameObject().SetActive(true);
    EXPECT_EQ(p->CurrentColor(), car->rodas.corRoda);
    EXPECT_FLOAT_EQ(p->metalico->value(), 0.7f);
    EXPECT_FLOAT_EQ(p->brilho->value(), 0.2f);
    EXPECT_EQ(save().GetCor(id(), save().coresPeca.roda), car->rodas.corRoda) << "the same colour is stored again";

    // Its first frame applies and stores the colour once more, even when nothing differs.
    save().SetCor(id(), save().coresPeca.roda, {0, 0, 0, 1});
    frame();
    EXPECT_EQ(save().GetCor(id(), save().coresPeca.roda), car->rodas.corRoda);
}

}  // namespace
