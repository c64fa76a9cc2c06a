/*
 * Turns stored input into one capsule move per frame. The setters only record input; Update lets
 * the controller act first, then derives the speeds, moves, turns, and reads the ground contact
 * that the next frame's vertical speed starts from. Speeds persist between frames, which is what
 * makes acceleration, jumps and falls build up. The animation events take no part in this: they
 * pass straight on to the current car or the scene state, and do nothing when there is none.
 */
#include "character_world/Character.h"

#include "character_world/CharacterAnimator.h"
#include "character_world/Controller.h"
#include "character_world/VectorMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/GameController.h"
#include "vehicle/Carro.h"

#include <algorithm>
#include <cmath>

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(Character, "Character")

void MovementSettings::reflect(eng::RecordBuilder<MovementSettings>& r) {
    r.field("Acceleration", &MovementSettings::Acceleration)
        .field("Decceleration", &MovementSettings::Decceleration)
        .field("MaxHorizontalSpeed", &MovementSettings::MaxHorizontalSpeed)
        .field("JumpSpeed", &MovementSettings::JumpSpeed)
        .field("JumpAbortSpeed", &MovementSettings::JumpAbortSpeed);
}

void GravitySettings::reflect(eng::RecordBuilder<GravitySettings>& r) {
    r.field("Gravity", &GravitySettings::Gravity)
        .field("GroundedGravity", &GravitySettings::GroundedGravity)
        .field("MaxFallSpeed", &GravitySettings::MaxFallSpeed);
}

void RotationSettings::reflect(eng::RecordBuilder<RotationSettings>& r) {
    r.field("MinPitchAngle", &RotationSettings::MinPitchAngle)
        .field("MaxPitchAngle", &RotationSettings::MaxPitchAngle)
        .field("_useControlRotation", &RotationSettings::_useControlRotation)
        .field("_orientRotationToMovement", &RotationSettings::_orientRotationToMovement)
        .field("MinRotationSpeed", &RotationSettings::MinRotationSpeed)
        .field("MaxRotationSpeed", &RotationSettings::MaxRotationSpeed);
}

void Character::reflect(eng::ComponentBuilder<Character>& r) {
    r.field("MovementSettings", &Character::movementSettings)
        .field("GravitySettings", &Character::gravitySettings)
        .field("RotationSettings", &Character::rotationSettings)
        .field("_characterController", &Character::_characterController)
        .field("_controller", &Character::_controller)
        .field("_characterAnimator", &Character::_characterAnimator)
        .field("_targetHorizontalSpeed", &Character::_targetHorizontalSpeed)
        .field("_horizontalSpeed", &Character::_horizontalSpeed)
        .field("_verticalSpeed", &Character::_verticalSpeed)
        .field("_controlRotation", &Character::_controlRotation)
        .field("_movementInput", &Character::_movementInput)
        .field("_lastMovementInput", &Character::_lastMovementInput)
        .field("_hasMovementInput", &Character::_hasMovementInput)
        .field("_jumpInput", &Character::_jumpInput)
        .field("IsGrounded", &Character::isGrounded_)
        .field("_danceButton", &Character::_danceButton)
        .field("DanceOff", &Character::DanceOff)
        .field("dancecontrol", &Character::dancecontrol);
    r.method("SetJumpInput", &Character::SetJumpInput).method("SetDance", &Character::SetDance);
    r.method("AbrirPortaL", &Character::AbrirPortaL)
        .method("FecharPortaL", &Character::FecharPortaL)
        .method("SETENTER", &Character::SETENTER)
        .method("SETEXIT", &Character::SETEXIT)
        .method("Entrar", &Character::Entrar)
        .method("Sair", &Character::Sair);
}

// These replace whatever references were loaded for the three fields. Any of them may end up
// empty, so Update tests each one before use.
void Character::Awake() {
    _characterController = GetComponent<eng::CharacterController>();
    _controller = GetComponent<Controller>();
    _characterAnimator = GetComponent<CharacterAnimator>();
}

// The dance button belongs to the scene; a spawned character takes it from the scene state.
void Character::Start() {
    dancecontrol = true;
    // When the scene state has no button, the reference already held here stays.
    if (const GameController* gc = GameController::Instance())
        if (gc->playerComponentes.DanceButton) _danceButton = gc->playerComponentes.DanceButton;
}

void Character::AbrirPortaL() {
    if (Carro* carro = Carro::Instance()) carro->AbrirFecharPortaL(true);
}

void Character::FecharPortaL() {
    if (Carro* carro = Carro::Instance()) carro->AbrirFecharPortaL(false);
}

