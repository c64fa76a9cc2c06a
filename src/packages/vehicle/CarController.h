#pragma once
// The drivable car of the vehicle package: driving state (engine, revolutions, speed, gear, fuel, pedal
// and steering inputs), the drive type, the four wheels and the headlights. It sits on the car's root
// object next to its rigid body; the wheels are WheelColliders on child objects.
//
// Every enabled car controller is registered with the vehicle scene manager (VehicleSceneManager.h):
// enabling registers it at the end of the list, disabling takes it out.
//
// Customisation (suspension, camber, headlight colour) goes through CarCustomization.h.
//
// Driving: each frame the controller reads the "Vertical" (throttle forwards, brake; reverse once
// stopped with the automatic gearbox) and "Horizontal" (steering) axes and its keys, while it may be
// controlled and no other car is the active player vehicle. Each physics step it reads the speed off
// the body and the engine revolutions off the driven wheels through the gearbox and clutch, shifts
// (automatic gearbox), burns fuel while the engine runs (an empty tank stops it), and sets the wheels'
// motor torque by drive type, brake torque and the front wheels' steer angle. No motor torque at or
// above `maxSpeed` (`maxReverseSpeed` in reverse) or the revolution limit.
//
// Grip: traction control keeps each driven wheel's torque within what its tyre passes to the road at
// its load, and the anti-lock brakes keep each wheel's brake within the same, so the wheels roll
// instead of spinning or locking. The handbrake is not limited: it locks the rear wheels. A car nobody
// drives (it may not be controlled, or another car is the player's) stands on its handbrake.
//
// A car that falls below the ground (more than `fallRecoveryDepth` under the last place where all its
// wheels stood, with no ground beneath it) is logged and put back upright and at rest at that place,
// its trailer with it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/GroundPlace.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Rigidbody;
class Light;
class WheelCollider;
}  // namespace eng

namespace pkg {

struct DrivingBehavior;

enum class WheelDrive { Front, Rear, All };

// One wheel slot of the car: its collider, the visible wheel that follows it (steer, spin, suspension
// travel) and the camber the wheel is mounted at (degrees; negative tilts the top of the wheel inwards).
struct CarWheel {
    eng::Ref<eng::WheelCollider> wheelCollider;
    eng::Ref<eng::Transform> wheelModel;
    float camber = 0;
    static void reflect(eng::RecordBuilder<CarWheel>& r);

    // The model's own rotation in the collider's frame, taken the first time it is aligned (a left
    // wheel's model is usually turned round to face outwards).
    eng::Quat modelOffset{1, 0, 0, 0};
    bool modelOffsetTaken = false;

    // What the model was last aligned with while the car slept (see AlignWheelModels).
    bool alignedAtRest = false;
    float alignedSteer = 0, alignedCamber = 0;
    eng::Vec3 alignedPlace{0, 0, 0};
    eng::Quat alignedTurn{1, 0, 0, 0};
};

class CarController : public eng::Component {
    ENG_COMPONENT(CarController, eng::Component)

    bool canControl = true;       // driving input is read only while set
    bool engineRunning = true;
    float speed = 0;              // km/h over the ground, from the body; negative when rolling backwards
    float engineRPM = 0;
    float minEngineRPM = 800;
    float maxEngineRPM = 7000;
    float maxSpeed = 220;         // km/h
    int currentGear = 0;          // 0: first gear
    int totalGears = 6;
    bool reversing = false;
    float fuelTank = 62;          // litres in the tank
    float fuelTankCapacity = 62;
    float throttleInput = 0;      // 0..1
    float brakeInput = 0;         // 0..1
    float steerInput = 0;         // -1..1
    WheelDrive driveType = WheelDrive::Rear;

    CarWheel frontLeftWheel;
    CarWheel frontRightWheel;
    CarWheel rearLeftWheel;
    CarWheel rearRightWheel;

    eng::Color headlightColor = eng::Color::white();
    std::vector<eng::Ref<eng::Light>> headlights;
    bool lowBeamHeadlightsOn = false;

    eng::Ref<eng::GameObject> attachedTrailer;  // the trailer hitched to this car, if any

