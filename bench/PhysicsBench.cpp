// One physics step of a small town: a ground slab, 30 static buildings, a four-wheeled car driving in
// a circle and a two-wheeled trailer on a ball hitch. The same world runs twice: through the engine
// (objects, colliders, rigid bodies, wheel colliders, a configurable joint, stepped by the physics
// world) and as plain Bullet calls with the same shapes, bodies, constraint, wheel rays and wheel
// forces. The engine's step includes its bookkeeping: transforms pushed and written back, settings
// checked, trigger tests. BM_EngineOverRaw steps both worlds in alternating blocks, so that both see
// the same machine load, and reports their times per step and the ratio (target: at most 1.3).
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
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
        Rigidbody* car = vehicle("Car", kCarPos, Vec3(2, 0.5f, 4), kCarMass, kCarWheels, 4, true);
        Rigidbody* trailer = vehicle("Trailer", kTrailerPos, Vec3(1.8f, 0.6f, 2.5f), kTrailerMass, kTrailerWheels, 2, false);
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

struct RawWheel {
    btVector3 local;
    bool front, driven;
    float sprung;
};

struct RawVehicle {
    std::unique_ptr<btBoxShape> box;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<RawWheel> wheels;
};

struct IgnoreBody : btCollisionWorld::ClosestRayResultCallback {
    const btCollisionObject* self;
    IgnoreBody(const btVector3& a, const btVector3& b, const btCollisionObject* s) : ClosestRayResultCallback(a, b), self(s) {
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ClosestRayResultCallback::needsCollision(proxy);
    }
};

float curve(float slip, float exSlip, float exValue, float asSlip, float asValue) {
    slip = std::fabs(slip);
    if (slip <= exSlip) return exValue * slip / exSlip;
    if (slip < asSlip) return exValue + (asValue - exValue) * (slip - exSlip) / (asSlip - exSlip);
    return asValue;
}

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

    RawTown() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        addStatic(btVector3(0, -0.5f, 0), btVector3(200, 0.5f, 200));
        for (const Building& b : buildings()) addStatic(btVector3(b.pos.x, b.pos.y, b.pos.z), btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
        makeVehicle(car, kCarPos, btVector3(1, 0.25f, 2), kCarMass, kCarWheels, 4, true);
        makeVehicle(trailer, kTrailerPos, btVector3(0.9f, 0.3f, 1.25f), kTrailerMass, kTrailerWheels, 2, false);
        btTransform inTrailer(btQuaternion::getIdentity(), btVector3(0, 0, 1.6f));
        btVector3 world0(kTrailerPos.x, kTrailerPos.y, kTrailerPos.z + 1.6f);
        btTransform inCar(btQuaternion::getIdentity(), world0 - btVector3(kCarPos.x, kCarPos.y, kCarPos.z));
        hitch = std::make_unique<btGeneric6DofSpring2Constraint>(*trailer.body, *car.body, inTrailer, inCar, RO_XYZ);
        for (int i = 0; i < 3; ++i) hitch->setLimit(i, 0, 0);
        for (int i = 3; i < 6; ++i) hitch->setLimit(i, 1, -1);
        world.addConstraint(hitch.get(), true);
        for (int i = 0; i < 50; ++i) step();
    }

    void addStatic(const btVector3& pos, const btVector3& half) {
        auto shape = std::make_unique<btBoxShape>(half);
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get());
        shapes.push_back(std::move(shape));
        statics.push_back(std::move(o));
    }

    void makeVehicle(RawVehicle& v, const Vec3& pos, const btVector3& half, float mass, const Vec3* wheels, int n, bool driven) {
        v.box = std::make_unique<btBoxShape>(half);
        v.compound = std::make_unique<btCompoundShape>(true, 1);
        v.compound->addChildShape(btTransform::getIdentity(), v.box.get());
        btVector3 inertia;
        v.box->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, v.compound.get(), inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(pos.x, pos.y, pos.z));
        v.body = std::make_unique<btRigidBody>(info);
        v.body->setSleepingThresholds(0.1f, 0.1f);
        world.addRigidBody(v.body.get());
        for (int i = 0; i < n; ++i) v.wheels.push_back({btVector3(wheels[i].x, wheels[i].y, wheels[i].z), driven && i < 2, driven && i >= 2, mass / n});
    }

    void stepWheels(RawVehicle& v) {
        btRigidBody& rb = *v.body;
        const btTransform& t = rb.getWorldTransform();
        btVector3 up = t.getBasis().getColumn(1);
        for (const RawWheel& w : v.wheels) {
            btVector3 top = t * w.local;
            IgnoreBody ray(top, top - up * (kTravel + kWheelRadius), &rb);
            world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
            if (!ray.hasHit()) continue;
            float dist = ray.m_closestHitFraction * (kTravel + kWheelRadius);
            float compression = kTravel - (dist - kWheelRadius);
            btVector3 n = ray.m_hitNormalWorld;
            btVector3 arm = ray.m_hitPointWorld - rb.getCenterOfMassPosition();
            btVector3 vel = rb.getVelocityInLocalPoint(arm);
            float load = std::max(0.0f, w.sprung * 9.81f + kSpring * (compression - 0.5f * kTravel) - kDamper * vel.dot(up));
            btQuaternion steer(up, w.front ? kSteerDegrees * 3.14159265f / 180 : 0);
            btVector3 fwd = quatRotate(steer, t.getBasis().getColumn(2));
            fwd = (fwd - n * fwd.dot(n)).normalized();
            btVector3 side = n.cross(fwd).normalized();
            float vx = vel.dot(fwd), vy = vel.dot(side);
            auto massAlong = [&](const btVector3& d) {
                btVector3 ad = arm.cross(d);
                return (w.sprung / (v.wheels.size() * w.sprung)) / (rb.getInvMass() + ad.dot(rb.getInvInertiaTensorWorld() * ad));
            };
            float drive = w.driven ? kMotor / kWheelRadius : 0;
            float rolling = -0.25f * vx / (kWheelRadius * kWheelRadius);
            float longitudinal = std::clamp(drive + rolling, -load, load);
            float slipAngle = std::atan2(std::fabs(vy), std::max(std::fabs(vx), 1.0f));
            float grip = curve(slipAngle, 0.2f, 1, 0.5f, 0.75f) * load;
            float lateral = std::clamp(-vy * massAlong(side) * 0.9f / kDt, -grip, grip);
            rb.applyForce(up * load + fwd * longitudinal + side * lateral, arm);
        }
    }

    void step() {
        stepWheels(car);
        stepWheels(trailer);
        world.stepSimulation(kDt, 0);
    }
};

void BM_RawBulletStep(benchmark::State& state) {
    RawTown town;
    for (auto _ : state) town.step();
}

// One iteration: a block of steps of each world, timed apart.
void BM_EngineOverRaw(benchmark::State& state) {
    EngineTown engineTown;
    RawTown rawTown;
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
    }
}

}  // namespace

BENCHMARK(BM_RawBulletStep);
BENCHMARK(BM_EngineStep);
BENCHMARK(BM_EngineOverRaw);
