/*
 * Copies the touch controls into the sample's user control each frame, then places the camera on a
 * circle around this object from the accumulated drag angle. The camera's position and rotation
 * are rebuilt from that angle every time, so nothing else that moves it lasts past the next
 * Update.
 */
#include "character_world/ThirdPersonInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

ENG_REGISTER_COMPONENT(ThirdPersonInput, "ThirdPersonInput")

void ThirdPersonInput::reflect(eng::ComponentBuilder<ThirdPersonInput>& r) {
    r.field("LeftJoystick", &ThirdPersonInput::LeftJoystick)
        .field("Button", &ThirdPersonInput::Button)
        .field("TouchField", &ThirdPersonInput::TouchField)
        .field("userControl", &ThirdPersonInput::userControl)
        .field("cameraAngle", &ThirdPersonInput::cameraAngle)
        .field("cameraAngleSpeed", &ThirdPersonInput::cameraAngleSpeed)
        .field("CameraOK", &ThirdPersonInput::CameraOK);
    r.method("ResetarPHY", &ThirdPersonInput::ResetarPHY);
}

void ThirdPersonInput::Start() {
    userControl = GetComponent<pkg::ThirdPersonUserControl>();
    // The tag lookup replaces whatever the field held; without a match the stick and button still
    // work and only the camera step is skipped.
    CameraOK = eng::Engine::current().findWithTag("PersonCam");
}

// The inputs stay at 0 only until the next Update, which writes the stick's direction again.
void ThirdPersonInput::ResetarPHY() {
    cameraAngle = 0;
    if (auto* control = userControl.get()) control->Hinput = control->Vinput = 0;
}

void ThirdPersonInput::Update() {
    if (auto* control = userControl.get()) {
        control->m_Jump = Button && Button->Pressed;
        const eng::Vec2 stick = LeftJoystick ? LeftJoystick->Direction() : eng::Vec2(0);
        control->Hinput = stick.x;
        control->Vinput = stick.y;
    }
    // A drag of 50 units at speed 0.2 adds 10 degrees; the distance is used as it is, without
    // frame time.
    if (TouchField) cameraAngle += TouchField->TouchDist.x * cameraAngleSpeed;
    eng::GameObject* cameraObject = CameraOK.get();
    if (!cameraObject) return;
    eng::Transform& cam = cameraObject->transform();
    const eng::Vec3 self = transform().position();
    const eng::Quat turn = glm::angleAxis(glm::radians(cameraAngle), eng::Vec3(0, 1, 0));
    // The offset is 3 up and 4 out: angle 0 puts the camera at (0, 3, 4) from the object and angle
    // 90 at (4, 3, 0).
    cam.setPosition(self + turn * eng::Vec3(0, 3, 4));
    const eng::Vec3 look = self + eng::Vec3(0, 2, 0) - cam.position();
    if (glm::length(look) > 1e-4f) cam.setRotation(glm::quatLookAtLH(glm::normalize(look), eng::Vec3(0, 1, 0)));
}