void Character::SETENTER() {
    if (GameController* gc = GameController::Instance()) gc->SetEntrar();
}

void Character::SETEXIT() {
    if (GameController* gc = GameController::Instance()) gc->SetSair();
}

void Character::Entrar() {
    if (GameController* gc = GameController::Instance()) gc->DentroCarro();
}

void Character::Sair() {
    if (GameController* gc = GameController::Instance()) gc->ForaCarro();
}

void Character::SetMovementInput(const eng::Vec3& movementInput) {
    const bool hasInput = glm::dot(movementInput, movementInput) > 0;
    // Saved only on the change from input to none, while _movementInput still holds the old
    // direction. After (1,0,0) and then zero, the last input is (1,0,0); further zeros leave it
    // alone, so the character can slow down along its old heading.
    if (!hasInput && _hasMovementInput) _lastMovementInput = _movementInput;
    _movementInput = movementInput;
    _hasMovementInput = hasInput;
}

void Character::SetControlRotation(const eng::Vec2& controlRotation) {
    // fmod keeps the dividend's sign: 400 gives 40, -370 gives -10.
    float pitch = std::fmod(controlRotation.x, 360.0f);
    // The clamp comes after the wrap: with the default range 400 becomes 40 and passes, while 100
    // is cut to 75. The minimum must not exceed the maximum, or std::clamp has undefined
    // behaviour.
    pitch = std::clamp(pitch, rotationSettings.MinPitchAngle, rotationSettings.MaxPitchAngle);
    const float yaw = std::fmod(controlRotation.y, 360.0f);
    _controlRotation = {pitch, yaw};
}

// This is the capsule's own velocity, not the speeds computed here, so the two can differ.
eng::Vec3 Character::Velocity() const {
    auto* cc = _characterController.get();
    return cc ? cc->velocity() : eng::Vec3(0);
}
eng::Vec3 Character::HorizontalVelocity() const { return VectorMath::WithY(Velocity(), 0); }
eng::Vec3 Character::VerticalVelocity() const { return VectorMath::Multiply(Velocity(), 0, 1, 0); }

void Character::Update() {
    if (!DanceOff) {
        const float dt = eng::Time::deltaTime();
        Controller* controller = _controller.get();
        // Runs before the speeds are worked out, so input the controller sets here counts in this
        // frame's move.
        if (controller) {
            controller->OnInputUpdate();
            controller->OnBeforeCharacterMoved();
        }
        UpdateHorizontalSpeed(dt);
        UpdateVerticalSpeed(dt);

        // A velocity per second. Only the sweep scales it by dt; UpdateRotation needs just its
        // horizontal direction.
        const eng::Vec3 movement = _horizontalSpeed * GetMovementDirection() + _verticalSpeed * eng::Vec3(0, 1, 0);
        eng::CharacterController* capsule = _characterController.get();
        if (capsule) capsule->Move(movement * dt);
        UpdateRotation(movement, dt);
        // Must follow the move, so a landing is seen now and acted on by UpdateVerticalSpeed next
        // frame. Without a capsule the character never counts as grounded.
        isGrounded_ = capsule && capsule->isGrounded();

        if (controller) controller->OnAfterCharacterMoved();
        if (auto* animator = _characterAnimator.get()) animator->UpdateState();
    }
    // Outside the dance check, so the button keeps following the ground contact and dancecontrol
    // during a dance.
    UpdateDanceButton();
}

void Character::UpdateHorizontalSpeed(float dt) {
    const eng::Vec3 input = VectorMath::ClampedToUnit(_movementInput);
    // With the default top speed of 8, an input of length 0.5 aims for 4.
    _targetHorizontalSpeed = glm::length(input) * movementSettings.MaxHorizontalSpeed;
    // The rate depends on whether there is input, not on whether the speed rises: easing from full
    // to half input slows down at Acceleration. At the default 25 and a dt of 0.02 the speed
    // changes by 0.5 a frame, so reaching 8 from rest takes 16 frames.
    const float rate = _hasMovementInput ? movementSettings.Acceleration : movementSettings.Decceleration;
    _horizontalSpeed = VectorMath::MoveTowards(_horizontalSpeed, _targetHorizontalSpeed, rate * dt);
}

