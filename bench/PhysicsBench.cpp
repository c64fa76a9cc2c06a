// One physics step of a small town: a ground slab, 30 static buildings, a four-wheeled car driving in
// a circle and a two-wheeled trailer on a ball hitch. The same world runs twice: through the engine
// (objects, colliders, rigid bodies, wheel colliders, a configurable joint, stepped by the physics
// world) and as plain Bullet calls with the same shapes, bodies and constraint, and the same wheel
// work (RawWheels.h: the engine's exact ray test and wheel model, with the engine's wheel settings and
// weight shares). The engine's step adds its bookkeeping: objects read for changes, poses written
// back, trigger tests. BM_EngineOverRaw steps both worlds in alternating blocks, so that both see the
// same machine load, and reports their times per step and the ratio (target: at most 1.3).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include "RawWheels.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace eng;

constexpr float kDt = 0.02f;
constexpr float kCarMass = 1200, kTrailerMass = 500;
constexpr float kWheelRadius = 0.35f, kTravel = 0.3f, kSpring = 35000, kDamper = 4500;
constexpr float kMotor = 150, kSteerDegrees = 15;

struct Building {
    Vec3 pos, size;
};

// Buildings on a ring of blocks around an open square where the car drives.
std::vector<Building> buildings() {
    std::vector<Building> out;
    for (int i = 0; i < 30; ++i) {
        float angle = i * 2 * 3.14159265f / 30;
        float r = 40 + 12 * (i % 3);
        float h = 6 + (i * 7) % 10;
        out.push_back({Vec3(r * std::cos(angle), h / 2, r * std::sin(angle)), Vec3(8, h, 8)});
    }
    return out;
}

const Vec3 kCarWheels[4] = {{-0.85f, 0, 1.4f}, {0.85f, 0, 1.4f}, {-0.85f, 0, -1.4f}, {0.85f, 0, -1.4f}};
const Vec3 kTrailerWheels[2] = {{-0.8f, 0, 0}, {0.8f, 0, 0}};
const Vec3 kCarPos(0, 0.5f, 0), kTrailerPos(0, 0.5f, -4.2f);
const Vec3 kHitchOnTrailer(0, 0, 1.6f);

// ---------------------------------------------------------------- through the engine

struct EngineTown {
    Engine engine;
    PhysicsWorld* world = nullptr;
    Rigidbody* car = nullptr;
    Rigidbody* trailer = nullptr;

    EngineTown() {
        log::setEcho(false);
        world = engine.system<PhysicsWorld>();
        GameObject* ground = engine.createObject("Ground");
        ground->transform().setLocalPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->setSize(Vec3(400, 1, 400));
        for (const Building& b : buildings()) {
            GameObject* go = engine.createObject("Building");
            go->transform().setLocalPosition(b.pos);
            go->AddComponent<BoxCollider>()->setSize(b.size);
        }
        car = vehicle("Car", kCarPos, Vec3(2, 0.5f, 4), kCarMass, kCarWheels, 4, true);
        trailer = vehicle("Trailer", kTrailerPos, Vec3(1.8f, 0.6f, 2.5f), kTrailerMass, kTrailerWheels, 2, false);
        auto* joint = trailer->gameObject().AddComponent<ConfigurableJoint>();
        joint->setAnchor(kHitchOnTrailer);
        joint->setXMotion(JointMotion::Locked);
        joint->setYMotion(JointMotion::Locked);
        joint->setZMotion(JointMotion::Locked);
        joint->setConnectedBody(car);
        for (int i = 0; i < 50; ++i) engine.step(kDt);  // settle and get going
    }

    Rigidbody* vehicle(const char* name, const Vec3& pos, const Vec3& size, float mass, const Vec3* wheels, int n, bool driven) {
        GameObject* go = engine.createObject(name);
        go->transform().setLocalPosition(pos);
        go->AddComponent<BoxCollider>()->setSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setMass(mass);
        for (int i = 0; i < n; ++i) {
            GameObject* w = engine.createObject("Wheel");
            w->transform().SetParent(&go->transform(), false);
            w->transform().setLocalPosition(wheels[i]);
            auto* wc = w->AddComponent<WheelCollider>();
            wc->setRadius(kWheelRadius);
            if (driven && i >= 2) wc->setMotorTorque(kMotor);
            if (driven && i < 2) wc->setSteerAngle(kSteerDegrees);
        }
        return rb;
    }
};

void BM_EngineStep(benchmark::State& state) {
    EngineTown town;
    for (auto _ : state) town.world->fixedStep(kDt);
}

// ---------------------------------------------------------------- plain Bullet

struct RawVehicle {
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<rawwheels::Wheel> wheels;
};

// The same town on plain Bullet, its wheels set up from the engine town's (settings and the weight
// shares the engine worked out for the same layout).
struct RawTown {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    RawVehicle car, trailer;
    std::unique_ptr<btGeneric6DofSpring2Constraint> hitch;
    float gravity = 9.81f;

