// The car controller driving a four-wheeled body on the physics wheels: throttle, brakes, steering,
// gearbox, drive type, fuel, maximum speed, headlights and the trailer's detach input.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/DrivingCamera.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "packages/vehicle/VehicleSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using pkg::CarController;
using pkg::WheelDrive;

namespace {

// Ground whose top is at y = 0 and a 1000 kg car with wheels of radius 0.35 at its corners.
struct CarDrivingTest : ::testing::Test {
    eng::Engine engine;
    eng::Rigidbody* body = nullptr;
    CarController* car = nullptr;

    CarDrivingTest() {
        eng::log::setEcho(false);
        eng::GameObject* ground = engine.createObject("Ground");
        ground->transform().setLocalPosition(eng::Vec3(0, -0.5f, 0));
        ground->AddComponent<eng::BoxCollider>()->setSize(eng::Vec3(600, 1, 600));

        eng::GameObject* go = engine.createObject("Car");
        go->transform().setLocalPosition(eng::Vec3(0, 0.6f, 0));
        go->AddComponent<eng::BoxCollider>()->setSize(eng::Vec3(2, 0.5f, 4));
        body = go->AddComponent<eng::Rigidbody>();
        body->setMass(1000);
        car = go->AddComponent<CarController>();
        const eng::Vec3 corners[4] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
        pkg::CarWheel* slots[4] = {&car->frontLeftWheel, &car->frontRightWheel, &car->rearLeftWheel, &car->rearRightWheel};
        for (int i = 0; i < 4; ++i) {
            eng::GameObject* w = engine.createObject("Wheel" + std::to_string(i));
            w->transform().SetParent(&go->transform(), false);
            w->transform().setLocalPosition(corners[i]);
            auto* wc = w->AddComponent<eng::WheelCollider>();
            wc->setRadius(0.35f);
            slots[i]->wheelCollider = wc;
        }
        seconds(1);  // settle on the suspension
    }
    ~CarDrivingTest() override { eng::Input::releaseAll(); }

    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / 0.02f)); i < n; ++i) engine.step(0.02f);
    }
    float bodyKmh() const { return glm::dot(body->velocity(), body->transform().forward()) * 3.6f; }
};

TEST_F(CarDrivingTest, ThrottleAcceleratesAndUsesFuelBrakeStopsHoldingItReverses) {
    const float fuelBefore = car->fuelTank;
    auto* camera = engine.createObject("Camera")->AddComponent<pkg::DrivingCamera>();
    camera->SetTarget(&car->gameObject());
    eng::Input::setAxis("Vertical", 1);
    seconds(5);
    // The driving camera came along, behind the car.
    const eng::Vec3 behind = car->transform().InverseTransformPoint(camera->transform().position());
    EXPECT_NEAR(behind.z, -camera->thirdPersonDistance, 0.5f);
    EXPECT_GT(car->transform().position().z, 10.0f);
    EXPECT_GT(bodyKmh(), 20.0f);
    EXPECT_NEAR(car->speed, bodyKmh(), 1.0f);  // read off the body
    EXPECT_GT(car->engineRPM, car->minEngineRPM);
    EXPECT_GT(car->currentGear, 0);  // the automatic gearbox shifted up
    EXPECT_LT(car->fuelTank, fuelBefore);

    eng::Input::setAxis("Vertical", -1);
    float t = 0;
    while (bodyKmh() > 0.5f && t < 6) {
        seconds(0.1f);
        t += 0.1f;
        // Wheels locked by the brake read 0 km/h: that is no standstill, so no reverse yet.
        if (bodyKmh() > 1.5f) {
            ASSERT_FALSE(car->reversing) << "reverse selected at " << bodyKmh() << " km/h";
        }
    }
    EXPECT_LT(t, 6.0f) << "the brakes did not stop the car";
    EXPECT_FALSE(car->reversing && bodyKmh() > 0.5f);
    seconds(3);  // still holding: the automatic gearbox selects reverse
    EXPECT_TRUE(car->reversing);
    EXPECT_LT(bodyKmh(), -3.0f);
}

