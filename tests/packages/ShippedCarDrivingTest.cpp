// The six shipped cars driven in the town as a player drives them: full throttle along the avenue,
// full braking from 100 km/h, reversing, a jump; and the town's edges that keep a car and a walker in.
// Every physics step is checked: the frame is the fixed step, so each engine step is one of them.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "packages/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 0.02f;

const char* const kCars[] = {"Carros/Carro0", "Carros/Carro1", "Carros/Carro2", "Carros/Carro3", "Carros/Carro4", "Carros/Carro5"};

// The town with nothing else that moves in it, and one shipped car standing at the avenue's south
// end, facing north along it, its engine running and the player at the wheel.
class ShippedCarDriving : public ::testing::TestWithParam<const char*> {
protected:
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    pkg::CarController* car = nullptr;
    eng::Rigidbody* body = nullptr;

    void SetUp() override {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
        engine.step(kStep);  // the scene's spawner puts the player's car, trailer and character in
        for (auto* r : eng::FindObjectsOfType<eng::Rigidbody>(true)) eng::Destroy(&r->gameObject());
        for (auto* c : eng::FindObjectsOfType<eng::CharacterController>(true)) eng::Destroy(&c->gameObject());
        engine.step(kStep);
        const eng::Template* t = eng::Resources::Load(GetParam());
        ASSERT_NE(t, nullptr);
        eng::GameObject* go = eng::Instantiate(*t);
        go->transform().setPosition(eng::Vec3(0, 0.2f, -55));
        car = go->GetComponent<pkg::CarController>();
        body = go->GetComponent<eng::Rigidbody>();
        ASSERT_TRUE(car && body);
        seconds(1);
        car->canControl = true;
        car->StartEngine();
    }
    void TearDown() override {
        eng::Input::releaseAll();
        eng::setCurrentPrefs(nullptr);
    }

    void seconds(float s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) engine.step(kStep);
    }
    // The body's speed over level ground, km/h, negative when it runs backwards.
    float groundKmh() const {
        const eng::Vec3 v = body->velocity();
        const float over = glm::length(eng::Vec3(v.x, 0, v.z)) * 3.6f;
        return glm::dot(v, body->transform().forward()) < 0 ? -over : over;
    }
    bool driven(int i) const {
        return i < 2 ? car->driveType != pkg::WheelDrive::Rear : car->driveType != pkg::WheelDrive::Front;
    }
    // The slip of the wheel that slips most among those asked (driven ones, or all), on the ground.
    float worstSlip(bool drivenOnly) const {
        float worst = 0;
        auto w = car->wheels();
        for (int i = 0; i < 4; ++i) {
            eng::WheelHit hit;
            if ((!drivenOnly || driven(i)) && w[static_cast<size_t>(i)]->GetGroundHit(hit))
                worst = std::max(worst, std::fabs(hit.forwardSlip));
        }
        return worst;
    }
    // Each step: the speedometer on the body's speed and the revolutions within idle and the limit.
    void checkGauges(float tolerance = 1.0f) {
        ASSERT_NEAR(car->speed, groundKmh(), tolerance) << "at " << body->position().z;
        ASSERT_GE(car->engineRPM, car->minEngineRPM);
        ASSERT_LE(car->engineRPM, car->maxEngineRPM);
    }
    // Full throttle until `kmh`; false when the car does not get there in 20 s.
    ::testing::AssertionResult accelerateTo(float kmh) {
        eng::Input::setAxis("Vertical", 1);
        for (float t = 0; t < 20; t += kStep) {
            engine.step(kStep);
            if (groundKmh() >= kmh) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "only " << groundKmh() << " km/h after 20 s";
    }
};

// Full throttle from rest: the driven wheels slip by no more than 10 % above 20 km/h, through every
// gear change on the way, the speedometer shows the body's speed all along, and the revolutions drop
// at each change up.
TEST_P(ShippedCarDriving, FullThrottleGripsThroughTheGearChangesWithTheSpeedometerOnTheBody) {
    eng::Input::setAxis("Vertical", 1);
    int shifts = 0, gear = car->currentGear;
    float worst = 0, rpm = car->engineRPM;
    for (float t = 0; t < 20 && groundKmh() < 110; t += kStep) {
        engine.step(kStep);
        ASSERT_NO_FATAL_FAILURE(checkGauges());
        if (car->currentGear != gear) {
            ASSERT_GT(car->currentGear, gear);
            EXPECT_LT(car->engineRPM, rpm * 0.85f) << "the revolutions fall with the taller gear";
            ++shifts, gear = car->currentGear;
        }
        rpm = car->engineRPM;
        if (groundKmh() > 20) worst = std::max(worst, worstSlip(true));
    }
    EXPECT_GE(groundKmh(), 110.0f);
    EXPECT_GE(shifts, 1);
    EXPECT_LE(worst, 0.1f);
}

// Full braking from 100 km/h stops within 40 m, the anti-lock brakes keeping the wheels turning: a
// wheel that starts to lock is let go at once, and the speedometer comes down with the body.
TEST_P(ShippedCarDriving, FullBrakingFrom100StopsWithin40MetresWithTheWheelsTurning) {
    ASSERT_TRUE(accelerateTo(100));
    const eng::Vec3 from = body->position();
    eng::Input::setAxis("Vertical", -1);
    int steps = 0, lockedSteps = 0, lockedRun = 0, longestLock = 0;
    for (float t = 0; t < 6 && groundKmh() > 0.1f; t += kStep) {
        engine.step(kStep);
        ASSERT_NO_FATAL_FAILURE(checkGauges());
        ++steps;
        const bool locked = worstSlip(false) > 0.5f;
        lockedSteps += locked;
        lockedRun = locked ? lockedRun + 1 : 0;
        longestLock = std::max(longestLock, lockedRun);
    }
    EXPECT_LE(groundKmh(), 0.1f);
    EXPECT_LT(glm::length(body->position() - from), 40.0f);
    EXPECT_LE(longestLock, 1) << "a wheel stayed locked";
    EXPECT_LE(lockedSteps * 20, steps) << "the wheels locked in " << lockedSteps << " of " << steps << " steps";
}

