#pragma once
// Moves the on-foot character. Each frame it asks its controller for input, turns the movement input
// into a horizontal speed (with acceleration and deceleration) and a vertical speed (grounded push,
// jump, early-release jump cut, gravity), sweeps the capsule by the result, turns to face where it
// walks and hands the new state to its animator driver. While dancing the movement step is skipped.
//
// Capsule, controller and animator driver sit on the same object and are taken on creation.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"

namespace TrqCharacter {

class Controller;
class CharacterAnimator;

struct MovementSettings {
    float Acceleration = 25;          // speed gained per second with movement input
    float Decceleration = 25;         // speed lost per second without it
    float MaxHorizontalSpeed = 8;     // speed at full input, metres per second
    float JumpSpeed = 10;             // upward speed of a jump
    float JumpAbortSpeed = 10;        // extra loss of upward speed per second once jump is let go
    static void reflect(eng::RecordBuilder<MovementSettings>& r);
};

struct GravitySettings {
    float Gravity = 20;           // loss of vertical speed per second in the air
    float GroundedGravity = 5;    // constant downward speed while grounded
    float MaxFallSpeed = 40;      // largest downward speed
    static void reflect(eng::RecordBuilder<GravitySettings>& r);
};

struct RotationSettings {
    float MinPitchAngle = -45;
    float MaxPitchAngle = 75;
    bool _useControlRotation = false;
    bool _orientRotationToMovement = true;
    float MinRotationSpeed = 600;   // degrees per second at full speed
    float MaxRotationSpeed = 1200;  // degrees per second when starting to move

    // Setting one mode sets the other to the opposite.
    bool UseControlRotation() const { return _useControlRotation; }
    void SetUseControlRotation(bool on) {
        _useControlRotation = on;
        _orientRotationToMovement = !on;
    }
    bool OrientRotationToMovement() const { return _orientRotationToMovement; }
    void SetOrientRotationToMovement(bool on) {
        _orientRotationToMovement = on;
        _useControlRotation = !on;
    }
    static void reflect(eng::RecordBuilder<RotationSettings>& r);
};

class Character : public eng::Component {
    ENG_COMPONENT(Character, eng::Component)

    MovementSettings movementSettings;
    GravitySettings gravitySettings;
    RotationSettings rotationSettings;

    eng::Ref<eng::CharacterController> _characterController;
    eng::Ref<Controller> _controller;
    eng::Ref<CharacterAnimator> _characterAnimator;

    float _targetHorizontalSpeed = 0;
    float _horizontalSpeed = 0;   // never negative
    float _verticalSpeed = 0;     // up positive
    eng::Vec2 _controlRotation{0, 0};  // x pitch, y yaw, degrees
    eng::Vec3 _movementInput{0, 0, 0};
    eng::Vec3 _lastMovementInput{0, 0, 0};
    bool _hasMovementInput = false;
    bool _jumpInput = false;

    eng::Ref<eng::GameObject> _danceButton;
    bool DanceOff = false;     // dancing: the movement step is skipped
    bool dancecontrol = true;  // false while standing at the car's door point

    void SetMovementInput(const eng::Vec3& movementInput);
    void SetJumpInput(bool jumpInput) { _jumpInput = jumpInput; }
    // Pitch wraps (keeping the dividend's sign) and is clamped to the pitch range; yaw only wraps.
    void SetControlRotation(const eng::Vec2& controlRotation);
    eng::Vec2 GetControlRotation() const { return _controlRotation; }
    void SetDance(bool dancing) { DanceOff = dancing; }

    eng::Vec3 Velocity() const;
    eng::Vec3 HorizontalVelocity() const;
    eng::Vec3 VerticalVelocity() const;
    bool IsGrounded() const { return isGrounded_; }

    // Animation events of the enter and leave clips: the driver's door of the current car, and the
    // steps of getting in and out that the scene state runs. They arrive while this component is
    // disabled (the character is at the car), so none of them looks at its own state.
    void AbrirPortaL();
    void FecharPortaL();
    void SETENTER();
    void SETEXIT();
    void Entrar();
    void Sair();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

private:
    void UpdateHorizontalSpeed(float dt);
    void UpdateVerticalSpeed(float dt);
    eng::Vec3 GetMovementDirection() const;
    void UpdateRotation(const eng::Vec3& movement, float dt);
    void UpdateDanceButton();

    bool isGrounded_ = false;
};

}  // namespace TrqCharacter
