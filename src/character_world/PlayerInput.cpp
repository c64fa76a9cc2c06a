/*
 * Takes one snapshot of the input per UpdateInput call, which the getters return unchanged until
 * the next call. The look axes are passed through without a dead zone.
 */
#include "character_world/PlayerInput.h"

#include "engine/input/Input.h"

#include <cmath>

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(PlayerInput, "PlayerInput")

void PlayerInput::reflect(eng::ComponentBuilder<PlayerInput>& r) {
    r.field("MoveAxisDeadZone", &PlayerInput::MoveAxisDeadZone)
        .field("MoveInput", &PlayerInput::moveInput_)
        .field("LastMoveInput", &PlayerInput::lastMoveInput_)
        .field("CameraInput", &PlayerInput::cameraInput_)
        .field("JumpInput", &PlayerInput::jumpInput_)
        .field("HasMoveInput", &PlayerInput::hasMoveInput_);
}

void PlayerInput::UpdateInput() {
    // Strictly below the dead zone reads as 0; exactly at it counts.
    auto deadZoned = [this](float v) { return std::fabs(v) < MoveAxisDeadZone ? 0.0f : v; };
    const eng::Vec2 move(deadZoned(eng::Input::GetAxis("Horizontal")), deadZoned(eng::Input::GetAxis("Vertical")));
    const bool hasMove = move.x * move.x + move.y * move.y > 0;
    // Saved when movement stops, before moveInput_ is overwritten: after (0.5, 0) and then (0, 0)
    // it holds (0.5, 0), and further idle polls leave it alone.
    if (!hasMove && hasMoveInput_) lastMoveInput_ = moveInput_;
    moveInput_ = move;
    hasMoveInput_ = hasMove;
    cameraInput_ = {eng::Input::GetAxis("Mouse X"), eng::Input::GetAxis("Mouse Y")};
    // Stays true for as long as the button is held, not just on the press.
    jumpInput_ = eng::Input::GetButton("Jump");
}

}  // namespace TrqCharacter
