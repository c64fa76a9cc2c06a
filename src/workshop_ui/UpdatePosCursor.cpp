/*
 * Copies the place and rotation of one followed transform to the cursor each frame; without a
 * cursor or anything to follow, nothing moves.
 */
#include "workshop_ui/UpdatePosCursor.h"

#include "character_world/PersonagemController.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(UpdatePosCursor, "UpdatePosCursor")

void UpdatePosCursor::reflect(eng::ComponentBuilder<UpdatePosCursor>& r) {
    r.field("cursorTransform", &UpdatePosCursor::cursorTransform)
        .field("veiculoTransform", &UpdatePosCursor::veiculoTransform)
        .field("personagemTransform", &UpdatePosCursor::personagemTransform);
}

namespace {
// Null when either the controller or its body object is absent, which makes Update ask again on
// the next frame.
eng::Transform* corpoDoPersonagem() {
    PersonagemController* p = PersonagemController::Instance();
    eng::GameObject* corpo = p ? p->personagem.player.get() : nullptr;
    return corpo ? &corpo->transform() : nullptr;
}
}  // namespace

void UpdatePosCursor::Start() {
    if (Carro* carro = Carro::Instance()) veiculoTransform = &carro->transform();
    personagemTransform = corpoDoPersonagem();
}

void UpdatePosCursor::Update() {
    eng::Transform* cursor = cursorTransform.get();
    if (!cursor) return;
    Carro* carro = Carro::Instance();
    // A character created after the first frame (or in place of a destroyed one) is taken when first needed.
    if (!personagemTransform) personagemTransform = corpoDoPersonagem();
    // Without a car, or with the player outside it, the choice falls to the character, which may
    // itself be empty, hence the check that follows.
    const eng::Transform* seguido = carro && carro->carro.playerDentroCarro ? &carro->transform() : personagemTransform.get();
    if (!seguido) return;
    cursor->setPositionAndRotation(seguido->position(), eng::quatFromEulerDegrees(seguido->eulerAngles()));
}