    explicit RawTown(const EngineTown& like) {
        world.setGravity(btVector3(0, -gravity, 0));
        world.setForceUpdateAllAabbs(false);
        addStatic(btVector3(0, -0.5f, 0), btVector3(200, 0.5f, 200));
        for (const Building& b : buildings()) addStatic(btVector3(b.pos.x, b.pos.y, b.pos.z), btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
        makeVehicle(car, kCarPos, btVector3(1, 0.25f, 2), *like.car);
        makeVehicle(trailer, kTrailerPos, btVector3(0.9f, 0.3f, 1.25f), *like.trailer);
        btTransform inTrailer(btQuaternion::getIdentity(), btVector3(0, 0, 1.6f));
        btVector3 world0(kTrailerPos.x, kTrailerPos.y, kTrailerPos.z + 1.6f);
        btTransform inCar(btQuaternion::getIdentity(), world0 - btVector3(kCarPos.x, kCarPos.y, kCarPos.z));
        hitch = std::make_unique<btGeneric6DofSpring2Constraint>(*trailer.body, *car.body, inTrailer, inCar, RO_XYZ);
        for (int i = 0; i < 3; ++i) hitch->setLimit(i, 0, 0);
        for (int i = 3; i < 6; ++i) hitch->setLimit(i, 1, -1);
        for (int i = 0; i < 6; ++i) hitch->setParam(BT_CONSTRAINT_STOP_ERP, 0.6f, i);
        world.addConstraint(hitch.get(), true);
        for (int i = 0; i < 50; ++i) step();
    }

    void addStatic(const btVector3& pos, const btVector3& half) {
        auto shape = std::make_unique<btBoxShape>(half);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setFriction(0.6f);
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get());
        shapes.push_back(std::move(shape));
        statics.push_back(std::move(o));
    }

    void makeVehicle(RawVehicle& v, const Vec3& pos, const btVector3& half, const Rigidbody& like) {
        const float mass = like.mass();
        v.box = std::make_unique<btBoxShape>(half);
        v.compound = std::make_unique<btCompoundShape>(true, 1);
        v.compound->addChildShape(btTransform::getIdentity(), v.box.get());
        btVector3 inertia;
        v.box->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, v.compound.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z));
        info.m_friction = 0.6f;
        v.body = std::make_unique<btRigidBody>(info);
        v.body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(v.body.get());
        for (WheelCollider* w : like.gameObject().GetComponentsInChildren<WheelCollider>()) {
            rawwheels::Wheel r;
            const Vec3 at = w->transform().localPosition() + w->center();
            const Vec3 forward = glm::angleAxis(glm::radians(w->steerAngle()), Vec3(0, 1, 0)) * Vec3(0, 0, 1);
            r.top = btVector3(at.x, at.y, at.z);
            r.up = btVector3(0, 1, 0);
            r.forward = btVector3(forward.x, forward.y, forward.z);
            r.params = phys::wheelParams(*w);
            r.sprung = w->sprungMass();
            r.share = std::clamp(r.sprung / mass, 0.0f, 1.0f);
            r.forceHeight = w->forceAppPointDistance();
            v.wheels.push_back(r);
        }
    }

    void step() {
        rawwheels::step(world, *car.body, car.wheels, gravity, kDt);
        rawwheels::step(world, *trailer.body, trailer.wheels, gravity, kDt);
        world.stepSimulation(kDt, 0);
    }
};

void BM_RawBulletStep(benchmark::State& state) {
    EngineTown like;
    RawTown town(like);
    for (auto _ : state) town.step();
}

// One iteration: a block of steps of each world, timed apart.
void BM_EngineOverRaw(benchmark::State& state) {
    EngineTown engineTown;
    RawTown rawTown(engineTown);
    constexpr int block = 100;
    double engineSeconds = 0, rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < block; ++i) rawTown.step();
        auto t1 = Clock::now();
        for (int i = 0; i < block; ++i) engineTown.world->fixedStep(kDt);
        auto t2 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double steps = double(state.iterations()) * block;
    if (steps > 0 && rawSeconds > 0) {
        state.counters["raw_ns"] = rawSeconds / steps * 1e9;
        state.counters["engine_ns"] = engineSeconds / steps * 1e9;
        state.counters["ratio"] = engineSeconds / rawSeconds;
        // Both cars drive the same circle at the same speed.
        state.counters["engine_km_h"] = glm::length(engineTown.car->velocity()) * 3.6;
        state.counters["raw_km_h"] = rawTown.car.body->getLinearVelocity().length() * 3.6;
    }
}

}  // namespace

BENCHMARK(BM_RawBulletStep);
BENCHMARK(BM_EngineStep);
BENCHMARK(BM_EngineOverRaw);
