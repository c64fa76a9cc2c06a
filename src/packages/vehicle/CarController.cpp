#include "packages/vehicle/CarController.h"

#include "engine/physics/GroundPlace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "packages/vehicle/VehicleSettings.h"

#include <algorithm>
#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(CarController, "CarController")

void CarWheel::reflect(eng::RecordBuilder<CarWheel>& r) {
    r.field("wheelCollider", &CarWheel::wheelCollider).field("wheelModel", &CarWheel::wheelModel).field("camber", &CarWheel::camber);
}

void CarController::reflect(eng::ComponentBuilder<CarController>& r) {
    r.field("canControl", &CarController::canControl)
        .field("engineRunning", &CarController::engineRunning)
        .field("speed", &CarController::speed)
        .field("engineRPM", &CarController::engineRPM)
        .field("minEngineRPM", &CarController::minEngineRPM)
        .field("maxEngineRPM", &CarController::maxEngineRPM)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("currentGear", &CarController::currentGear)
        .field("totalGears", &CarController::totalGears)
        .field("reversing", &CarController::reversing)
        .field("fuelTank", &CarController::fuelTank)
        .field("fuelTankCapacity", &CarController::fuelTankCapacity)
        .field("throttleInput", &CarController::throttleInput)
        .field("brakeInput", &CarController::brakeInput)
        .field("steerInput", &CarController::steerInput)
        .field("driveType", &CarController::driveType)
        .field("frontLeftWheel", &CarController::frontLeftWheel)
        .field("frontRightWheel", &CarController::frontRightWheel)
        .field("rearLeftWheel", &CarController::rearLeftWheel)
        .field("rearRightWheel", &CarController::rearRightWheel)
        .field("headlightColor", &CarController::headlightColor)
        .field("headlights", &CarController::headlights)
        .field("lowBeamHeadlightsOn", &CarController::lowBeamHeadlightsOn)
        .field("attachedTrailer", &CarController::attachedTrailer)
        .field("engineTorque", &CarController::engineTorque)
        .field("peakTorqueRPM", &CarController::peakTorqueRPM)
        .field("gearRatios", &CarController::gearRatios)
        .field("reverseGearRatio", &CarController::reverseGearRatio)
        .field("finalDriveRatio", &CarController::finalDriveRatio)
        .field("manualGearbox", &CarController::manualGearbox)
        .field("shiftUpRPM", &CarController::shiftUpRPM)
        .field("shiftDownRPM", &CarController::shiftDownRPM)
        .field("brakeTorque", &CarController::brakeTorque)
        .field("handbrakeTorque", &CarController::handbrakeTorque)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("fuelConsumption", &CarController::fuelConsumption)
        .field("idleFuelConsumption", &CarController::idleFuelConsumption)
        .field("tractionControl", &CarController::tractionControl)
        .field("antiLockBrakes", &CarController::antiLockBrakes)
        .field("maxReverseSpeed", &CarController::maxReverseSpeed)
        .field("fallRecoveryDepth", &CarController::fallRecoveryDepth)
        .field("handbrakeInput", &CarController::handbrakeInput)
        .field("highBeamHeadlights", &CarController::highBeamHeadlights)
        .field("highBeamHeadlightsOn", &CarController::highBeamHeadlightsOn)
        .field("count", &CarController::count)
        .field("engineKey", &CarController::engineKey)
        .field("handbrakeKey", &CarController::handbrakeKey)
        .field("handbrakeButton", &CarController::handbrakeButton)
        .field("headlightKey", &CarController::headlightKey)
        .field("gearUpKey", &CarController::gearUpKey)
        .field("gearDownKey", &CarController::gearDownKey)
        .field("detachTrailerKey", &CarController::detachTrailerKey);
    r.method("StartEngine", &CarController::StartEngine)
        .method("KillEngine", &CarController::KillEngine)
        .method("KillOrStartEngine", &CarController::KillOrStartEngine)
        .method("SetCanControl", &CarController::SetCanControl)
        .method("SetDriveType", &CarController::SetDriveType)
        .method("ToggleHeadlights", &CarController::ToggleHeadlights)
        .method("CycleHeadlights", &CarController::CycleHeadlights)
        .method("SetHighBeam", &CarController::SetHighBeam)
        .method("ShiftUp", &CarController::ShiftUp)
        .method("ShiftDown", &CarController::ShiftDown)
        .method("DetachTrailer", &CarController::DetachTrailer);
}

