/*
 * Runs the player's part of a character update through overridden hooks: polling the input,
 * steering the character before it moves and placing the camera rig afterwards. The character
 * holds the control rotation; the camera's turn and then the movement direction are derived from
 * it. Without an input component, look, movement and jump are passed on as neutral values, so no
 * old input lingers in the character.
 */
#include "character_world/PlayerController.h"

#include "character_world/Character.h"
#include "character_world/PlayerCamera.h"
#include "character_world/PlayerInput.h"
#include "character_world/VectorMath.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(PlayerController, "PlayerController")

void PlayerController::reflect(eng::ComponentBuilder<PlayerController>& r) {
    r.field("PlayerCamera", &PlayerController::PlayerCamera)
        .field("ControlRotationSensitivity", &PlayerController::ControlRotationSensitivity)
        .field("_playerInput", &PlayerController::_playerInput);
}

void PlayerController::Init() {
    Controller::Init();
    _playerInput = GetComponent<PlayerInput>();
    // A character spawned into a scene uses the scene's camera rig.
    if (!PlayerCamera && eng::Engine::hasCurrent()) PlayerCamera = eng::FindObjectOfType<TrqCharacter::PlayerCamera>();
}

void PlayerController::OnInputUpdate() {
    if (auto* input = _playerInput.get()) input->UpdateInput();
}

void PlayerController::OnBeforeCharacterMoved() {
    Character* character = _character.get();
    if (!character) return;
    // The order matters: the look input changes the control rotation, the rig turns to it, and
    // only then are the camera's axes read for the movement. Reading them earlier would steer by
    // the view from before this turn.
    UpdateControlRotation();
    if (auto* camera = PlayerCamera.get()) camera->SetControlRotation(character->GetControlRotation());
    character->SetMovementInput(GetMovementInput());
    auto* input = _playerInput.get();
    character->SetJumpInput(input && input->JumpInput());
}

void PlayerController::OnAfterCharacterMoved() {
    auto* camera = PlayerCamera.get();
    eng::Transform* rig = camera ? camera->Rig.get() : nullptr;
    // Taken after the move, so that the rig does not trail the character by one step.
    if (rig) rig->setPosition(transform().position());
}

// Needs a character, which the caller has checked. With sensitivity 3, a look of (1, 2) takes the
// rotation (10, 90) to pitch 4 and yaw 93.
void PlayerController::UpdateControlRotation() {
    Character& character = *_character.get();
    auto* input = _playerInput.get();
    const eng::Vec2 look = input ? input->CameraInput() : eng::Vec2(0);
    const eng::Vec2 rotation = character.GetControlRotation();
    character.SetControlRotation(
        {rotation.x - look.y * ControlRotationSensitivity, rotation.y + look.x * ControlRotationSensitivity});
}

// Movement relative to the camera, on the ground plane. A camera looking straight down has no
// horizontal forward; that axis then adds nothing rather than a NaN.
eng::Vec3 PlayerController::GetMovementInput() const {
    auto* playerCamera = PlayerCamera.get();
    eng::Camera* camera = playerCamera ? playerCamera->Camera.get() : nullptr;
    const eng::Transform* view = camera ? &camera->transform() : nullptr;
    const eng::Vec3 forward = view ? view->forward() : eng::Vec3(0, 0, 1);
    const eng::Vec3 right = view ? view->right() : eng::Vec3(1, 0, 0);
    // Normalizing after flattening keeps the speed independent of the pitch: a view tilted 60
    // degrees down has a horizontal forward of length 0.5, which is stretched back to 1.
    const eng::Vec3 f = VectorMath::Normalized(VectorMath::WithY(forward, 0));
    const eng::Vec3 r = VectorMath::Normalized(VectorMath::WithY(right, 0));
    auto* input = _playerInput.get();
    const eng::Vec2 move = input ? input->MoveInput() : eng::Vec2(0);
    return VectorMath::ClampedToUnit(r * move.x + f * move.y);
}

}  // namespace TrqCharacter
