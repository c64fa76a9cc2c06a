/*
 * Turns animation events into weights on the current character's four limb constraints. The event
 * methods only raise flags, one shared flag per direction and one per limb; Update reads them on
 * its next run, writes the weights and lowers them. Requests therefore wait through frames in
 * which no character is registered. The ragdoll switch takes no part in this and acts at once on
 * the bodies and colliders under `playerHips`.
 */
#include "character_world/EventosAnimacaoPlayer.h"

#include "character_world/PersonagemController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <array>

ENG_REGISTER_COMPONENT(EventosAnimacaoPlayer, "EventosAnimacaoPlayer")

void EventosAnimacaoPlayer::reflect(eng::ComponentBuilder<EventosAnimacaoPlayer>& r) {
    r.field("iniciarSetIK", &EventosAnimacaoPlayer::iniciarSetIK)
        .field("iniciarRemoveIK", &EventosAnimacaoPlayer::iniciarRemoveIK)
        .field("boolSetHandIKL", &EventosAnimacaoPlayer::boolSetHandIKL)
        .field("boolSetHandIKR", &EventosAnimacaoPlayer::boolSetHandIKR)
        .field("boolSetLegIKL", &EventosAnimacaoPlayer::boolSetLegIKL)
        .field("boolSetLegIKR", &EventosAnimacaoPlayer::boolSetLegIKR)
        .field("boolRemoveHandIKL", &EventosAnimacaoPlayer::boolRemoveHandIKL)
        .field("boolRemoveHandIKR", &EventosAnimacaoPlayer::boolRemoveHandIKR)
        .field("boolRemoveLegIKL", &EventosAnimacaoPlayer::boolRemoveLegIKL)
        .field("boolRemoveLegIKR", &EventosAnimacaoPlayer::boolRemoveLegIKR)
        .field("playerHips", &EventosAnimacaoPlayer::playerHips);
    r.method("SetHandIKL", &EventosAnimacaoPlayer::SetHandIKL)
        .method("SetHandIKR", &EventosAnimacaoPlayer::SetHandIKR)
        .method("SetLegIKL", &EventosAnimacaoPlayer::SetLegIKL)
        .method("SetLegIKR", &EventosAnimacaoPlayer::SetLegIKR)
        .method("RemoveHandIKL", &EventosAnimacaoPlayer::RemoveHandIKL)
        .method("RemoveHandIKR", &EventosAnimacaoPlayer::RemoveHandIKR)
        .method("RemoveLegIKL", &EventosAnimacaoPlayer::RemoveLegIKL)
        .method("RemoveLegIKR", &EventosAnimacaoPlayer::RemoveLegIKR)
        .method("RemoveAll", &EventosAnimacaoPlayer::RemoveAll)
        .method("EntrarMoto", &EventosAnimacaoPlayer::EntrarMoto)
        .method("EntrouMoto", &EventosAnimacaoPlayer::EntrouMoto)
        .method("SairMoto", &EventosAnimacaoPlayer::SairMoto)
        .method("SaiuMoto", &EventosAnimacaoPlayer::SaiuMoto)
        .method("AbrirFechar", &EventosAnimacaoPlayer::AbrirFechar)
        .method("AtivarRagdoll", &EventosAnimacaoPlayer::AtivarRagdoll);
}

// The shared flag is what lets Update look at the limb flags; a limb flag raised without it would
// wait until another set event came.
void EventosAnimacaoPlayer::SetHandIKL() { iniciarSetIK = boolSetHandIKL = true; }
void EventosAnimacaoPlayer::SetHandIKR() { iniciarSetIK = boolSetHandIKR = true; }
void EventosAnimacaoPlayer::SetLegIKL() { iniciarSetIK = boolSetLegIKL = true; }
void EventosAnimacaoPlayer::SetLegIKR() { iniciarSetIK = boolSetLegIKR = true; }
void EventosAnimacaoPlayer::RemoveHandIKL() { iniciarRemoveIK = boolRemoveHandIKL = true; }
void EventosAnimacaoPlayer::RemoveHandIKR() { iniciarRemoveIK = boolRemoveHandIKR = true; }
void EventosAnimacaoPlayer::RemoveLegIKL() { iniciarRemoveIK = boolRemoveLegIKL = true; }
void EventosAnimacaoPlayer::RemoveLegIKR() { iniciarRemoveIK = boolRemoveLegIKR = true; }
// Equals the four single remove events raised together. Sets still pending are not cancelled;
// Update applies them first and then takes the weights to 0.
void EventosAnimacaoPlayer::RemoveAll() {
    iniciarRemoveIK = true;
    boolRemoveHandIKL = boolRemoveHandIKR = boolRemoveLegIKL = boolRemoveLegIKR = true;
}

void EventosAnimacaoPlayer::Start() { AtivarRagdoll(false); }

void EventosAnimacaoPlayer::AtivarRagdoll(bool ligado) {
    eng::Transform* quadril = playerHips.get();
    if (!quadril) return;
    // The loops use opposite senses: `ligado` false gives kinematic true and collider enabled
    // false, so physics does not move the limbs.
    for (auto* rb : quadril->gameObject().GetComponentsInChildren<eng::Rigidbody>()) rb->setIsKinematic(!ligado);
    for (auto* col : quadril->gameObject().GetComponentsInChildren<eng::Collider>()) col->setEnabled(ligado);
}

void EventosAnimacaoPlayer::Update() {
    PersonagemController* personagem = PersonagemController::Instance();
    // Leaving before a flag is touched keeps pending requests for a later frame that has a
    // character.
    if (!personagem) return;
    auto& rig = personagem->ikRig;
    // Left hand, right hand, left leg, right leg.
    const std::array<pkg::TwoBoneIKConstraint*, 4> restricoes{rig.HandIKL.get(), rig.HandIKR.get(), rig.LegIKL.get(), rig.LegIKR.get()};
    // Flags and constraints are paired by index, so both lists must keep one order: index 1 is
    // `boolSetHandIKR` in the flags and `HandIKR` in `restricoes`.
    const auto aplicar = [&](bool& iniciar, std::array<bool*, 4> flags, float peso) {
        if (!iniciar) return;
        for (size_t i = 0; i < flags.size(); ++i) {
            if (!*flags[i]) continue;
            // An unassigned constraint is skipped, yet its flag is still lowered, so the request
            // does not stay pending.
            if (restricoes[i]) restricoes[i]->setWeight(peso);
            *flags[i] = false;
            iniciar = false;
        }
    };
    // The order settles conflicts: with a set and a remove of the left hand both pending, its
    // weight becomes 1 here and 0 in the next call.
    aplicar(iniciarSetIK, {&boolSetHandIKL, &boolSetHandIKR, &boolSetLegIKL, &boolSetLegIKR}, 1.0f);
    aplicar(iniciarRemoveIK, {&boolRemoveHandIKL, &boolRemoveHandIKR, &boolRemoveLegIKL, &boolRemoveLegIKR}, 0.0f);
}
