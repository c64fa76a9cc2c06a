// The dashboard's headlight button on the active player vehicle: every combination of low beam, high
// beam and headlight step, and presses with no active vehicle.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/PointerActions.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/HeadlightButton.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "engine/render/Light.h"

#include <gtest/gtest.h>

namespace {

// Builds a fresh scene for each test: a scene manager, a car carrying two lights, and an object
// holding the button component. Presses go in through eng::ui::tap, and results are read back from
// the car's flags, step count and lights. The button is given no reference to the car;
// RegisterPlayer on the manager is what links them, so a test must call it before expecting a
// press to act. SetUp leaves the car unregistered so that one test can press without it.
struct HeadlightButtonTest : ::testing::Test {
    eng::Engine engine;
    pkg::CarController* car = nullptr;
    pkg::VehicleSceneManager* manager = nullptr;
    eng::GameObject* button = nullptr;

    void SetUp() override {
        eng::log::setEcho(false);
        manager = engine.createObject("Manager")->AddComponent<pkg::VehicleSceneManager>();
        eng::GameObject* carObject = engine.createObject("Car");
        car = carObject->AddComponent<pkg::CarController>();
        car->headlights = {carObject->AddComponent<eng::Light>()};
        car->highBeamHeadlights = {carObject->AddComponent<eng::Light>()};
        button = engine.createObject("HeadlightButton");
        button->AddComponent<pkg::HeadlightButton>();
    }
};

TEST_F(HeadlightButtonTest, EachStateOfLowHighAndStepGoesToItsNextOrStays) {
    struct State {
        bool low, high;
        int count;
    };
    manager->RegisterPlayer(car);
    // 2 x 2 x 3 gives twelve combinations on one car. All three fields are rewritten before each
    // press, so no case depends on the one before it.
    for (bool low : {false, true})
        for (bool high : {false, true})
            for (int count : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << "low " << low << " high " << high << " count " << count);
                car->lowBeamHeadlightsOn = low;
                car->highBeamHeadlightsOn = high;
                car->count = count;
                State want{low, high, count};  // any other combination: nothing changes
                // Only three combinations move, in a ring: (off, off, 0), (on, off, 1), (on, on,
                // 2) and back. Low on, high off with count 2 matches no branch, so want keeps the
                // input.
                if (!low && !high && count == 0) want = {true, false, 1};
                else if (low && !high && count == 1) want = {true, true, 2};
                else if (low && high && count == 2) want = {false, false, 0};
                // The tap must report true even for the nine combinations that stay as they are.
                ASSERT_TRUE(eng::ui::tap(*button));
                EXPECT_EQ(car->lowBeamHeadlightsOn, want.low);
                EXPECT_EQ(car->highBeamHeadlightsOn, want.high);
                EXPECT_EQ(car->count, want.count);
            }
}

TEST_F(HeadlightButtonTest, ThreePressesFromDarkGiveLowThenLowAndHighThenOffOnTheLights) {
    manager->RegisterPlayer(car);
    struct Step {
        bool low, high;
    };
    // The car is not reset between presses, so each step starts from the last one's result. No
    // frame is stepped either, so the press itself has to switch the lights.
    for (Step want : {Step{true, false}, Step{true, true}, Step{false, false}}) {
        ASSERT_TRUE(eng::ui::tap(*button));
        EXPECT_EQ(car->headlights[0]->enabled(), want.low);
        EXPECT_EQ(car->highBeamHeadlights[0]->enabled(), want.high);
    }
}

TEST_F(HeadlightButtonTest, WithoutAnActivePlayerVehicleAPressChangesNothing) {
    ASSERT_TRUE(eng::ui::tap(*button));
    EXPECT_FALSE(car->lowBeamHeadlightsOn);
    EXPECT_EQ(car->count, 0);
    manager->RegisterPlayer(car);
    // From here on car must not be read; the last check is only that the tap still reports true.
    eng::Destroy(&car->gameObject());
    ASSERT_TRUE(eng::ui::tap(*button));  // the vehicle is gone: the handle reads empty
}

}  // namespace