// Held on the brake at a standstill, the automatic gearbox reverses, up to its own limit.
TEST_P(ShippedCarDriving, ReverseTopsOutBetween25And35) {
    eng::Input::setAxis("Vertical", -1);
    float fastest = 0;
    for (float t = 0; t < 10; t += kStep) {
        engine.step(kStep);
        ASSERT_NO_FATAL_FAILURE(checkGauges());
        fastest = std::min(fastest, groundKmh());
    }
    EXPECT_TRUE(car->reversing);
    EXPECT_LE(fastest, -25.0f);
    EXPECT_GE(fastest, -35.0f);
    EXPECT_NEAR(car->speed, fastest, 1.5f) << "it holds the limit";
}

// Thrown into the air at speed with the throttle held: the driven wheels spin free, yet the
// speedometer stays on the body's speed over the ground and the gearbox holds its gear; the car lands
// still gripping.
TEST_P(ShippedCarDriving, TheSpeedometerStaysOnTheBodyThroughAJump) {
    ASSERT_TRUE(accelerateTo(60));
    const int gear = car->currentGear;
    body->setVelocity(body->velocity() + eng::Vec3(0, 5, 0));
    int airborne = 0;
    for (float t = 0; t < 3; t += kStep) {
        engine.step(kStep);
        ASSERT_NO_FATAL_FAILURE(checkGauges(1.5f));
        bool any = false;
        for (auto* w : car->wheels()) any |= w->isGrounded();
        airborne += !any;
        if (!any) {
            ASSERT_EQ(car->currentGear, gear) << "the gearbox shifted on wheels spinning in the air";
        }
    }
    EXPECT_GT(airborne, 20) << "the car never left the ground";
    EXPECT_GT(groundKmh(), 50.0f);
    EXPECT_LE(worstSlip(true), 0.1f);
}

// The town's edges, where the ground ends: driven at full throttle into each of them, the car stays
// on the ground inside the town.
TEST_P(ShippedCarDriving, TheTownsEdgesHoldTheCarIn) {
    struct Edge {
        const char* name;
        eng::Vec3 start;
        float heading;  // degrees about the vertical, 0 north (+z)
    };
    constexpr float kInside = 199;  // the walls' inner faces
    for (const Edge& e : {Edge{"north", {0, 0.2f, 120}, 0}, Edge{"east", {0, 0.2f, -150}, 90}, Edge{"south", {0, 0.2f, -100}, 180},
                          Edge{"west", {0, 0.2f, -150}, -90}}) {
        SCOPED_TRACE(e.name);
        eng::Input::setAxis("Vertical", 0);
        body->transform().setPositionAndRotation(e.start, glm::angleAxis(glm::radians(e.heading), eng::Vec3(0, 1, 0)));
        body->setVelocity(eng::Vec3(0));
        body->setAngularVelocity(eng::Vec3(0));
        seconds(1);
        eng::log::Capture log;
        eng::Input::setAxis("Vertical", 1);
        float lowest = 1;
        for (float t = 0; t < 20; t += kStep) {
            engine.step(kStep);
            lowest = std::min(lowest, body->position().y);
        }
        const eng::Vec3 p = body->position();
        EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), kInside);
        EXPECT_GT(std::max(std::fabs(p.x), std::fabs(p.z)), 190.0f) << "the car did not reach the edge";
        EXPECT_GT(lowest, -0.5f) << "the car fell";
        EXPECT_FALSE(log.contains("fell below the ground"));
    }
}

// Someone on foot who runs into each edge, anywhere along it, stays inside the town too.
TEST(TownEdges, HoldAWalkerIn) {
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    eng::log::setEcho(false);
    eng::setCurrentPrefs(store.get());
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    eng::GameObject* walker = engine.createObject("Walker");
    auto* capsule = walker->AddComponent<eng::CharacterController>();
    for (eng::Vec3 way : {eng::Vec3(0, 0, 1), eng::Vec3(1, 0, 0), eng::Vec3(0, 0, -1), eng::Vec3(-1, 0, 0)})
        for (float along : {-170.0f, -60.0f, 15.0f, 110.0f}) {
            walker->transform().setPosition(way * 190.0f + eng::Vec3(way.z, 0, way.x) * along + eng::Vec3(0, 1.1f, 0));
            for (int i = 0; i < 200; ++i) {  // 4 s at a run
                capsule->SimpleMove(way * 6.0f);
                engine.step(kStep);
            }
            const eng::Vec3 p = walker->transform().position();
            EXPECT_LT(std::max(std::fabs(p.x), std::fabs(p.z)), 199.0f) << "heading " << way.x << ", " << way.z << " at " << along;
            EXPECT_GT(p.y, 0.0f);
        }
    eng::setCurrentPrefs(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cars, ShippedCarDriving, ::testing::ValuesIn(kCars), [](const auto& info) {
    std::string name = info.param;
    return name.substr(name.find('/') + 1);
});

}  // namespace