std::array<eng::WheelCollider*, 4> CarController::wheels() const {
    return {frontLeftWheel.wheelCollider.get(), frontRightWheel.wheelCollider.get(), rearLeftWheel.wheelCollider.get(),
            rearRightWheel.wheelCollider.get()};
}

void CarController::StartEngine() {
    if (fuelTank <= 0) {
        eng::log::info("{}: the tank is empty, the engine does not start", gameObject().name());
        return;
    }
    engineRunning = true;
}

void CarController::KillEngine() {
    engineRunning = false;
    engineRPM = 0;
}

void CarController::KillOrStartEngine() {
    if (engineRunning) KillEngine();
    else StartEngine();
}

void CarController::SetDriveType(int type) {
    if (type >= 0 && type <= 2) driveType = static_cast<WheelDrive>(type);
}

void CarController::ToggleHeadlights() {
    lowBeamHeadlightsOn = !lowBeamHeadlightsOn;
    for (auto& light : headlights)
        if (light) light->setEnabled(lowBeamHeadlightsOn);
}

void CarController::CycleHeadlights() {
    if (!lowBeamHeadlightsOn && !highBeamHeadlightsOn && count == 0) {
        ToggleHeadlights();
        count = 1;
    } else if (lowBeamHeadlightsOn && !highBeamHeadlightsOn && count == 1) {
        SetHighBeam(true);
        count = 2;
    } else if (lowBeamHeadlightsOn && highBeamHeadlightsOn && count == 2) {
        SetHighBeam(false);
        ToggleHeadlights();
        count = 0;
    }
    SetHighBeam(highBeamHeadlightsOn);  // keeps the high-beam lights in step with the flag
}

void CarController::SetHighBeam(bool on) {
    highBeamHeadlightsOn = on;
    for (auto& light : highBeamHeadlights)
        if (light) light->setEnabled(on);
}

void CarController::ShiftUp() {
    if (reversing) {
        reversing = false;
        currentGear = 0;
    } else if (currentGear + 1 < static_cast<int>(gearRatios.size())) {
        ++currentGear;
    }
}

void CarController::ShiftDown() {
    if (reversing) return;
    if (currentGear > 0) --currentGear;
    else reversing = true;
}

bool CarController::DetachTrailer() {
    eng::GameObject* trailer = attachedTrailer.get();
    if (!trailer) return false;
    for (const auto& c : trailer->components())
        if (c && c->CallMethod("DetachTrailer")) return true;
    return false;
}

float CarController::GearRatio() const {
    if (reversing) return reverseGearRatio;
    if (gearRatios.empty()) return 1.0f;
    return gearRatios[static_cast<size_t>(std::clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1))];
}

float CarController::EngineTorqueAt(float rpm) const {
    // A smooth hump: full torque at the peak, half at the ends of the revolution range.
    float span = std::max(1.0f, std::max(peakTorqueRPM - minEngineRPM, maxEngineRPM - peakTorqueRPM));
    float x = (rpm - peakTorqueRPM) / span;
    return engineTorque * std::clamp(1.0f - 0.5f * x * x, 0.5f, 1.0f);
}

float CarController::ForwardWheelSpeed() const {
    float sum = 0;
    int n = 0;
    for (auto* w : wheels())
        if (w) {
            sum += w->rpm() * w->radius();
            ++n;
        }
    if (n == 0) return 0;
    constexpr float kTwoPi = 6.2831853f;
    return sum / static_cast<float>(n) * kTwoPi / 60.0f * 3.6f;
}

float CarController::BodySpeed() const {
    const eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body) return speed;
    // Over the ground: the velocity in the car's own floor plane (a jump's rise and fall are not
    // speed), signed by whether it runs along or against the heading.
    const eng::Vec3 v = body->velocity();
    const eng::Vec3 up = transform().up();
    const float over = glm::length(v - up * glm::dot(v, up)) * 3.6f;
    if (over < 0.01f) return 0;  // at rest: no sign flickering with the solver's last traces of motion
    return glm::dot(v, transform().forward()) < 0 ? -over : over;
}

float CarController::GripTorque(const eng::WheelCollider& wheel) {
    eng::WheelHit hit;
    const float load = wheel.GetGroundHit(hit) ? hit.force : wheel.sprungMass() * glm::length(eng::Physics::gravity());
    const eng::WheelFrictionCurve grip = wheel.forwardFriction();
    return std::max(0.0f, grip.extremumValue * grip.stiffness * load * wheel.radius());
}