    // ---- driving (tunable) ----
    float engineTorque = 320;         // peak engine torque, N m
    float peakTorqueRPM = 4200;       // revolutions of the peak; torque falls to half at min and max RPM
    std::vector<float> gearRatios{3.6f, 2.2f, 1.5f, 1.15f, 0.92f, 0.76f};
    float reverseGearRatio = 3.4f;
    float finalDriveRatio = 3.9f;
    bool manualGearbox = false;       // gears change only through ShiftUp / ShiftDown (see ManualGears)
    float shiftUpRPM = 5800;          // automatic gearbox thresholds
    float shiftDownRPM = 2400;
    float brakeTorque = 4000;         // per wheel at full brake, N m (the anti-lock brakes hold it to the grip)
    float handbrakeTorque = 4000;     // per rear wheel
    float maxSteerAngle = 30;         // degrees at full steering
    float fuelConsumption = 0.01f;    // litres per second at full throttle
    float idleFuelConsumption = 0.001f;  // litres per second while the engine idles
    bool tractionControl = true;      // keeps a driven wheel's motor torque within its tyre's grip
    bool antiLockBrakes = true;       // keeps a wheel's brake torque within its tyre's grip
    float maxReverseSpeed = 30;       // km/h
    float fallRecoveryDepth = 5;      // metres below the last place on the ground that count as fallen
    bool handbrakeInput = false;

    // Headlights: `highBeamHeadlights` light only with the high beam; `count` is the headlight step of
    // the dashboard cycle (0 off, 1 low beam, 2 high beam).
    std::vector<eng::Ref<eng::Light>> highBeamHeadlights;
    bool highBeamHeadlightsOn = false;
    int count = 0;

    // Keys (names as in KeyNames.h).
    std::string engineKey = "i";
    std::string handbrakeKey = "space";
    std::string handbrakeButton = "Handbrake";  // virtual button (the touch-screen controls' handbrake)
    std::string headlightKey = "l";
    std::string gearUpKey = "e";
    std::string gearDownKey = "q";
    std::string detachTrailerKey = "t";

    // Front-left, front-right, rear-left, rear-right; an empty slot gives nullptr.
    std::array<eng::WheelCollider*, 4> wheels() const;

    void StartEngine();
    void KillEngine();
    void KillOrStartEngine();
    void SetCanControl(bool on) { canControl = on; }
    void SetDriveType(int type);  // 0 front, 1 rear, 2 all; other values are ignored
    // Switches the headlights on or off (their lights follow).
    void ToggleHeadlights();
    // The headlight step: off -> low beam -> low and high beam -> off, following `count`.
    void CycleHeadlights();
    void SetHighBeam(bool on);
    // Manual gearbox: one gear up or down (down from first gear selects reverse).
    void ShiftUp();
    void ShiftDown();
    // Detaches the attached trailer through the trailer object's own "DetachTrailer" operation, called by
    // name (the package knows nothing of the game's trailer); false when there is none, or it is gone.
    bool DetachTrailer();

    // Gears change only when told: the car's own manual gearbox, or the package's automatic gears off
    // (VehicleSettings.h).
    bool ManualGears() const;

    // Readings.
    float ForwardWheelSpeed() const;  // km/h from the wheels' rpm and radius
    // km/h of the body over the ground (its own, not its wheels'), negative when it rolls backwards.
    float BodySpeed() const;
    // The most torque the wheel's tyre passes to the road at its present load (its share of the
    // car's weight while it is in the air) before it breaks away, N m.
    static float GripTorque(const eng::WheelCollider& wheel);
    // Engine torque at `rpm` (N m at full throttle).
    float EngineTorqueAt(float rpm) const;
    float GearRatio() const;

    // Places each wheel model on its collider's pose, tilted by its camber. While the car sleeps its
    // wheels stand still: a model aligned at rest is aligned again only when its steering, camber or
    // collider's place on the car changes.
    void AlignWheelModels();

    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    // Remembers where the car last stood on its wheels, and puts it back there once it has fallen
    // below the ground.
    void KeepOnTheGround();

    // The package's driving behaviour preset (VehicleSettings.h) on this car's rear tyres, applied again
    // when the preset changes; returns the preset's factors.
    const DrivingBehavior& ApplyDrivingBehavior();

    eng::GroundPlace ground_;
    int appliedPreset_ = -1;
    std::array<float, 2> rearGrip_{1, 1};  // the rear wheels' own sideways stiffness
    std::array<bool, 2> rearGripTaken_{};
    float lastBrakeInput_ = 0;
    bool parked_ = false;  // nobody drives it: the handbrake holds it
    std::array<float, 4> lastGrip_{};   // each wheel's grip torque at the last step
    std::array<float, 4> gripShare_{1, 1, 1, 1};  // the share of it asked now
    eng::Ref<eng::Rigidbody> body_;  // the body on this object, found on first need
};

}  // namespace pkg

template <>
struct eng::EnumTraits<pkg::WheelDrive> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Front", 0}, {"Rear", 1}, {"All", 2}}; }
};
