#include "workshop_ui/UpdatePosCursor.h"

#include "character_world/PersonagemController.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(UpdatePosCursor, "UpdatePosCursor")

void UpdatePosCursor::reflect(eng::ComponentBuilder<UpdatePosCursor>& r) {
    r.field("cursorTransform", &UpdatePosCursor::cursorTransform)
        .field("veiculoTransform", &UpdatePosCursor::veiculoTransform)
        .field("personagemTransform", &UpdatePosCursor::personagemTransform);
}

void UpdatePosCursor::Start() {
    if (Carro* carro = Carro::Instance()) veiculoTransform = &carro->transform();
    if (PersonagemController* p = PersonagemController::Instance())
        if (eng::GameObject* corpo = p->personagem.player.get()) personagemTransform = &corpo->transform();
}

void UpdatePosCursor::Update() {
    eng::Transform* cursor = cursorTransform.get();
    if (!cursor) return;
    Carro* carro = Carro::Instance();
    const eng::Transform* seguido = carro && carro->carro.playerDentroCarro ? &carro->transform() : personagemTransform.get();
    if (!seguido) return;
    cursor->setPositionAndRotation(seguido->position(), eng::quatFromEulerDegrees(seguido->eulerAngles()));
}