TEST_F(CarDrivingTest, SteeringTurnsTheCar) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        body->transform().setPositionAndRotation(eng::Vec3(0, 0.5f, 0), eng::Quat(1, 0, 0, 0));
        body->setVelocity(eng::Vec3(0));
        body->setAngularVelocity(eng::Vec3(0));
        eng::Input::setAxis("Vertical", 0.6f);
        eng::Input::setAxis("Horizontal", steer);
        seconds(2);
        EXPECT_NEAR(car->frontLeftWheel.wheelCollider->steerAngle(), steer * car->maxSteerAngle, 1e-3f);
        EXPECT_EQ(car->rearLeftWheel.wheelCollider->steerAngle(), 0.0f);
        const eng::Vec3 f = body->transform().forward();
        float yaw = std::atan2(f.x, f.z) * 57.29578f;
        if (steer > 0) EXPECT_GT(yaw, 30.0f);
        else EXPECT_LT(yaw, -30.0f);
    }
}

// The visible wheels ride on their colliders: where the suspension holds the wheel, turned by the
// steering, leaning by the camber the customisation set (a left model is turned round to face out).
TEST_F(CarDrivingTest, WheelModelsFollowTheirCollidersWithSteerAndCamber) {
    pkg::CarWheel* slots[4] = {&car->frontLeftWheel, &car->frontRightWheel, &car->rearLeftWheel, &car->rearRightWheel};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* m = engine.createObject("Model" + std::to_string(i));
        m->transform().SetParent(&car->transform(), false);
        m->transform().setLocalPosition(slots[i]->wheelCollider->transform().localPosition() - eng::Vec3(0, 0.2f, 0));
        if (i % 2 == 0) m->transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), eng::Vec3(0, 1, 0)));
        slots[i]->wheelModel = &m->transform();
    }
    pkg::CarCustomization::SetFrontCambers(*car, -4);
    pkg::CarCustomization::SetRearCambers(*car, 2);
    eng::Input::setAxis("Vertical", 0.6f);
    eng::Input::setAxis("Horizontal", 0.5f);
    seconds(1.5f);
    const eng::Quat toCar = glm::inverse(body->transform().rotation());
    const float steer = glm::radians(0.5f * car->maxSteerAngle);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        eng::WheelCollider* w = slots[i]->wheelCollider.get();
        eng::Transform* m = slots[i]->wheelModel.get();
        eng::Vec3 pos;
        eng::Quat rot;
        w->GetWorldPose(pos, rot);
        EXPECT_LT(glm::length(m->position() - pos), 1e-4f);
        // The axle's outer end: raised by a negative camber, swung by the steering on the front wheels.
        const eng::Vec3 outward = toCar * (m->rotation() * eng::Vec3(1, 0, 0));
        EXPECT_NEAR(outward.y, std::sin(glm::radians(-slots[i]->camber)), 0.01f);
        EXPECT_NEAR(outward.x, i % 2 == 0 ? -std::cos(i < 2 ? steer : 0.0f) : std::cos(i < 2 ? steer : 0.0f), 0.01f);
        EXPECT_NEAR(outward.z * (i % 2 == 0 ? 1.0f : -1.0f), std::sin(i < 2 ? steer : 0.0f), 0.01f);
    }
    // Spinning with the road: the wheel's own x axis stays the axle while the rest turns.
    const eng::Quat before = slots[2]->wheelModel->rotation();
    seconds(0.1f);
    EXPECT_LT(std::fabs(glm::dot(before, slots[2]->wheelModel->rotation())), 0.9999f) << "the rear wheel does not spin";
}

