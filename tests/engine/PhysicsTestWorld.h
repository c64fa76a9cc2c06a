#pragma once
// Small physics worlds built in code for the physics tests: an engine, a ground box, and helpers that
// make boxes, bodies and wheels in one line.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace physicstest {

using namespace eng;

struct PhysicsTest : ::testing::Test {
    Engine engine;

    PhysicsTest() { log::setEcho(false); }

    // One frame of one fixed step.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(0.02f);
    }
    void seconds(float s) { step(static_cast<int>(std::lround(s / 0.02f))); }

    GameObject* object(const std::string& name, const Vec3& pos, GameObject* parent = nullptr) {
        GameObject* go = engine.createObject(name);
        if (parent) go->transform().SetParent(&parent->transform(), false);
        go->transform().setLocalPosition(pos);
        return go;
    }

    BoxCollider* box(GameObject* go, const Vec3& size, bool trigger = false) {
        auto* b = go->AddComponent<BoxCollider>();
        b->setSize(size);
        b->setIsTrigger(trigger);
        return b;
    }

    // A static box.
    GameObject* wall(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger = false) {
        GameObject* go = object(name, pos);
        box(go, size, trigger);
        return go;
    }

    // A ground slab whose top face is at y = 0.
    GameObject* ground(float halfWidth = 100) { return wall("Ground", Vec3(0, -0.5f, 0), Vec3(2 * halfWidth, 1, 2 * halfWidth)); }

    Rigidbody* body(GameObject* go, float mass = 1) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(mass);
        return rb;
    }

    // A dynamic box body.
    Rigidbody* crate(const std::string& name, const Vec3& pos, const Vec3& size = Vec3(1), float mass = 1) {
        GameObject* go = object(name, pos);
        box(go, size);
        return body(go, mass);
    }

    PhysicsWorld& world() { return *engine.system<PhysicsWorld>(); }
};

// A four-wheeled test car: a 2 x 0.5 x 4 body of 1000 kg with wheels of radius 0.35 at its corners,
// resting at about y = 0.5 on a ground at y = 0. Wheels 0 and 1 are the front ones.
struct TestCar {
    Rigidbody* body = nullptr;
    WheelCollider* wheels[4] = {};

    TestCar(PhysicsTest& t, const Vec3& pos) {
        GameObject* go = t.object("Car", pos);
        t.box(go, Vec3(2, 0.5f, 4));
        body = t.body(go, 1000);
        const Vec3 corners[4] = {{-0.9f, 0, 1.5f}, {0.9f, 0, 1.5f}, {-0.9f, 0, -1.5f}, {0.9f, 0, -1.5f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = t.object("Wheel" + std::to_string(i), corners[i], go);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->setRadius(0.35f);
        }
    }
    void motor(float torque) {
        for (auto* w : wheels) w->setMotorTorque(torque);
    }
    void brake(float torque) {
        for (auto* w : wheels) w->setBrakeTorque(torque);
    }
    float forwardSpeed() const { return glm::dot(body->velocity(), body->transform().forward()); }
    float yawDegrees() const { return body->transform().eulerAngles().y; }
};

}  // namespace physicstest
