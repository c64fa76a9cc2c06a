#pragma once
// Animation events of the character's car clips that pull hands and feet onto the car: each set or
// remove event flags a limb, and on the next frame the flagged limbs' two-bone constraints jump to
// weight 1 (set) or 0 (remove), removals after sets. The constraints are the current character's
// (`ikRig` of PersonagemController). On its first frame it switches the ragdoll under the hips off.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class EventosAnimacaoPlayer : public eng::Component {
    ENG_COMPONENT(EventosAnimacaoPlayer, eng::Component)

    bool iniciarSetIK = false;
    bool iniciarRemoveIK = false;
    bool boolSetHandIKL = false, boolSetHandIKR = false, boolSetLegIKL = false, boolSetLegIKR = false;
    bool boolRemoveHandIKL = false, boolRemoveHandIKR = false, boolRemoveLegIKL = false, boolRemoveLegIKR = false;
    eng::Ref<eng::Transform> playerHips;

    void SetHandIKL();
    void SetHandIKR();
    void SetLegIKL();
    void SetLegIKR();
    void RemoveHandIKL();
    void RemoveHandIKR();
    void RemoveLegIKL();
    void RemoveLegIKR();
    void RemoveAll();
    // Motorbike and gate events of shared clips: nothing to do for the character.
    void EntrarMoto() {}
    void EntrouMoto() {}
    void SairMoto() {}
    void SaiuMoto() {}
    void AbrirFechar() {}

    // Off: every rigid body under the hips (active ones) becomes kinematic and every collider there is
    // disabled. On: the reverse.
    void AtivarRagdoll(bool ligado);

    void Start() override;
    void Update() override;
};
