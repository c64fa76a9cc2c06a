#pragma once
// Polls the player's named axes and buttons once a frame: "Horizontal" and "Vertical" for moving
// (each axis on its own zeroed inside the dead zone), "Mouse X" and "Mouse Y" for looking, "Jump".
// The on-screen stick, look pad and buttons feed those names; so do the keyboard and mouse.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace TrqCharacter {

class PlayerInput : public eng::Component {
    ENG_COMPONENT(PlayerInput, eng::Component)

    float MoveAxisDeadZone = 0.2f;

    eng::Vec2 MoveInput() const { return moveInput_; }
    eng::Vec2 LastMoveInput() const { return lastMoveInput_; }
    eng::Vec2 CameraInput() const { return cameraInput_; }
    bool JumpInput() const { return jumpInput_; }
    bool HasMoveInput() const { return hasMoveInput_; }

    void UpdateInput();

private:
    eng::Vec2 moveInput_{0, 0};
    eng::Vec2 lastMoveInput_{0, 0};
    eng::Vec2 cameraInput_{0, 0};
    bool jumpInput_ = false;
    bool hasMoveInput_ = false;
};

}  // namespace TrqCharacter