void CarController::Update() {
    // With a player vehicle chosen, only that car listens to the keyboard.
    bool player = true;
    if (auto* manager = VehicleSceneManager::Instance())
        if (CarController* active = manager->activePlayerVehicle.get()) player = active == this;
    parked_ = !canControl || !player;
    if (parked_) {
        throttleInput = brakeInput = steerInput = 0;
        handbrakeInput = false;
        return;
    }
    float vertical = std::clamp(eng::Input::GetAxis("Vertical"), -1.0f, 1.0f);
    steerInput = std::clamp(eng::Input::GetAxis("Horizontal"), -1.0f, 1.0f);
    handbrakeInput = eng::Input::GetKey(handbrakeKey) || (!handbrakeButton.empty() && eng::Input::GetButton(handbrakeButton));

    const bool manual = ManualGears();
    if (!manual) {
        // Automatic: holding the brake at a standstill selects reverse; throttle at a standstill forward.
        // The standstill is the body's: wheels locked by the brake read 0 km/h while the car still slides.
        constexpr float kStandstill = 1.0f;  // km/h
        const float moving = BodySpeed();
        if (!reversing && vertical < 0 && moving < kStandstill) reversing = true;
        else if (reversing && vertical > 0 && moving > -kStandstill) reversing = false;
    }
    if (reversing && !manual) {
        throttleInput = std::max(-vertical, 0.0f);
        brakeInput = std::max(vertical, 0.0f);
    } else {
        throttleInput = std::max(vertical, 0.0f);
        brakeInput = std::max(-vertical, 0.0f);
    }

    if (eng::Input::GetKeyDown(engineKey)) KillOrStartEngine();
    if (eng::Input::GetKeyDown(headlightKey)) CycleHeadlights();
    if (manual && eng::Input::GetKeyDown(gearUpKey)) ShiftUp();
    if (manual && eng::Input::GetKeyDown(gearDownKey)) ShiftDown();
    if (eng::Input::GetKeyDown(detachTrailerKey)) DetachTrailer();
}

namespace {

// Full torque up to just under a speed limit, fading to none at it, so the car settles on the limit
// instead of surging about it.
float underLimit(float speed, float limit) {
    constexpr float kFade = 2.0f;  // km/h
    return std::clamp((limit - std::fabs(speed)) / kFade, 0.0f, 1.0f);
}

// The share of a tyre's grip the traction control and the anti-lock brakes ask of it: its load is the
// last step's, and a little in hand keeps a wheel that loses some load from breaking away. A wheel
// that broke away all the same is eased off to `kGripReleased` and brought back over `kGripRecovery`
// seconds, as an anti-lock system pulses the brake.
constexpr float kGripInHand = 0.96f;
constexpr float kGripReleased = 0.6f;
constexpr float kGripRecovery = 0.15f;

}  // namespace

