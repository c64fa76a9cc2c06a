/*
 * Attaches its object once, in Start; the parent is set before the local position because that
 * position is measured from the parent.
 */
#include "vehicle/StartSom.h"

#include "engine/core/Transform.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(StartSom, "StartSom")

void StartSom::reflect(eng::ComponentBuilder<StartSom>&) {}

void StartSom::Start() {
    Carro* car = Carro::Instance();
    eng::GameObject* chassi = car ? car->chassiCarro.get() : nullptr;
    if (!chassi) return;
    transform().SetParent(&chassi->transform());
    transform().setLocalPosition(eng::Vec3(0, 0, 0));
}
