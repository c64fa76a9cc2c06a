/*
 * Builds small cars from JSON and checks three things through the vehicle package's own calls:
 * which cars the static registry lists, how customisation reaches wheels and headlights, and how
 * the driving camera follows a car. The fixture gives each test its own engine, and cars are
 * spawned into it. The registry and customisation tests run no engine step, so they require those
 * effects to show as soon as the call returns; the camera test steps the engine because the
 * camera's position and lens are read after a frame.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

using eng::json;
using pkg::CarController;
using pkg::VehicleSceneManager;

namespace {

// A car with four wheel colliders and two headlights.
json car(const std::string& name) {
    // The wheel names double as the references written in the CarController fields below, so the
    // two lists must agree.
    json wheels = json::array();
    for (const char* w : {"FL", "FR", "RL", "RR"})
        wheels.push_back({{"name", w}, {"components", {{{"type", "WheelCollider"}}}}});
    // Both headlights sit on the one child Farol, which has two Light components: the plain name
    // refers to one and the entry with index 1 to the other.
    return {{"name", name},
            {"components",
             {{{"type", "Rigidbody"}},
              {{"type", "CarController"},
               {"fields",
                {{"frontLeftWheel", {{"wheelCollider", "FL"}}},
                 {"frontRightWheel", {{"wheelCollider", "FR"}}},
                 {"rearLeftWheel", {{"wheelCollider", "RL"}}},
                 {"rearRightWheel", {{"wheelCollider", "RR"}}},
                 {"headlights", {"Farol", {{"path", "Farol"}, {"index", 1}}}}}}}}},
            {"children",
             {wheels[0], wheels[1], wheels[2], wheels[3],
              {{"name", "Farol"}, {"components", {{{"type", "Light"}}, {{"type", "Light"}}}}}}}};
}

struct VehiclePackageTest : ::testing::Test {
    eng::Engine engine;
    VehiclePackageTest() { eng::log::setEcho(false); }
    static CarController* spawn(const std::string& name) { return eng::InstantiateJson(car(name))->GetComponent<CarController>(); }
};

TEST_F(VehiclePackageTest, RegisteredVehiclesAreTheEnabledOnesInRegistrationOrder) {
    CarController* a = spawn("A");
    CarController* b = spawn("B");
    CarController* c = spawn("C");
    using List = std::vector<CarController*>;
    // The cars are listed straight after spawning, with no frame run in between.
    EXPECT_EQ(VehicleSceneManager::AllVehicles(), (List{a, b, c}));

    b->setEnabled(false);
    EXPECT_EQ(VehicleSceneManager::AllVehicles(), (List{a, c}));
    b->setEnabled(true);  // enabling again registers it at the end
    EXPECT_EQ(VehicleSceneManager::AllVehicles(), (List{a, c, b}));

    // Deactivating the object must take its car off the list just as disabling the component does.
    c->gameObject().SetActive(false);
    EXPECT_EQ(VehicleSceneManager::AllVehicles(), (List{a, b}));
    // No step follows Destroy, so the car has to leave the list at once.
    eng::Destroy(&a->gameObject());
    EXPECT_EQ(VehicleSceneManager::AllVehicles(), (List{b}));
}

TEST_F(VehiclePackageTest, CustomisationReachesTheWheelsOfOneAxleAndTheHeadlights) {
    CarController* car = spawn("A");
    auto w = car->wheels();
    // Stops the test here if a wheel reference did not resolve, since the lines below dereference
    // all four.
    for (auto* wheel : w) ASSERT_NE(wheel, nullptr);

    // Different values for the two axles show a mix-up: indices 0 and 1 are the front wheels, 2
    // and 3 the rear.
    pkg::CarCustomization::SetFrontSuspensionsDistances(*car, 0.15f);
    pkg::CarCustomization::SetRearSuspensionsDistances(*car, 0.25f);
    EXPECT_FLOAT_EQ(w[0]->suspensionDistance(), 0.15f);
    EXPECT_FLOAT_EQ(w[1]->suspensionDistance(), 0.15f);
    EXPECT_FLOAT_EQ(w[2]->suspensionDistance(), 0.25f);
    EXPECT_FLOAT_EQ(w[3]->suspensionDistance(), 0.25f);
    // A negative distance is held at zero, whereas the negative camber below is kept as given.
    pkg::CarCustomization::SetRearSuspensionsDistances(*car, -1.0f);
    EXPECT_FLOAT_EQ(w[2]->suspensionDistance(), 0.0f);

    pkg::CarCustomization::SetFrontCambers(*car, -4.0f);
    EXPECT_FLOAT_EQ(car->frontLeftWheel.camber, -4.0f);
    EXPECT_FLOAT_EQ(car->frontRightWheel.camber, -4.0f);
    EXPECT_FLOAT_EQ(car->rearLeftWheel.camber, 0.0f);
    pkg::CarCustomization::SetRearCambers(*car, 2.0f);
    EXPECT_FLOAT_EQ(car->rearRightWheel.camber, 2.0f);
    EXPECT_FLOAT_EQ(car->frontLeftWheel.camber, -4.0f);

    const eng::Color blue{0, 0, 1, 1};
    pkg::CarCustomization::SetHeadlightsColor(*car, blue);
    EXPECT_EQ(car->headlightColor, blue);
    // Two entries prove that the reference by name and the one by index both resolved.
    ASSERT_EQ(car->headlights.size(), 2u);
    for (auto& light : car->headlights) EXPECT_EQ(light->color, blue);
}

TEST_F(VehiclePackageTest, DrivingCameraFollowsItsTargetAndBecomesThePlayersCamera) {
    // The manager exists before SetTarget, which is expected to make this camera the manager's
    // active one.
    eng::GameObject* managerObject = engine.createObject("Manager");
    auto* manager = managerObject->AddComponent<VehicleSceneManager>();
    eng::GameObject* camObject = engine.createObject("Camera");
    camObject->setTag("MainCamera");
    auto* lens = camObject->AddComponent<eng::Camera>();
    auto* cam = camObject->AddComponent<pkg::DrivingCamera>();
    CarController* car = spawn("A");
    car->transform().setPosition({10, 0, 5});

    cam->SetTarget(&car->gameObject());
    EXPECT_EQ(cam->targetController.get(), car);
    EXPECT_EQ(manager->activePlayerCamera.get(), cam);
    EXPECT_EQ(manager->activeMainCamera(), lens);

    // A single frame must bring the camera to its full offset: with the car at z 5, the eye is at
    // 5 minus thirdPersonDistance.
    engine.step(1.0f / 60);
    // Behind the car (it faces +Z), above it, looking at it.
    const eng::Vec3 eye = camObject->transform().position();
    EXPECT_NEAR(eye.x, 10, 1e-4);
    EXPECT_NEAR(eye.z, 5 - cam->thirdPersonDistance, 1e-4);
    EXPECT_NEAR(eye.y, cam->thirdPersonHeight, 1e-4);
    EXPECT_GT(camObject->transform().forward().z, 0.9f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, cam->thirdPersonFieldOfView);

    cam->SetCameraMode(1);
    engine.step(1.0f / 60);
    EXPECT_FLOAT_EQ(lens->fieldOfView, cam->inCarFieldOfView);
    cam->SetCameraMode(9);  // ignored
    EXPECT_EQ(cam->cameraMode, pkg::CameraMode::InCar);
    // Starting from InCar, five changes must lead back to ThirdPerson, so the modes form a cycle.
    for (int i = 0; i < 5; ++i) cam->ChangeCamera();
    EXPECT_EQ(cam->cameraMode, pkg::CameraMode::ThirdPerson);

    cam->RemoveTarget();
    EXPECT_FALSE(cam->targetController);
}

}  // namespace