void CarController::FixedUpdate() {
    const float dt = eng::Time::fixedDeltaTime();
    auto all = wheels();
    std::array<bool, 4> driven{driveType != WheelDrive::Rear, driveType != WheelDrive::Rear, driveType != WheelDrive::Front,
                               driveType != WheelDrive::Front};

    speed = BodySpeed();
    KeepOnTheGround();

    // Engine revolutions from the driven wheels through the gearbox.
    float wheelRPM = 0;
    int drivenCount = 0;
    bool drivenOnGround = false;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i] && driven[i]) {
            wheelRPM += all[i]->rpm();
            ++drivenCount;
            drivenOnGround |= all[i]->isGrounded();
        }
    if (drivenCount > 0) wheelRPM /= static_cast<float>(drivenCount);

    // The automatic gearbox shifts on the road's speed (wheels spinning free in the air are not it),
    // before the revolutions are read, so that they are the new gear's.
    if (engineRunning && !ManualGears() && !reversing && !gearRatios.empty() && drivenOnGround) {
        currentGear = std::clamp(currentGear, 0, static_cast<int>(gearRatios.size()) - 1);
        const float inGear = std::fabs(wheelRPM) * GearRatio() * finalDriveRatio;
        if (inGear > shiftUpRPM && currentGear + 1 < static_cast<int>(gearRatios.size())) ++currentGear;
        else if (inGear < shiftDownRPM && currentGear > 0) --currentGear;
    }
    const float ratio = GearRatio() * finalDriveRatio;
    const float shaftRPM = std::fabs(wheelRPM) * ratio;

    if (engineRunning) {
        // Below the revolutions the throttle asks for, the clutch slips: the engine runs there and
        // the car pulls away on its torque.
        const float clutchRPM = minEngineRPM + throttleInput * 0.5f * std::max(0.0f, peakTorqueRPM - minEngineRPM);
        engineRPM = std::clamp(std::max(shaftRPM, clutchRPM), minEngineRPM, maxEngineRPM);
        fuelTank -= (idleFuelConsumption + fuelConsumption * throttleInput) * dt;
        if (fuelTank <= 0) {
            fuelTank = 0;
            eng::log::info("{}: out of fuel, the engine stops", gameObject().name());
            KillEngine();
        }
    } else {
        engineRPM = 0;
    }

    float torque = 0;
    if (engineRunning && drivenCount > 0 && shaftRPM < maxEngineRPM)
        torque = EngineTorqueAt(engineRPM) * throttleInput * ratio / static_cast<float>(drivenCount) *
                 underLimit(speed, reversing ? maxReverseSpeed : maxSpeed);
    if (reversing) torque = -torque;

    // A brake stamped on dives the body and unloads the rear wheels faster than the last step's load
    // tells: the brakes come on as after a release, building up to the grip.
    const bool brakeOnset = brakeInput > 0 && !(lastBrakeInput_ > 0);
    lastBrakeInput_ = brakeInput;
    const DrivingBehavior& behavior = ApplyDrivingBehavior();
    const float steer = steerInput * maxSteerAngle * behavior.steerScale;
    for (size_t i = 0; i < all.size(); ++i) {
        eng::WheelCollider* w = all[i];
        if (!w) continue;
        // The load is falling or rising with the body's pitch and roll: the grip expected at this
        // step follows the trend of the last two.
        const float now = GripTorque(*w);
        eng::WheelHit hit;
        if ((w->GetGroundHit(hit) && std::fabs(hit.forwardSlip) > 0.05f) || brakeOnset) gripShare_[i] = kGripReleased;
        else gripShare_[i] = std::min(kGripInHand, gripShare_[i] + (kGripInHand - kGripReleased) * dt / kGripRecovery);
        const float grip = gripShare_[i] * std::max(0.0f, std::min(now, 2 * now - lastGrip_[i]));
        lastGrip_[i] = now;
        float wheelTorque = driven[i] ? torque : 0.0f;
        if (tractionControl && behavior.tractionControl) wheelTorque = std::clamp(wheelTorque, -grip, grip);
        w->setMotorTorque(wheelTorque);
        float brake = std::clamp(brakeInput, 0.0f, 1.0f) * brakeTorque;
        if (antiLockBrakes) brake = std::min(brake, grip);
        if (i >= 2 && (handbrakeInput || parked_)) brake += handbrakeTorque;
        w->setBrakeTorque(std::max(brake, 0.0f));
        if (i < 2) w->setSteerAngle(steer);
    }
}

bool CarController::ManualGears() const { return manualGearbox || !VehicleSettings::automaticGear(); }

const DrivingBehavior& CarController::ApplyDrivingBehavior() {
    const DrivingBehavior& b = VehicleSettings::drivingBehavior();
    const int preset = VehicleSettings::drivingBehaviorPreset();
    if (preset == appliedPreset_) return b;
    // The rear tyres' own grip is taken once, so each preset scales the content's value, not the last
    // preset's.
    const auto all = wheels();
    for (size_t i = 2; i < 4; ++i) {
        eng::WheelCollider* w = all[i];
        if (!w) continue;
        if (!rearGripTaken_[i - 2]) {
            rearGrip_[i - 2] = w->sidewaysFriction().stiffness;
            rearGripTaken_[i - 2] = true;
        }
        eng::WheelFrictionCurve c = w->sidewaysFriction();
        c.stiffness = rearGrip_[i - 2] * b.rearSidewaysGrip;
        w->setSidewaysFriction(c);
    }
    appliedPreset_ = preset;
    return b;
}