// A parked car sleeps and its wheel models are not placed again every frame, but a camber or steering
// change made while it sleeps still shows at once.
TEST_F(CarDrivingTest, ASleepingCarsWheelModelsStillFollowCamberAndSteering) {
    pkg::CarWheel* slots[4] = {&car->frontLeftWheel, &car->frontRightWheel, &car->rearLeftWheel, &car->rearRightWheel};
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* m = engine.createObject("Model" + std::to_string(i));
        m->transform().SetParent(&car->transform(), false);
        slots[i]->wheelModel = &m->transform();
    }
    seconds(6);
    ASSERT_TRUE(body->IsSleeping());
    // The front-left model's axle in the car's frame.
    auto axle = [&] { return glm::inverse(body->transform().rotation()) * (slots[0]->wheelModel->rotation() * eng::Vec3(1, 0, 0)); };
    eng::Vec3 pos;
    eng::Quat rot;
    slots[0]->wheelCollider->GetWorldPose(pos, rot);
    EXPECT_LT(glm::length(slots[0]->wheelModel->position() - pos), 1e-4f);

    pkg::CarCustomization::SetFrontCambers(*car, -6);
    seconds(0.02f);
    EXPECT_NEAR(axle().y, std::sin(glm::radians(-6.0f)), 1e-3f);
    eng::Input::setAxis("Horizontal", 0.5f);
    seconds(0.04f);  // read in one frame, on the wheels in the next
    EXPECT_NEAR(std::fabs(axle().z), std::sin(glm::radians(0.5f * car->maxSteerAngle)), 0.01f);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(CarDrivingTest, DriveTypePutsTorqueOnlyOnTheDrivenWheels) {
    struct Case {
        WheelDrive drive;
        bool front, rear;
    };
    for (Case c : {Case{WheelDrive::Front, true, false}, Case{WheelDrive::Rear, false, true}, Case{WheelDrive::All, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.drive));
        car->driveType = c.drive;
        eng::Input::setAxis("Vertical", 1);
        float most[4] = {};  // the rev limiter may cut the torque in some steps
        auto w = car->wheels();
        for (int step = 0; step < 10; ++step) {
            engine.step(0.02f);
            for (int i = 0; i < 4; ++i) most[i] = std::max(most[i], std::fabs(w[i]->motorTorque()));
        }
        for (int i = 0; i < 4; ++i) {
            bool driven = i < 2 ? c.front : c.rear;
            if (driven) EXPECT_GT(most[i], 0.0f) << i;
            else EXPECT_EQ(most[i], 0.0f) << i;
        }
    }
}

TEST_F(CarDrivingTest, HandbrakeKeyHoldsOnlyTheRearWheelsAndStopsTheCar) {
    eng::Input::setAxis("Vertical", 1);
    seconds(2);
    eng::Input::setAxis("Vertical", 0);
    eng::Input::setKey(car->handbrakeKey, true);
    seconds(0.5f);
    auto w = car->wheels();
    // Sliding on: the rear wheels locked (no anti-lock easing on the handbrake), the front ones rolling.
    EXPECT_EQ(w[2]->rpm(), 0.0f);
    EXPECT_EQ(w[3]->rpm(), 0.0f);
    EXPECT_GT(w[0]->rpm(), 100.0f);
    seconds(5.5f);
    EXPECT_EQ(w[0]->brakeTorque(), 0.0f);
    EXPECT_EQ(w[2]->brakeTorque(), car->handbrakeTorque);
    EXPECT_NEAR(bodyKmh(), 0.0f, 0.5f);
}

// A car nobody drives stands on its handbrake: a steady push well within its rear tyres' grip (a
// trailer leaning on it) does not move it, and once it may be driven again the same push rolls it.
TEST_F(CarDrivingTest, ACarNobodyDrivesStandsOnItsHandbrake) {
    for (bool controlled : {false, true}) {
        SCOPED_TRACE(controlled ? "controlled" : "nobody drives");
        car->canControl = controlled;
        seconds(1);
        const eng::Vec3 from = body->position();
        eng::Vec3 leaning{0};  // where it stands once the push has settled on its springs and tyres
        for (int i = 0; i < 150; ++i) {
            body->AddForce(eng::Vec3(0, 0, 2000));
            engine.step(0.02f);
            if (i == 50) leaning = body->position();
        }
        if (controlled) {
            EXPECT_GT(body->position().z - from.z, 1.0f);
        } else {
            EXPECT_LT(glm::distance(leaning, from), 0.02f);
            EXPECT_LT(glm::distance(body->position(), leaning), 1e-3f);
        }
    }
}

