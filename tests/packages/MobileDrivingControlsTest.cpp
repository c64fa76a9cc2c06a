// The touch-screen driving controls: shown only while the player drives, the throttle pedal or slider
// by the stored accelerator type, the steering set by the input mode, and the pedal buttons feeding
// the driving axes.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerActions.h"
#include "packages/touch_controls/TouchAxisButton.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/MobileDrivingControls.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "packages/vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using pkg::MobileInputMode;

// Exercises the controls component against a small object tree: a root carrying the component, a
// group under it and eight parts under the group. Visibility and steering follow the registered
// car, its canControl flag and the input mode once frame() has run, while ShowButtons and
// SetThrottle are called directly and take effect without a frame. Preferences and input axes are
// global, so the fixture installs an in-memory store when it is built, then releases the axes and
// removes the store when it goes.
struct MobileDrivingControlsTest : ::testing::Test {
    // Declared before engine because members are destroyed in reverse order: the store is still
    // alive while the engine and its components are torn down.
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    pkg::VehicleSceneManager* manager = nullptr;
    pkg::CarController* car = nullptr;
    pkg::MobileDrivingControls* controls = nullptr;
    eng::GameObject *group = nullptr, *pedal = nullptr, *slider = nullptr, *brake = nullptr, *left = nullptr, *right = nullptr,
                    *wheel = nullptr, *stick = nullptr, *handbrake = nullptr;

    MobileDrivingControlsTest() {
        eng::log::setEcho(false);
        // Done before any component is added, so none is created while another store is current.
        eng::setCurrentPrefs(store.get());
        manager = engine.createObject("Manager")->AddComponent<pkg::VehicleSceneManager>();
        car = engine.createObject("Car")->AddComponent<pkg::CarController>();
        eng::GameObject* root = engine.createObject("Controls");
        controls = root->AddComponent<pkg::MobileDrivingControls>();
        // The component sits on the root, not on this group, so the object that does the showing
        // and hiding is not the one being switched off.
        group = engine.createObject("Group");
        group->transform().SetParent(&root->transform(), false);
        auto part = [&](const char* name) {
            eng::GameObject* go = engine.createObject(name);
            go->transform().SetParent(&group->transform(), false);
            return go;
        };
        pedal = part("Pedal"), slider = part("Slider"), brake = part("Brake"), left = part("Left"), right = part("Right");
        wheel = part("Wheel"), stick = part("Joystick"), handbrake = part("Handbrake");
        controls->controls = group;
        controls->throttlePedal = pedal, controls->throttleSlider = slider, controls->brake = brake;
        controls->left = left, controls->right = right, controls->steeringWheel = wheel, controls->joystick = stick;
        controls->handbrake = handbrake;
    }
    ~MobileDrivingControlsTest() override {
        // Axes are reached through static calls, so a value still held, such as the 0.25 throttle
        // the last test ends on, would otherwise outlive the fixture.
        eng::Input::releaseAll();
        // The store is freed once this body ends and the members go, so the global pointer has to
        // be cleared first.
        eng::setCurrentPrefs(nullptr);
    }
    void frame() { engine.step(1.0f / 60); }
};

TEST_F(MobileDrivingControlsTest, HiddenOnFootShownWhileTheCarIsDrivenHiddenAgainWhenItMayNotBe) {
    frame();
    EXPECT_FALSE(group->activeSelf());
    manager->RegisterPlayer(car);
    frame();
    EXPECT_TRUE(group->activeSelf());
    // The car stays registered here; losing control of it is enough to hide the group.
    car->canControl = false;
    frame();
    EXPECT_FALSE(group->activeSelf());
}

TEST_F(MobileDrivingControlsTest, TheStoredAcceleratorPicksPedalOrSliderAndOtherValuesChangeNeither) {
    struct Case {
        int stored;
        bool pedalBefore, sliderBefore, pedal, slider;
    };
    // Cases 0 and 1 start from the opposite state, so a call that did nothing would fail. 7 starts
    // with the pedal shown and -1 with the slider, so falling back to either one for unknown
    // values would fail one of them.
    for (Case c : {Case{0, false, true, true, false}, Case{1, true, false, false, true}, Case{7, true, false, true, false},
                   Case{-1, false, true, false, true}}) {
        SCOPED_TRACE(c.stored);
        store->SetInt(controls->acceleratorKey, c.stored);
        pedal->SetActive(c.pedalBefore);
        slider->SetActive(c.sliderBefore);
        // No car is registered and no frame is stepped, so the result comes from this call alone.
        controls->ShowButtons();
        EXPECT_EQ(pedal->activeSelf(), c.pedal);
        EXPECT_EQ(slider->activeSelf(), c.slider);
        EXPECT_TRUE(brake->activeSelf());
        EXPECT_TRUE(handbrake->activeSelf());
    }
}

TEST_F(MobileDrivingControlsTest, EachInputModeShowsItsSteeringSetAndAChangeWhileDrivingFollows) {
    manager->RegisterPlayer(car);
    struct Case {
        MobileInputMode mode;
        bool arrows, wheel, stick;
    };
    // Each row expects a different set from the row before, so a set left over from the previous
    // mode fails. Gyro shows no steering part at all.
    for (Case c : {Case{MobileInputMode::TouchScreen, true, false, false}, Case{MobileInputMode::SteeringWheel, false, true, false},
                   Case{MobileInputMode::Gyro, false, false, false}, Case{MobileInputMode::Joystick, false, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        pkg::VehicleSettings::setMobileInputMode(c.mode);
        frame();
        EXPECT_EQ(left->activeSelf(), c.arrows);
        EXPECT_EQ(right->activeSelf(), c.arrows);
        EXPECT_EQ(wheel->activeSelf(), c.wheel);
        EXPECT_EQ(stick->activeSelf(), c.stick);
    }
}

TEST_F(MobileDrivingControlsTest, PedalButtonsHoldTheirAxisWhilePressedAndTheSliderSetsTheThrottle) {
    auto* gas = pedal->AddComponent<pkg::TouchAxisButton>();
    gas->axisName = "Vertical";
    gas->value = 1;
    gas->OnPointerDown({});
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 1);
    gas->OnPointerUp({});
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 0);
    // Pressed again so that the axis is held when the pedal is hidden; no pointer-up follows.
    gas->OnPointerDown({});
    pedal->SetActive(false);  // hidden while pressed: let go
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 0);
    // The pedal has let go by now, so the axis shows what SetThrottle wrote: 1.7 is cut to 1, and
    // 0.25 passes unchanged.
    controls->SetThrottle(1.7f);
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 1);
    controls->SetThrottle(0.25f);
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Vertical"), 0.25f);
}

}  // namespace
