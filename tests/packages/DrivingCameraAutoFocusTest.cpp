// The driving camera's auto-focus: framing a trailer and its car, then its own car again.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "packages/vehicle/DrivingCamera.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

// A camera following a car at the origin (facing +Z) and a trailer 5 m behind it.
struct DrivingCameraAutoFocusTest : ::testing::Test {
    eng::Engine engine;
    eng::GameObject* car = nullptr;
    eng::GameObject* trailer = nullptr;
    pkg::DrivingCamera* cam = nullptr;

    DrivingCameraAutoFocusTest() {
        eng::log::setEcho(false);
        car = engine.createObject("Car");
        trailer = engine.createObject("Trailer");
        trailer->transform().setPosition({0, 0, -5});
        cam = engine.createObject("Camera")->AddComponent<pkg::DrivingCamera>();
        cam->SetTarget(car);
        engine.step(1.0f / 60);
    }
    void run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) engine.step(1.0f / 60);
    }
    float eyeZ() const { return cam->transform().position().z; }
};

TEST_F(DrivingCameraAutoFocusTest, TwoTargetsPushTheViewBackUntilBothFitThenItReturns) {
    const float base = cam->thirdPersonDistance;
    EXPECT_FLOAT_EQ(cam->currentDistance(), base);

    cam->AutoFocus(&trailer->transform(), &car->transform());
    EXPECT_TRUE(cam->framingTwo());
    run(cam->autoFocusDuration * 0.5f);
    EXPECT_GT(cam->currentDistance(), base);  // eases out, not a jump
    EXPECT_LT(cam->currentDistance(), base + 5 + cam->autoFocusMargin);
    run(cam->autoFocusDuration);
    EXPECT_NEAR(cam->currentDistance(), base + 5 + cam->autoFocusMargin, 1e-3);
    // Centred between the two, behind the trailer, looking forward.
    EXPECT_NEAR(eyeZ(), -2.5f - cam->currentDistance(), 1e-3);
    EXPECT_LT(eyeZ(), trailer->transform().position().z);
    EXPECT_GT(cam->transform().forward().z, 0.9f);

    // The trailer moves away: the distance keeps fitting both once settled.
    trailer->transform().setPosition({0, 0, -9});
    run(0.1f);
    EXPECT_NEAR(cam->currentDistance(), base + 9 + cam->autoFocusMargin, 1e-3);

    // Started without targets (detaching): back to its own car.
    cam->AutoFocus(nullptr, nullptr);
    EXPECT_FALSE(cam->framingTwo());
    run(cam->autoFocusDuration + 0.1f);
    EXPECT_NEAR(cam->currentDistance(), base, 1e-3);
    EXPECT_NEAR(eyeZ(), -base, 1e-3);
}

TEST_F(DrivingCameraAutoFocusTest, OneMissingOrDestroyedTargetFramesTheOwnCar) {
    cam->AutoFocus(&trailer->transform(), nullptr);  // half a pair is no pair
    EXPECT_FALSE(cam->framingTwo());
    run(cam->autoFocusDuration + 0.1f);
    EXPECT_NEAR(cam->currentDistance(), cam->thirdPersonDistance, 1e-3);

    cam->AutoFocus(&trailer->transform(), &car->transform());
    run(cam->autoFocusDuration * 0.5f);
    eng::Destroy(trailer);
    run(cam->autoFocusDuration + 0.1f);
    EXPECT_FALSE(cam->framingTwo());
    EXPECT_NEAR(cam->currentDistance(), cam->thirdPersonDistance, 1e-3);
}

TEST_F(DrivingCameraAutoFocusTest, ZeroDurationSettlesOnTheNextFrameAndBadNumbersAreSafe) {
    cam->autoFocusDuration = 0;
    cam->autoFocusMargin = -3;  // no negative margin: never closer than the usual view
    cam->AutoFocus(&trailer->transform(), &car->transform());
    run(2.0f / 60);
    EXPECT_NEAR(cam->currentDistance(), cam->thirdPersonDistance + 5, 1e-3);
}

}  // namespace