// Driven off the edge of the ground, the car falls; once it is well below the ground with nothing
// under it, it is logged and put back upright and at rest where its wheels last stood, its trailer
// with it. With lower ground under the edge it simply lands there.
TEST_F(CarDrivingTest, ACarFallenBelowTheGroundIsPutBackWhereItLastStood) {
    for (bool lowerGround : {false, true}) {
        SCOPED_TRACE(lowerGround ? "lower ground under the edge" : "nothing under the edge");
        eng::GameObject* below = nullptr;
        if (lowerGround) {
            below = engine.createObject("Below");
            below->transform().setLocalPosition(eng::Vec3(0, -20.5f, 350));
            below->AddComponent<eng::BoxCollider>()->setSize(eng::Vec3(100, 1, 100));
        }
        eng::GameObject* trailer = engine.createObject("Trailer");
        trailer->transform().setLocalPosition(eng::Vec3(0, 0.6f, 283));
        trailer->AddComponent<eng::BoxCollider>()->setSize(eng::Vec3(1.5f, 0.5f, 2));
        trailer->AddComponent<eng::Rigidbody>()->setMass(200);
        car->attachedTrailer = trailer;
        body->transform().setPositionAndRotation(eng::Vec3(0, 0.6f, 290), eng::Quat(1, 0, 0, 0));
        body->setVelocity(eng::Vec3(0, 0, 12));
        seconds(0.3f);
        eng::log::Capture log;
        float deepest = 1;
        bool fell = false;
        for (int i = 0; i < 250 && !(fell && body->transform().position().z < 300); ++i) {
            engine.step(0.02f);
            deepest = std::min(deepest, body->transform().position().y);
            fell |= deepest < -3;
            // The trailer falls along behind the car, as a hitched one would.
            if (body->transform().position().z > 300) {
                trailer->GetComponent<eng::Rigidbody>()->setVelocity(body->velocity());
                trailer->transform().setPositionAndRotation(body->transform().TransformPoint(eng::Vec3(0, 0, -7)),
                                                            body->transform().rotation());
            }
        }
        ASSERT_TRUE(fell);
        const eng::Vec3 p = body->transform().position();
        if (lowerGround) {
            EXPECT_FALSE(log.contains("fell below the ground"));
            EXPECT_GT(p.z, 300.0f);
            EXPECT_LT(deepest, -19.0f);
        } else {
            EXPECT_TRUE(log.contains("Car fell below the ground"));
            EXPECT_GT(deepest, -10.0f) << "put back once it was 5 m under, not after";
            EXPECT_GT(p.z, 295.0f);
            EXPECT_LT(p.z, 298.8f) << "where all four wheels last stood";
            EXPECT_GT(p.y, 0.3f);
            EXPECT_GT(body->transform().up().y, 0.999f);
            EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.3f);
            EXPECT_NEAR(glm::length(trailer->transform().position() - (p - eng::Vec3(0, 0, 7))), 0.0f, 0.5f)
                << "the trailer kept its place behind the car";
            seconds(2);
            EXPECT_GT(body->transform().position().y, 0.3f) << "it stands on the ground again";
        }
        eng::Destroy(trailer);
        if (below) eng::Destroy(below);
        car->attachedTrailer = nullptr;
        seconds(0.1f);
    }
}

TEST_F(CarDrivingTest, AnEmptyTankStopsTheEngineAndItWillNotStart) {
    car->fuelTank = 0.05f;
    car->fuelConsumption = 0.2f;
    eng::Input::setAxis("Vertical", 1);
    seconds(1);
    EXPECT_FALSE(car->engineRunning);
    EXPECT_EQ(car->fuelTank, 0.0f);
    EXPECT_EQ(car->engineRPM, 0.0f);
    car->StartEngine();
    EXPECT_FALSE(car->engineRunning);
    seconds(0.1f);
    for (auto* w : car->wheels()) EXPECT_EQ(w->motorTorque(), 0.0f);

    // A stopped engine burns nothing.
    car->fuelTank = 10;
    car->KillEngine();
    seconds(1);
    EXPECT_EQ(car->fuelTank, 10.0f);
}

