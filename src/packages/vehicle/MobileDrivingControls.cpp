/*
 * Matches the on-screen buttons to whether the player is driving, checked once per update, and
 * passes throttle and gear input on. Visibility is changed only when the driving state or the
 * steering mode differs from what was last applied, so the stored accelerator type is not read
 * every frame. Gear shifts go to the car directly, whereas the throttle goes through a virtual
 * input axis.
 */
#include "packages/vehicle/MobileDrivingControls.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/VehicleSceneManager.h"

namespace pkg {

ENG_REGISTER_COMPONENT(MobileDrivingControls, "MobileDrivingControls")

void MobileDrivingControls::reflect(eng::ComponentBuilder<MobileDrivingControls>& r) {
    r.field("controls", &MobileDrivingControls::controls)
        .field("throttlePedal", &MobileDrivingControls::throttlePedal)
        .field("throttleSlider", &MobileDrivingControls::throttleSlider)
        .field("brake", &MobileDrivingControls::brake)
        .field("left", &MobileDrivingControls::left)
        .field("right", &MobileDrivingControls::right)
        .field("steeringWheel", &MobileDrivingControls::steeringWheel)
        .field("handbrake", &MobileDrivingControls::handbrake)
        .field("boost", &MobileDrivingControls::boost)
        .field("joystick", &MobileDrivingControls::joystick)
        .field("acceleratorKey", &MobileDrivingControls::acceleratorKey)
        .field("throttleAxis", &MobileDrivingControls::throttleAxis);
    r.method("ShowButtons", &MobileDrivingControls::ShowButtons)
        .method("HideButtons", &MobileDrivingControls::HideButtons)
        .method("SetThrottle", &MobileDrivingControls::SetThrottle)
        .method("ShiftUp", &MobileDrivingControls::ShiftUp)
        .method("ShiftDown", &MobileDrivingControls::ShiftDown);
}

namespace {
// Empty handles are ignored, so a scene may leave out controls it doesn't have.
void show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (auto* g = go.get()) g->SetActive(on);
}
}  // namespace

// A vehicle that is active but may not be controlled counts as none, which both hides the buttons
// and blocks the gear shifts.
CarController* MobileDrivingControls::driven() {
    VehicleSceneManager* manager = VehicleSceneManager::Instance();
    CarController* car = manager ? manager->activePlayerVehicle.get() : nullptr;
    return car && car->canControl ? car : nullptr;
}

void MobileDrivingControls::ShowButtons() {
    show(controls, true);
    // A key that was never stored falls back to the pedal.
    switch (eng::prefs().GetInt(acceleratorKey, kPedal)) {
        case kPedal:
            show(throttlePedal, true);
            show(throttleSlider, false);
            break;
        case kSlider:
            show(throttlePedal, false);
            show(throttleSlider, true);
            break;
        default: break;
    }
    show(brake, true);
    show(handbrake, true);
    show(boost, true);
    // Read once, so the buttons shown and the mode remembered for Update's comparison can't
    // disagree.
    const MobileInputMode mode = VehicleSettings::mobileInputMode();
    // Each steering control is switched on or off explicitly, which clears the previous mode's
    // set. Gyro matches none of these tests, so all four objects are hidden.
    show(left, mode == MobileInputMode::TouchScreen);
    show(right, mode == MobileInputMode::TouchScreen);
    show(steeringWheel, mode == MobileInputMode::SteeringWheel);
    show(joystick, mode == MobileInputMode::Joystick);
    shown_ = true;
    shownMode_ = mode;
}

void MobileDrivingControls::HideButtons() {
    // Hiding the group leaves each button's own active flag alone; ShowButtons sets the steering
    // ones again on the next showing.
    show(controls, false);
    shown_ = false;
}

void MobileDrivingControls::SetThrottle(float value) {
    // The axis only receives 0 to 1, so 1.3 is written as 1 and -0.5 as 0. An empty axis name
    // turns the slider's output off.
    if (!throttleAxis.empty()) eng::Input::SetVirtualAxis(throttleAxis, eng::clamp01(value));
}

void MobileDrivingControls::ShiftUp() {
    if (CarController* car = driven()) car->ShiftUp();
}

void MobileDrivingControls::ShiftDown() {
    if (CarController* car = driven()) car->ShiftDown();
}

void MobileDrivingControls::Update() {
    const bool driving = driven() != nullptr;
    // An empty shown_ is unequal to both true and false, so the first update always applies one of
    // the two states, whatever the scene had active.
    if (driving && (shown_ != true || shownMode_ != VehicleSettings::mobileInputMode())) ShowButtons();
    else if (!driving && shown_ != false) HideButtons();
}

}  // namespace pkg
