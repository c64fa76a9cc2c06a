// Hitching and unhitching from the trailer's zones and buttons, with two trailers in the scene, and
// the trailer-panel zone that swaps the glasses button for the trailer-panel button.
#include "TrailerFixture.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle/ColisorCarretinhaController.h"
#include "vehicle/EngatarCarretaSom.h"

#include <gtest/gtest.h>

using namespace trailerfix;

namespace {

// A trailer with its hitch zone and panel zone as children.
json carretinhaComZonas(const std::string& nome, float x) {
    // Starts from the fixture's standard trailer and adds to its children. Each role string is
    // used twice, in the zone's name and as the controller field set to true, so a zone has
    // exactly one role and zona() can find it by that name.
    json t = carretinha();
    t["name"] = nome;
    t["position"] = {x, 0, -4};
    for (const char* papel : {"carretinhaEngatar", "painelCarretinha"}) {
        json zona = objeto(std::string("Zona_") + papel, {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}},
                                                          {{"type", "ColisorCarretinhaController"}, {"fields", {{papel, true}}}}});
        t["children"].push_back(zona);
    }
    return t;
}

// Ambiente supplies the scene, the car and the time helpers. The members are plain observers of
// scene objects, filled in by SetUp.
struct Engatar : ::testing::Test, Ambiente {
    Carro* car = nullptr;
    Carretinha* a = nullptr;
    Carretinha* b = nullptr;
    EngatarCarretaSom* e = nullptr;
    eng::Collider* engateCarro = nullptr;
    eng::Collider* jogador = nullptr;

    void SetUp() override {
        montarCena();
        // The four fields refer to the child objects by name, so the names in both lists must
        // agree.
        json botoes = objeto("Engate", {{{"type", "EngatarCarretaSom"},
                                         {"fields",
                                          {{"btnEngatar", "Engatar"},
                                           {"bntDesengatar", "Desengatar"},
                                           {"bntAbrirPainelCarretinha", "Painel"},
                                           {"bntTirarOculos", "Oculos"}}}}},
                             {objeto("Engatar"), objeto("Desengatar"), objeto("Painel"), objeto("Oculos")});
        // Hides the first three children and leaves the fourth, Oculos, showing. This goes by
        // index, so reordering the children above would hide the wrong button.
        for (int i = 0; i < 3; ++i) botoes["children"][i]["active"] = false;
        e = eng::InstantiateJson(botoes)->GetComponent<EngatarCarretaSom>();
        car = criarCarro();
        a = eng::InstantiateJson(carretinhaComZonas("A", -10))->GetComponent<Carretinha>();
        b = eng::InstantiateJson(carretinhaComZonas("B", 10))->GetComponent<Carretinha>();
        json gancho = objeto("GanchoCarro", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}});
        gancho["tag"] = "EngateCarro";
        // This collider and the player's are parked far above the trailers, at heights 100 and
        // 200, so that real overlaps don't fire the zones. The tests pass them to the handlers by
        // hand.
        gancho["position"] = {0, 100, 0};
        engateCarro = eng::InstantiateJson(gancho)->GetComponent<eng::BoxCollider>();
        json pe = objeto("Jogador", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}});
        pe["tag"] = "Player";
        pe["position"] = {0, 200, 0};
        jogador = eng::InstantiateJson(pe)->GetComponent<eng::BoxCollider>();
        frame();
    }
    // The role must be one of the two strings used when the trailer was built. Find's result is
    // used without a check, so a misspelt role fails here and not in an expectation.
    ColisorCarretinhaController* zona(Carretinha* t, const char* papel) const {
        return t->transform().Find(std::string("Zona_") + papel)->gameObject().GetComponent<ColisorCarretinhaController>();
    }
    bool ativo(const eng::Ref<eng::GameObject>& o) const { return o->activeSelf(); }
};