TEST_F(CarDrivingTest, MaxSpeedHolds) {
    car->maxSpeed = 30;
    eng::Input::setAxis("Vertical", 1);
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        seconds(0.1f);
        top = std::max(top, bodyKmh());
    }
    EXPECT_GT(top, 25.0f);
    EXPECT_LT(top, 33.0f);
}

TEST_F(CarDrivingTest, ManualGearboxShiftsOnlyWhenAsked) {
    car->manualGearbox = true;
    eng::Input::setAxis("Vertical", 1);
    seconds(4);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_LE(car->engineRPM, car->maxEngineRPM);
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 1);
    car->currentGear = 0;
    eng::Input::setAxis("Vertical", -1);  // stop, then select reverse by hand
    seconds(5);
    EXPECT_NEAR(bodyKmh(), 0.0f, 0.5f);
    car->ShiftDown();
    EXPECT_TRUE(car->reversing);
    eng::Input::setAxis("Vertical", 1);
    seconds(2);
    EXPECT_LT(bodyKmh(), -3.0f);
    car->ShiftUp();  // out of reverse into first
    EXPECT_FALSE(car->reversing);
    EXPECT_EQ(car->currentGear, 0);
}

TEST_F(CarDrivingTest, HeadlightStepCyclesLowHighOff) {
    eng::GameObject* lamps = engine.createObject("Lamps");
    car->headlights = {lamps->AddComponent<eng::Light>()};
    car->highBeamHeadlights = {lamps->AddComponent<eng::Light>()};
    struct Row {
        bool low, high;
        int count;
    };
    for (Row want : {Row{true, false, 1}, Row{true, true, 2}, Row{false, false, 0}, Row{true, false, 1}}) {
        car->CycleHeadlights();
        EXPECT_EQ(car->lowBeamHeadlightsOn, want.low);
        EXPECT_EQ(car->highBeamHeadlightsOn, want.high);
        EXPECT_EQ(car->count, want.count);
        EXPECT_EQ(car->headlights[0]->enabled(), want.low);
        EXPECT_EQ(car->highBeamHeadlights[0]->enabled(), want.high);
    }
    // A step that matches no row changes nothing.
    car->count = 5;
    car->CycleHeadlights();
    EXPECT_TRUE(car->lowBeamHeadlightsOn);
    EXPECT_EQ(car->count, 5);
}

// A trailer as the package sees it: an object with a "DetachTrailer" operation.
class TrailerStub : public eng::Component {
    ENG_COMPONENT(TrailerStub, eng::Component)
    int detaches = 0;
    void DetachTrailer() { ++detaches; }
};
ENG_REGISTER_COMPONENT(TrailerStub, "TrailerStub")
void TrailerStub::reflect(eng::ComponentBuilder<TrailerStub>& r) { r.method("DetachTrailer", &TrailerStub::DetachTrailer); }

TEST_F(CarDrivingTest, DetachInputCallsTheTrailersOperationWhileTheTrailerLives) {
    EXPECT_FALSE(car->DetachTrailer());  // no trailer: nothing happens

    eng::GameObject* trailer = engine.createObject("Trailer");
    auto* stub = trailer->AddComponent<TrailerStub>();
    car->attachedTrailer = trailer;
    eng::Input::setKey(car->detachTrailerKey, true);
    seconds(0.1f);
    EXPECT_EQ(stub->detaches, 1);
    eng::Input::setKey(car->detachTrailerKey, false);

    eng::Destroy(trailer);
    EXPECT_FALSE(car->DetachTrailer()) << "a destroyed trailer is not called";
}

}  // namespace

