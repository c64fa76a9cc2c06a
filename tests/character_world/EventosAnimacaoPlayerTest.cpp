// The car clips' IK events on the shipped character: which constraint weights jump on the next frame,
// and the ragdoll switched off on the first frame.
#include "character_world/EventosAnimacaoPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "packages/rigging/TwoBoneIKConstraint.h"
#include "CharacterFixture.h"

#include <array>
#include <initializer_list>

using namespace chartest;

namespace {

// Animation events are called by name on the shipped character, and the weights of its four limb
// constraints are read back. An event only raises flags; the next frame applies them to the
// weights, sets before removals, and clears the start flags. The constructor steps one frame so
// that start-up, which also switches the ragdoll off, is over before a test begins.
struct EventosIK : Mundo {
    eng::GameObject* leo = instanciar("Player/Leo");
    EventosAnimacaoPlayer* ev = leo->GetComponent<EventosAnimacaoPlayer>();
    PersonagemController::IKRig& rig = leo->GetComponent<PersonagemController>()->ikRig;

    EventosIK() { frames(1); }

    // Left hand, right hand, left leg, right leg.
    std::array<float, 4> pesos() const {
        // The expected arrays in the tests follow this order.
        return {rig.HandIKL->weight(), rig.HandIKR->weight(), rig.LegIKL->weight(), rig.LegIKR->weight()};
    }
    void todos(float p) {
        for (auto* c : {rig.HandIKL.get(), rig.HandIKR.get(), rig.LegIKL.get(), rig.LegIKR.get()}) c->setWeight(p);
    }
    void eventos(std::initializer_list<const char*> nomes) {
        // ASSERT leaves only this helper, so after an unknown name the calling test carries on,
        // already marked as failed.
        for (const char* n : nomes) ASSERT_TRUE(ev->CallMethod(n)) << n;
    }
};

TEST_F(EventosIK, FlaggedLimbsJumpOnTheNextFrameWithRemovalsLast) {
    // Weight of every limb beforehand, the events called, and the weights after one frame. Setting
    // and removing the left hand gives 0 in either call order, because removals are applied last.
    // The vehicle events leave the weights alone.
    struct Caso {
        float antes;
        std::initializer_list<const char*> nomes;
        std::array<float, 4> depois;
    } casos[] = {
        {0, {"SetHandIKL", "SetLegIKR"}, {1, 0, 0, 1}},
        {0, {"SetHandIKR", "SetLegIKL"}, {0, 1, 1, 0}},
        {0, {"RemoveAll"}, {0, 0, 0, 0}},
        {1, {"RemoveAll"}, {0, 0, 0, 0}},
        {1, {"RemoveHandIKR", "RemoveLegIKL"}, {1, 0, 0, 1}},
        {0, {"SetHandIKL", "RemoveHandIKL"}, {0, 0, 0, 0}},
        {1, {"RemoveHandIKL", "SetHandIKL"}, {0, 1, 1, 1}},
        {1, {"EntrarMoto", "EntrouMoto", "SairMoto", "SaiuMoto", "AbrirFechar"}, {1, 1, 1, 1}},
    };
    for (const Caso& c : casos) {
        todos(c.antes);
        eventos(c.nomes);
        EXPECT_EQ(pesos(), (std::array<float, 4>{c.antes, c.antes, c.antes, c.antes})) << "nothing before the frame";
        frames(1);
        EXPECT_EQ(pesos(), c.depois) << *c.nomes.begin();
        EXPECT_FALSE(ev->iniciarSetIK || ev->iniciarRemoveIK);
    }
}

TEST_F(EventosIK, AStartWithoutALimbWaitsForOne) {
    todos(0);
    // The start flag is raised with no limb chosen: it stays pending over frames and is used up
    // once a limb flag appears.
    ev->iniciarSetIK = true;
    frames(2);
    EXPECT_EQ(pesos(), (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(ev->iniciarSetIK);
    ev->boolSetLegIKL = true;
    frames(1);
    EXPECT_EQ(pesos(), (std::array<float, 4>{0, 0, 1, 0}));
    EXPECT_FALSE(ev->iniciarSetIK);
}

TEST_F(EventosIK, TheRagdollIsOffAfterTheFirstFrameAndComesBackOnRequest) {
    eng::GameObject& quadril = ev->playerHips->gameObject();
    const auto corpos = quadril.GetComponentsInChildren<eng::Rigidbody>();
    const auto colisores = quadril.GetComponentsInChildren<eng::Collider>();
    // Without this, an empty list would let the loops over the bodies pass without checking
    // anything.
    ASSERT_FALSE(corpos.empty());
    for (auto* rb : corpos) EXPECT_TRUE(rb->isKinematic());
    for (auto* c : colisores) EXPECT_FALSE(c->enabled());
    // Takes effect within the call; no frame is stepped before the checks.
    ev->AtivarRagdoll(true);
    for (auto* rb : corpos) EXPECT_FALSE(rb->isKinematic());
    for (auto* c : colisores) EXPECT_TRUE(c->enabled());
}

}  // namespace
