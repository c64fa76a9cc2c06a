#pragma once
// The drivable car of the vehicle package: driving state (engine, revolutions, speed, gear, fuel, pedal
// and steering inputs), the drive type, the four wheels and the headlights. It sits on the car's root
// object next to its rigid body; the wheels are WheelColliders on child objects.
//
// Every enabled car controller is registered with the vehicle scene manager (VehicleSceneManager.h):
// enabling registers it at the end of the list, disabling takes it out.
//
// Customisation (suspension, camber, headlight colour) goes through CarCustomization.h.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"

#include <array>
#include <vector>

namespace pkg {

enum class WheelDrive { Front, Rear, All };

// One wheel slot of the car: its collider and the camber the wheel is mounted at (degrees; negative
// tilts the top of the wheel inwards).
struct CarWheel {
    eng::Ref<eng::WheelCollider> wheelCollider;
    float camber = 0;
    static void reflect(eng::RecordBuilder<CarWheel>& r);
};

class CarController : public eng::Component {
    ENG_COMPONENT(CarController, eng::Component)

    bool canControl = true;       // driving input is read only while set
    bool engineRunning = true;
    float speed = 0;              // km/h, positive forwards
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

    // Front-left, front-right, rear-left, rear-right; an empty slot gives nullptr.
    std::array<eng::WheelCollider*, 4> wheels() const;

    void StartEngine();
    void KillEngine();
    void KillOrStartEngine();
    void SetCanControl(bool on) { canControl = on; }
    void SetDriveType(int type);  // 0 front, 1 rear, 2 all; other values are ignored
    // Switches the headlights on or off (their lights follow).
    void ToggleHeadlights();

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;
};

}  // namespace pkg

template <>
struct eng::EnumTraits<pkg::WheelDrive> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Front", 0}, {"Rear", 1}, {"All", 2}}; }
};