namespace {

TEST_F(CarDrivingTest, OnlyTheActivePlayerVehicleOrAControllableCarReadsTheKeys) {
    eng::Input::setAxis("Vertical", 1);
    car->SetCanControl(false);
    seconds(0.2f);
    EXPECT_EQ(car->throttleInput, 0.0f);

    car->SetCanControl(true);
    auto* manager = engine.createObject("Manager")->AddComponent<pkg::VehicleSceneManager>();
    auto* other = engine.createObject("Other")->AddComponent<CarController>();
    manager->activePlayerVehicle = other;
    seconds(0.2f);
    EXPECT_EQ(car->throttleInput, 0.0f);
    EXPECT_EQ(other->throttleInput, 1.0f);
    manager->activePlayerVehicle = car;
    seconds(0.2f);
    EXPECT_EQ(car->throttleInput, 1.0f);
    EXPECT_EQ(other->throttleInput, 0.0f);
}

TEST_F(CarDrivingTest, BrokenGearboxSettingsAreReportedAndStillDriveSafely) {
    car->gearRatios.clear();
    car->currentGear = 99;
    std::vector<std::string> problems;
    car->CheckContent(problems);
    EXPECT_NE(std::find(problems.begin(), problems.end(), "gearRatios is empty"), problems.end());
    eng::Input::setAxis("Vertical", 1);
    seconds(2);
    EXPECT_GT(bodyKmh(), 3.0f);

    car->gearRatios = {3.0f, 1.5f};
    car->currentGear = -4;  // out of range from a stored value: clamped to a real gear
    seconds(0.1f);
    EXPECT_GE(car->currentGear, 0);
    EXPECT_LT(car->currentGear, 2);
}

}  // namespace

namespace {

TEST_F(CarDrivingTest, WithTheAutomaticGearsOffEveryCarHoldsItsGearUntilAsked) {
    pkg::VehicleSettings::setAutomaticGear(false);
    EXPECT_TRUE(car->ManualGears());
    eng::Input::setAxis("Vertical", 1);
    seconds(4);
    EXPECT_EQ(car->currentGear, 0);
    car->ShiftUp();
    EXPECT_EQ(car->currentGear, 1);
    pkg::VehicleSettings::setAutomaticGear(true);
    seconds(3);
    EXPECT_GT(car->currentGear, 1) << "automatic again: it shifts on up";
}

TEST_F(CarDrivingTest, TheDriftPresetLoosensOnlyTheRearTyresAndSteersFurtherAndTheSimulatorPutsThemBack) {
    auto w = car->wheels();
    const float front = w[0]->sidewaysFriction().stiffness, rear = w[2]->sidewaysFriction().stiffness;
    eng::Input::setAxis("Horizontal", 1);
    for (int round = 0; round < 2; ++round) {
        pkg::VehicleSettings::setDrivingBehaviorPreset(pkg::VehicleSettings::kDrift);
        seconds(0.1f);
        EXPECT_FLOAT_EQ(w[2]->sidewaysFriction().stiffness, rear * 0.6f);
        EXPECT_FLOAT_EQ(w[3]->sidewaysFriction().stiffness, rear * 0.6f);
        EXPECT_FLOAT_EQ(w[0]->sidewaysFriction().stiffness, front);
        EXPECT_FLOAT_EQ(w[0]->steerAngle(), car->maxSteerAngle * 1.3f);
        pkg::VehicleSettings::setDrivingBehaviorPreset(pkg::VehicleSettings::kSimulator);
        seconds(0.1f);
        EXPECT_FLOAT_EQ(w[2]->sidewaysFriction().stiffness, rear) << "the content's grip, not the last preset's";
        EXPECT_FLOAT_EQ(w[0]->steerAngle(), car->maxSteerAngle);
    }
    eng::log::Capture log;
    pkg::VehicleSettings::setDrivingBehaviorPreset(1);
    EXPECT_EQ(pkg::VehicleSettings::drivingBehaviorPreset(), pkg::VehicleSettings::kSimulator);
    EXPECT_TRUE(log.contains("no driving behaviour preset 1"));
}

TEST_F(CarDrivingTest, TheOnScreenHandbrakeButtonHoldsTheRearWheels) {
    eng::Input::setButton(car->handbrakeButton, true);
    seconds(0.1f);
    EXPECT_EQ(car->wheels()[2]->brakeTorque(), car->handbrakeTorque);
    EXPECT_EQ(car->wheels()[0]->brakeTorque(), 0.0f);
}

}  // namespace
