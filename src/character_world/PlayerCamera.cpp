/*
 * Splits the control rotation into a yaw on the rig and a pitch on the pivot, so the two angles do
 * not mix into a roll. SetControlRotation rebuilds both targets from degrees, then sets the nodes
 * to them or eases the nodes towards them in local space. Node references that are unset are
 * skipped.
 */
#include "character_world/PlayerCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/GameController.h"

#include <algorithm>

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(PlayerCamera, "PlayerCamera")

void PlayerCamera::reflect(eng::ComponentBuilder<PlayerCamera>& r) {
    r.field("RotationSpeed", &PlayerCamera::RotationSpeed)
        .field("Rig", &PlayerCamera::Rig)
        .field("Pivot", &PlayerCamera::Pivot)
        .field("Camera", &PlayerCamera::Camera)
        .field("_pivotTargetRotation", &PlayerCamera::_pivotTargetRotation)
        .field("_rigTargetRotation", &PlayerCamera::_rigTargetRotation);
}

void PlayerCamera::Start() {
    const GameController* gc = GameController::Instance();
    const eng::GameObject* go = gc ? gc->playerComponentes.cameraPersonagem.get() : nullptr;
    // The camera already in the field stays when the scene state, its camera object or that
    // object's camera component is absent.
    if (auto* camera = go ? go->GetComponent<eng::Camera>() : nullptr) Camera = camera;
}

void PlayerCamera::SetControlRotation(const eng::Vec2& controlRotation) {
    _rigTargetRotation = glm::angleAxis(glm::radians(controlRotation.y), eng::Vec3(0, 1, 0));
    _pivotTargetRotation = glm::angleAxis(glm::radians(controlRotation.x), eng::Vec3(1, 0, 0));
    eng::Transform* pivot = Pivot.get();
    eng::Transform* rig = Rig.get();
    if (RotationSpeed > 0) {
        // The cap at 1 keeps a long frame from turning past the target: speed 10 covers a fifth of
        // the remaining angle in 0.02 s, and all of it in 0.1 s or more.
        const float t = std::min(1.0f, RotationSpeed * eng::Time::deltaTime());
        if (pivot) pivot->setLocalRotation(glm::slerp(pivot->localRotation(), _pivotTargetRotation, t));
        if (rig) rig->setLocalRotation(glm::slerp(rig->localRotation(), _rigTargetRotation, t));
    } else {
        if (pivot) pivot->setLocalRotation(_pivotTargetRotation);
        if (rig) rig->setLocalRotation(_rigTargetRotation);
    }
}

void PlayerCamera::SetPosition(const eng::Vec3& position) {
    if (eng::Transform* rig = Rig.get()) rig->setPosition(position);
}

}  // namespace TrqCharacter
