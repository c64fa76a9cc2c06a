/*
 * Adds a turn to a model's local rotation on frames picked by a modulo, whose zero divisor the
 * interval check before it rules out.
 */
#include "workshop_ui/rotObj.h"

#include "engine/core/Time.h"

ENG_REGISTER_COMPONENT(rotObj, "rotObj")

void rotObj::reflect(eng::ComponentBuilder<rotObj>& r) {
    r.field("rotSpeed", &rotObj::rotSpeed)
        .field("personagemtransform", &rotObj::personagemtransform)
        .field("intervaloFrames", &rotObj::intervaloFrames);
}

void rotObj::Update() {
    eng::Transform* modelo = personagemtransform.get();
    if (!modelo || intervaloFrames <= 0 || eng::Time::frameCount() % intervaloFrames != 0) return;
    const float graus = eng::Time::deltaTime() * rotSpeed;
    // Multiplying on the right keeps the axis local.
    modelo->setLocalRotation(modelo->localRotation() * glm::angleAxis(glm::radians(graus), eng::Vec3(0, 1, 0)));
}
