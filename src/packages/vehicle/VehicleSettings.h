#pragma once
// Settings of the vehicle package that hold for every car of the running engine: the driving
// behaviour preset, the touch-screen input mode and the global automatic gearbox. Each engine has its
// own (a restart starts on the defaults); the static calls reach the current engine's, or a
// process-wide one while no engine runs.
//
// Driving behaviour presets:
//   0  simulator: the cars drive as their content sets them (grip, steering, traction control);
//   2  drift: the rear tyres hold 60 % of their sideways grip, the steering turns 30 % further for the
//      same input, and traction control is off, so the tail steps out under power.
// Other preset numbers are logged and ignored.
#include "engine/core/Engine.h"

namespace pkg {

// How the touch-screen controls steer: arrow buttons, an on-screen steering wheel, tilting the device
// (its gyroscope) or an on-screen joystick.
enum class MobileInputMode { TouchScreen = 0, SteeringWheel = 1, Gyro = 2, Joystick = 3 };

// What a behaviour preset changes, as factors on each car's own settings.
struct DrivingBehavior {
    float rearSidewaysGrip = 1;  // times the rear wheels' sideways friction stiffness
    float steerScale = 1;        // times the steer angle
    bool tractionControl = true;  // false switches a car's traction control off
};

class VehicleSettings : public eng::EngineSystem {
public:
    static constexpr int kSimulator = 0;
    static constexpr int kDrift = 2;

    static int drivingBehaviorPreset();
    static const DrivingBehavior& drivingBehavior();
    static void setDrivingBehaviorPreset(int preset);

    static MobileInputMode mobileInputMode();
    static void setMobileInputMode(MobileInputMode mode);

    // Off: every car changes gear only when told (ShiftUp / ShiftDown), whatever its own setting.
    static bool automaticGear();
    static void setAutomaticGear(bool on);

    static VehicleSettings& current();

private:
    int preset_ = kSimulator;
    MobileInputMode inputMode_ = MobileInputMode::TouchScreen;
    bool automaticGear_ = true;
};

}  // namespace pkg
