// The hold button and the look field, fed pointer events and fingers as the interface would.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "workshop_ui/FixedButton.h"
#include "workshop_ui/FixedTouchField.h"

#include "PointerAt.h"

#include <gtest/gtest.h>

using eng::Vec2;

namespace {

struct Toque : ::testing::Test {
    eng::Engine engine;
    FixedTouchField* campo = nullptr;
    Toque() {
        eng::log::setEcho(false);
        campo = engine.createObject("eventCF")->AddComponent<FixedTouchField>();
    }
    void frame() { engine.step(1.0f / 60); }
};

}  // namespace

TEST_F(Toque, TheButtonIsPressedFromDownToTheFirstUp) {
    auto* b = engine.createObject("bntPulo")->AddComponent<FixedButton>();
    EXPECT_FALSE(b->Pressed);
    b->OnPointerDown(pointerAt(0, {1, 1}));
    b->OnPointerDown(pointerAt(1, {2, 2}));
    EXPECT_TRUE(b->Pressed);
    b->OnPointerUp(pointerAt(1, {2, 2}));
    EXPECT_FALSE(b->Pressed);  // pointers are not counted
}

TEST_F(Toque, WithTheMouseTheFieldReportsEachFramesMovementFromThePress) {
    eng::Input::setPointer({100, 100});
    frame();
    campo->OnPointerDown(pointerAt(-1, {90, 100}));
    frame();
    EXPECT_EQ(campo->TouchDist, Vec2(10, 0));  // since the press, not since the last frame
    frame();
    EXPECT_EQ(campo->TouchDist, Vec2(0, 0));  // held still
    eng::Input::setPointer({130, 80});
    frame();
    EXPECT_EQ(campo->TouchDist, Vec2(30, -20));
    campo->OnPointerUp(pointerAt(-1, {130, 80}));
    eng::Input::setPointer({200, 80});
    frame();
    EXPECT_EQ(campo->TouchDist, Vec2(0, 0));
}

TEST_F(Toque, TheFieldFollowsItsOwnFingerWhenAnotherLiftsAndReadsNothingOnceItIsGone) {
    eng::Input::setPointer({900, 900});
    eng::Input::setTouches({{3, {50, 50}}, {7, {400, 300}}});
    frame();
    campo->OnPointerDown(pointerAt(7, {400, 300}));
    eng::Input::setTouches({{7, {410, 300}}});  // finger 3 lifts: finger 7 is now first in the list
    frame();
    EXPECT_EQ(campo->TouchDist, Vec2(10, 0));
    eng::Input::setTouches({});  // finger 7 lifts without an up reaching the field
    frame();
    frame();
    EXPECT_EQ(campo->TouchDist, Vec2(0, 0));  // no jump to the mouse far away
}