void CarController::KeepOnTheGround() {
    eng::Rigidbody* body = GetComponent<eng::Rigidbody>();
    if (!body || body->isKinematic()) return;
    const eng::Vec3 position = body->position();
    const auto all = wheels();
    const std::array<const eng::WheelCollider*, 4> mine{all[0], all[1], all[2], all[3]};
    if (eng::GroundPlace::onItsWheels(mine, transform())) {
        ground_.stoodAt(position, transform().rotation());
        return;
    }
    if (!ground_.fellBelow(position, fallRecoveryDepth, transform())) return;

    // Back where it last stood, upright on its heading then, at rest; a hitched trailer keeps its
    // place behind it.
    const eng::Quat upright = ground_.uprightRotation();
    const eng::Vec3 place = ground_.position() + eng::Vec3(0, 0.1f, 0);
    eng::GroundPlace::logPutBack(gameObject().name(), position, place);
    const eng::Quat turn = upright * glm::inverse(transform().rotation());
    if (eng::GameObject* trailer = attachedTrailer.get())
        if (auto* tb = trailer->GetComponent<eng::Rigidbody>(); tb && !tb->isKinematic())
            eng::GroundPlace::placeAtRest(*tb, place + turn * (tb->position() - position), glm::normalize(turn * tb->transform().rotation()));
    eng::GroundPlace::placeAtRest(*body, place, upright);
    speed = 0;
}

void CarController::LateUpdate() { AlignWheelModels(); }

void CarController::AlignWheelModels() {
    if (!body_) body_ = GetComponent<eng::Rigidbody>();
    const eng::Rigidbody* body = body_.get();
    const bool resting = body && body->IsSleeping();
    CarWheel* slots[4] = {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel};
    for (int i = 0; i < 4; ++i) {
        CarWheel& w = *slots[i];
        eng::WheelCollider* collider = w.wheelCollider.get();
        eng::Transform* model = w.wheelModel.get();
        if (!collider || !model || !collider->isPosed()) continue;  // until the first step, the model stays as built
        const eng::Transform& place = collider->transform();
        if (resting && w.alignedAtRest && w.alignedSteer == collider->steerAngle() && w.alignedCamber == w.camber &&
            w.alignedPlace == place.localPosition() && w.alignedTurn == place.localRotation())
            continue;
        w.alignedAtRest = resting;
        w.alignedSteer = collider->steerAngle();
        w.alignedCamber = w.camber;
        w.alignedPlace = place.localPosition();
        w.alignedTurn = place.localRotation();
        const eng::Quat frame = collider->transform().rotation();
        if (!w.modelOffsetTaken) {
            w.modelOffset = glm::inverse(frame) * model->rotation();
            w.modelOffsetTaken = true;
        }
        eng::Vec3 position;
        eng::Quat rotation;
        collider->GetWorldPose(position, rotation);
        // The pose is frame * steer * spin; the camber tilts the wheel about its heading between the
        // steer and the spin. The top of a left wheel leans inwards (+x) for a negative camber, so
        // the tilt runs the other way on the right.
        const eng::Quat steered = frame * glm::angleAxis(glm::radians(collider->steerAngle()), eng::Vec3(0, 1, 0));
        const eng::Quat spin = glm::inverse(steered) * rotation;
        const float tilt = glm::radians(i % 2 == 0 ? w.camber : -w.camber);
        const eng::Quat camber = glm::angleAxis(tilt, eng::Vec3(0, 0, 1));
        model->setPositionAndRotation(position, glm::normalize(steered * camber * spin * w.modelOffset));
    }
}

void CarController::OnEnable() { VehicleSceneManager::RegisterVehicle(*this); }

void CarController::OnDisable() { VehicleSceneManager::UnregisterVehicle(*this); }

void CarController::CheckContent(std::vector<std::string>& problems) const {
    const char* names[] = {"frontLeftWheel", "frontRightWheel", "rearLeftWheel", "rearRightWheel"};
    auto all = wheels();
    for (size_t i = 0; i < all.size(); ++i)
        if (!all[i]) problems.push_back(std::string(names[i]) + ".wheelCollider is empty");
    if (fuelTankCapacity < 0 || fuelTank < 0) problems.push_back("the fuel tank cannot hold a negative amount");
    if (maxEngineRPM <= minEngineRPM) problems.push_back("maxEngineRPM must be above minEngineRPM");
    if (gearRatios.empty()) problems.push_back("gearRatios is empty");
    for (float r : gearRatios)
        if (r <= 0) problems.push_back("gear ratios must be positive");
}

}  // namespace pkg