TEST_F(Engatar, TheZoneEnteredLastIsTheTrailerThatGetsHitchedAndUnhitched) {
    zona(a, "carretinhaEngatar")->OnTriggerEnter(*engateCarro);
    EXPECT_EQ(Carretinha::Instance(), a);
    EXPECT_TRUE(ativo(e->btnEngatar));
    // Entering b's zone after a's replaces the current trailer. The hitch call takes no argument,
    // so this order alone decides that b is the one attached.
    zona(b, "carretinhaEngatar")->OnTriggerEnter(*engateCarro);
    EXPECT_EQ(Carretinha::Instance(), b);

    e->EngatarCarretinha();
    // Time has to pass before the joint and the car's record are read.
    segundos(0.1f);
    EXPECT_TRUE(b->truckTrailer->attached);
    EXPECT_FALSE(a->truckTrailer->attached);
    EXPECT_EQ(b->carroEngatado.get(), car);
    // Only the hitched trailer's own hitch collider is switched off. The other trailer can still
    // be approached.
    EXPECT_FALSE(b->colisorEngate->activeSelf());
    EXPECT_TRUE(a->colisorEngate->activeSelf());
    EXPECT_TRUE(ativo(e->bntDesengatar));
    EXPECT_FALSE(ativo(e->btnEngatar));
    EXPECT_TRUE(car->carretinhaEngatada);
    EXPECT_EQ(car->carretinha.get(), b);

    // Walking past the other trailer's hitch zone makes it current; the car still pulls its own.
    zona(a, "carretinhaEngatar")->OnTriggerEnter(*engateCarro);
    // The car's record wins over the zone entered last: Instance had moved to a, and this call
    // returns it to b. The unhitching below therefore releases b.
    e->VerificarCarretinha();
    EXPECT_EQ(Carretinha::Instance(), b);

    // Shown by hand so the later check can tell a button left alone from one that unhitching
    // hides.
    e->btnEngatar->SetActive(true);
    e->DesengatarCarretinha();
    segundos(0.1f);
    EXPECT_FALSE(b->truckTrailer->attached);
    EXPECT_TRUE(b->colisorEngate->activeSelf());
    EXPECT_FALSE(ativo(e->bntDesengatar));
    EXPECT_TRUE(ativo(e->btnEngatar)) << "unhitching leaves the hitch button as it is";
    EXPECT_FALSE(car->carretinhaEngatada);
    EXPECT_EQ(car->carretinha.get(), nullptr);
    zona(b, "carretinhaEngatar")->OnTriggerExit(*engateCarro);
    EXPECT_FALSE(ativo(e->btnEngatar)) << "leaving the zone hides it";
}

TEST_F(Engatar, OnlyTheHitchColliderOpensTheHitchZone) {
    // Each zone is given the other zone's collider. The buttons started hidden in SetUp, so still
    // being hidden means the tag was refused.
    zona(a, "carretinhaEngatar")->OnTriggerEnter(*jogador);
    EXPECT_FALSE(ativo(e->btnEngatar));
    zona(a, "painelCarretinha")->OnTriggerEnter(*engateCarro);
    EXPECT_FALSE(ativo(e->bntAbrirPainelCarretinha));
}

TEST_F(Engatar, ThePanelZoneSwapsTheGlassesButtonForTheTrailerPanel) {
    zona(b, "painelCarretinha")->OnTriggerEnter(*jogador);
    EXPECT_EQ(Carretinha::Instance(), b);
    EXPECT_TRUE(ativo(e->bntAbrirPainelCarretinha));
    EXPECT_FALSE(ativo(e->bntTirarOculos));
    // Leaving must undo both halves of the swap, or the player would be left without the glasses
    // button.
    zona(b, "painelCarretinha")->OnTriggerExit(*jogador);
    EXPECT_FALSE(ativo(e->bntAbrirPainelCarretinha));
    EXPECT_TRUE(ativo(e->bntTirarOculos));
}

TEST_F(Engatar, GettingInFollowsWhatTheCarRecorded) {
    // No trailer recorded: both buttons hidden.
    e->btnEngatar->SetActive(true);
    // Both buttons are shown first, so hiding them can only come from the call under test.
    e->bntDesengatar->SetActive(true);
    e->VerificarCarretinha();
    EXPECT_FALSE(ativo(e->btnEngatar));
    EXPECT_FALSE(ativo(e->bntDesengatar));

    // Recorded but its joint no longer connected: the buttons stay as they are.
    Carretinha::SetInstance(a);
    e->EngatarCarretinha();
    segundos(0.1f);
    // Breaks the joint directly instead of through DesengatarCarretinha, so the car keeps its
    // record of a while nothing is attached.
    a->truckTrailer->DetachTrailer();
    segundos(0.1f);
    // Points Instance at the wrong trailer, so that getting a back proves the car's record was
    // used.
    Carretinha::SetInstance(b);
    // One shown and one hidden differs from both other outcomes: with no record both are hidden,
    // and a hitched trailer shows the unhitch button instead. Either rule applied by mistake would
    // change this pair.
    e->btnEngatar->SetActive(true);
    e->bntDesengatar->SetActive(false);
    e->VerificarCarretinha();
    EXPECT_EQ(Carretinha::Instance(), a);
    EXPECT_TRUE(ativo(e->btnEngatar));
    EXPECT_FALSE(ativo(e->bntDesengatar));
}

}  // namespace
