#pragma once
// The touch-screen driving controls: the throttle (a pedal button or a slider), the brake, the
// handbrake, the boost, and the steering set of the package's input mode (VehicleSettings.h): arrow
// buttons (`left`, `right`), the on-screen steering wheel, nothing for tilting, or the joystick.
//
// They show while the player drives (the scene manager has an active player vehicle that may be
// controlled) and hide otherwise, the whole `controls` group at once. Each time they show their
// buttons, and again when the input mode changes while they show, they read the stored accelerator
// type (`acceleratorKey`): 0 shows the pedal and hides the slider, 1 the reverse, any other value
// changes neither. Every reference may be empty.
//
// The throttle slider's value-changed list calls SetThrottle; the gear buttons call ShiftUp and
// ShiftDown on the active player vehicle.
#include "engine/core/Component.h"
#include "packages/vehicle/VehicleSettings.h"

#include <optional>
#include <string>

namespace pkg {

class CarController;

class MobileDrivingControls : public eng::Component {
    ENG_COMPONENT(MobileDrivingControls, eng::Component)

    eng::Ref<eng::GameObject> controls;  // the group shown while driving
    eng::Ref<eng::GameObject> throttlePedal, throttleSlider, brake, left, right, steeringWheel, handbrake, boost, joystick;
    std::string acceleratorKey = "TipoAcelerador";
    std::string throttleAxis = "Vertical";

    static constexpr int kPedal = 0;
    static constexpr int kSlider = 1;

    void ShowButtons();
    void HideButtons();
    void SetThrottle(float value);
    void ShiftUp();
    void ShiftDown();

    void Update() override;

private:
    static CarController* driven();
    std::optional<bool> shown_;  // empty until first shown or hidden
    MobileInputMode shownMode_ = MobileInputMode::TouchScreen;
};

}  // namespace pkg