void Character::UpdateVerticalSpeed(float dt) {
    if (isGrounded_) {
        // The steady downward speed presses each sweep against the ground, so contact is not lost
        // between frames; it also discards the speed built up in a fall.
        _verticalSpeed = -gravitySettings.GroundedGravity;
        // The jump input is not cleared here, so while it stays set the character jumps again on
        // the next grounded frame.
        if (_jumpInput) {
            _verticalSpeed = movementSettings.JumpSpeed;
            isGrounded_ = false;
        }
        // Skips gravity for this frame, so a jump leaves the ground at the full JumpSpeed.
        return;
    }
    const float maxFall = -gravitySettings.MaxFallSpeed;
    // Applied on top of gravity, not instead of it. With the defaults a rising character loses 20
    // per second while jump is held and 30 once it is let go, so a jump at 10 peaks after 0.5 s
    // when held throughout. Both steps head for the fall limit and stop there.
    if (!_jumpInput && _verticalSpeed > 0)
        _verticalSpeed = VectorMath::MoveTowards(_verticalSpeed, maxFall, movementSettings.JumpAbortSpeed * dt);
    _verticalSpeed = VectorMath::MoveTowards(_verticalSpeed, maxFall, gravitySettings.Gravity * dt);
}

// A unit direction: the input's length already set the speed, so a half-tilted stick walks at half
// speed rather than at a quarter.
eng::Vec3 Character::GetMovementDirection() const {
    // Without input the last direction is used, so leftover speed has somewhere to go until it
    // reaches zero.
    return VectorMath::Normalized(_hasMovementInput ? _movementInput : _lastMovementInput);
}

void Character::UpdateRotation(const eng::Vec3& movement, float dt) {
    const eng::Vec3 h = VectorMath::WithY(movement, 0);
    eng::Transform& t = transform();
    // Through the capsule when there is one, so the physics world takes the turn as the capsule's own.
    eng::CharacterController* capsule = _characterController.get();
    auto turn = [&](const eng::Quat& q) {
        if (capsule) capsule->setRotation(q);
        else t.setRotation(q);
    };
    // A zero horizontal movement has no direction to look along, so it must not reach the look-at
    // below. When control rotation is off too, the character keeps its facing.
    if (rotationSettings.OrientRotationToMovement() && glm::dot(h, h) > 0) {
        // A zero target with speed left over (slowing to a stop) turns at the full-speed rate.
        float blend = 1;
        if (_targetHorizontalSpeed > 0) blend = std::clamp(_horizontalSpeed / _targetHorizontalSpeed, 0.0f, 1.0f);
        // With the defaults the rate is 1200 at rest, 900 at half the target speed and 600 once
        // the target is reached.
        const float rate = rotationSettings.MaxRotationSpeed + (rotationSettings.MinRotationSpeed - rotationSettings.MaxRotationSpeed) * blend;
        // The left-handed form turns the local +Z axis onto the direction.
        const eng::Quat target = glm::quatLookAtLH(VectorMath::Normalized(h), eng::Vec3(0, 1, 0));
        const eng::Quat current = t.rotation();
        // A quaternion and its negative are the same rotation, so the sign is dropped to measure
        // the shorter turn. The cap stops rounding just above 1 from making acos return NaN.
        const float cosHalf = std::min(1.0f, std::fabs(glm::dot(current, target)));
        const float angle = glm::degrees(2.0f * std::acos(cosHalf));
        const float step = rate * dt;
        // Snaps when the rest fits in this frame's step, which prevents overshoot, and the
        // tiny-angle test keeps the division below away from zero when dt is 0. For 90 degrees
        // left at 600 per second and a dt of 0.02, the step is 12 and the slerp covers 12/90 of
        // the turn.
        if (angle <= step || angle < 1e-4f) turn(target);
        else turn(glm::slerp(current, target, step / angle));
    } else if (rotationSettings.UseControlRotation()) {
        // Only yaw turns the body; the pitch stays in _controlRotation.
        turn(glm::angleAxis(glm::radians(_controlRotation.y), eng::Vec3(0, 1, 0)));
    }
}

void Character::UpdateDanceButton() {
    eng::GameObject* button = _danceButton.get();
    if (!button) return;
    auto* capsule = _characterController.get();
    // Asks the capsule directly because isGrounded_ is not refreshed while dancing.
    const bool grounded = capsule && capsule->isGrounded();
    button->SetActive(grounded && dancecontrol);
}

// The door point is recognised by its exact object name, so renaming it in the scene would leave
// the dance button available there. The exit handler must match the same name to undo this.
void Character::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().name() == "Pos_Player_Fora") dancecontrol = false;
}

void Character::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().name() == "Pos_Player_Fora") dancecontrol = true;
}

}  // namespace TrqCharacter
