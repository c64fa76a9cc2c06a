#pragma once
// The player's controller of the on-foot character: reads `PlayerInput`, turns the look input into
// the control rotation (which also turns the camera rig), makes the movement input relative to the
// camera, passes on the jump button, and keeps the camera rig on the character after each move.
#include "character_world/Controller.h"
#include "engine/core/Math.h"

namespace TrqCharacter {

class PlayerCamera;
class PlayerInput;

class PlayerController : public Controller {
    ENG_COMPONENT(PlayerController, Controller)

    eng::Ref<TrqCharacter::PlayerCamera> PlayerCamera;
    float ControlRotationSensitivity = 3;  // degrees per unit of look input per frame
    eng::Ref<PlayerInput> _playerInput;

    void Init() override;
    void OnInputUpdate() override;
    void OnBeforeCharacterMoved() override;
    void OnAfterCharacterMoved() override;

private:
    void UpdateControlRotation();
    eng::Vec3 GetMovementInput() const;
};

}  // namespace TrqCharacter
