// The shipped "Cidade" scene (the town with the player's car and the parked trailers), loaded as the
// game loads it: a session with a preferences store in memory, the shipped content, the menu first,
// then "Cidade" loaded and frames run until it is active, then 6 s of game time so that start-up work
// (first frames, calls delayed to 5 s) is over.
//
//   BM_CidadeFrame/standing     one whole frame (1/60 s: fixed physics steps, every component's calls,
//                               delayed calls, animators, audio) with the car and the trailer standing
//                               where the scene puts them. Target: under 0.3 ms.
//   BM_CidadeFrame/driving      the same with the engine started and the throttle held (the "Vertical"
//                               axis at 1): the car drives up the avenue from a standstill. The scene is
//                               loaded anew every 10 s of driving (untimed), before the car leaves town.
//   BM_CidadeParked/cars:N      a frame with N cars parked in rows south of the town, settled (asleep,
//                               wheel animators stopped), against the town without them in the same
//                               benchmark. Target: 100 cars under 60 us a frame, the cost linear in N.
//   BM_CidadePhysicsStep/...    one physics step (0.02 s) of the loaded scene through the engine's
//                               physics world, against stepping the same Bullet world directly with the
//                               same wheel work (RawWheels.h: the engine's exact ray test and wheel
//                               model) and one stepSimulation, without the engine's bookkeeping. Both step the one world
//                               in alternating blocks, so that both see the same state and the same
//                               machine load; the counters give each one's time per step and the ratio
//                               engine / raw (target: at most 1.3). After each raw block the bodies'
//                               objects are put where Bullet left them (untimed), as the engine's own
//                               step would, so the engine goes on from the same state.
//       standing                the scene as loaded: car and trailers at rest (asleep after warm-up).
//       driving                 the trailer behind the car hitched to it; the car circles on the
//                               square in front of it with the wheel torques and steering the game set
//                               after 2 s of full throttle and half steering; the joint is in the world.
#include "app/Session.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/TruckTrailer.h"

#include "RawWheels.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace eng;

constexpr float kStep = 0.02f;
constexpr int kWarmFrames = 6 * 60;       // past the calls delayed to 5 s
constexpr int kDriveFrames = 10 * 60;     // the car is still on the avenue after 10 s of full throttle
constexpr int kSceneFrameLimit = 600;
constexpr int kSettleFrames = 12 * 60;   // past the wheel animators' stop at 10 s

// ---------------------------------------------------------------- the scene, as the game loads it

class Cidade {
public:
    Cidade() : session_(options()) {
        log::setEcho(false);
        session_.start();
        load();
    }
    ~Cidade() { Input::releaseAll(); }

    // Loads "Cidade" anew, as the scene script command does, and runs the warm-up.
    void load() {
        Input::releaseAll();
        SceneManager::LoadScene("Cidade");
        for (int i = 0; i < kSceneFrameLimit && SceneManager::ActiveSceneName() != "Cidade"; ++i) session_.step();
        if (SceneManager::ActiveSceneName() != "Cidade") {
            std::fprintf(stderr, "Cidade is not active after %d frames; loading it again to show why:\n", kSceneFrameLimit);
            log::setEcho(true);
            SceneManager::LoadSceneNow("Cidade");
            std::abort();
        }
        session_.step(kWarmFrames);
    }

    // What the scene state does for a seated player, then the throttle held down.
    void startDriving(float steer = 0) {
        pkg::CarController* c = car();
        c->canControl = true;
        c->StartEngine();
        Input::SetVirtualAxis("Vertical", 1);
        Input::SetVirtualAxis("Horizontal", steer);
    }

    // Hitches the trailer standing nearest the car (the one the scene parks behind it).
    void hitchTrailer() {
        pkg::CarController* c = car();
        const Vec3 at = c->transform().position();
        TruckTrailer* nearest = nullptr;
        float best = 0;
        for (TruckTrailer* t : FindObjectsOfType<TruckTrailer>()) {
            const float d = glm::length(t->transform().position() - at);
            if (!nearest || d < best) {
                nearest = t;
                best = d;
            }
        }
        if (nearest) nearest->AttachTrailer(c);
    }

    // Parks `n` cars of the shipped templates in rows on the open ground south of the town, and runs
    // the frames it takes them to settle: bodies asleep, wheel animators stopped.
    void park(int n) {
        static const char* const kinds[] = {"Carros/Carro1", "Carros/Carro2", "Carros/Carro3", "Carros/Carro4", "Carros/Carro5"};
        for (int i = 0; i < n; ++i) {
            const Template* t = Resources::Load(kinds[i % 5]);
            if (!t || !Instantiate(*t, Vec3(-20.0f + 4.0f * float(i % 10), 0, -70.0f - 7.0f * float(i / 10)))) {
                std::fprintf(stderr, "cannot park %s\n", kinds[i % 5]);
                std::abort();
            }
        }
        session_.step(kSettleFrames);
    }

    void frame() { session_.step(); }
    void frames(int n) { session_.step(n); }
    pkg::CarController* car() { return FindObjectOfType<pkg::CarController>(); }
    PhysicsWorld& physics() { return *session_.engine().system<PhysicsWorld>(); }

private:
    static app::SessionOptions options() {
        app::SessionOptions o;  // no prefs file: a store in memory
        o.contentDir = GARAGEM_CONTENT_DIR;
        o.firstScene = "Menu";
        return o;
    }

    app::Session session_;
};

void BM_CidadeFrame(benchmark::State& state, bool driving) {
    Cidade scene;
    if (driving) scene.startDriving();
    int framesSinceLoad = 0;
    double speedSum = 0;
    for (auto _ : state) {
        if (driving && framesSinceLoad == kDriveFrames) {
            state.PauseTiming();
            scene.load();
            scene.startDriving();
            framesSinceLoad = 0;
            state.ResumeTiming();
        }
        scene.frame();
        ++framesSinceLoad;
        if (driving) speedSum += scene.car()->speed;
    }
    state.SetLabel(driving ? "throttle held from a standstill, reloaded every 10 s" : "car and trailer standing");
    if (driving && state.iterations() > 0) state.counters["mean_km_h"] = speedSum / double(state.iterations());
}

// Parked cars: the frame of "Cidade" with `n` cars parked and settled, against the same town without
// them, in alternating blocks (the scene is loaded anew before each block, untimed), so that both see
// the same machine load. The time is the frame with the cars; the counters give the town's frame
// without them, the cars' share and the share of each car.
void BM_CidadeParked(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    constexpr int kBlock = 600;
    Cidade scene;
    double withSeconds = 0, withoutSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        double with = 0;
        for (int parked : {n, 0}) {
            scene.load();
            scene.park(parked);
            const auto t0 = Clock::now();
            scene.frames(kBlock);
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (parked ? withSeconds : withoutSeconds) += seconds;
            if (parked) with = seconds;
        }
        state.SetIterationTime(with / kBlock);
    }
    const double frames = double(state.iterations()) * kBlock;
    if (frames > 0) {
        state.counters["town_us"] = withoutSeconds / frames * 1e6;
        state.counters["parked_us"] = (withSeconds - withoutSeconds) / frames * 1e6;
        state.counters["per_car_us"] = (withSeconds - withoutSeconds) / frames * 1e6 / n;
    }
}

// ---------------------------------------------------------------- the same Bullet world, stepped directly

struct RawVehicle {
    Rigidbody* body = nullptr;
    btRigidBody* rb = nullptr;
    std::vector<rawwheels::Wheel> wheels;
};

btVector3 bt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }

// The scene's Bullet world with its wheels taken over: each step casts the wheel rays, applies the
// wheel forces and steps the world, with no engine bookkeeping around it.
class RawStepper {
public:
    explicit RawStepper(PhysicsWorld& world) : world_(world), bullet_(world.bullet()), gravity_(glm::length(world.gravity())) {
        world.sync();
        for (Rigidbody* body : FindObjectsOfType<Rigidbody>()) {
            phys::BodySlot* slot = world.slotOf(*body);
            if (!slot || !slot->rb || !slot->inWorld) continue;
            RawVehicle v;
            v.body = body;
            v.rb = slot->rb.get();
            vehicles_.push_back(v);
        }
        capture();
    }

    // Reads the wheels' layout and settings (after the engine has placed the bodies).
    void capture() {
        for (RawVehicle& v : vehicles_) v.wheels.clear();
        for (WheelCollider* w : FindObjectsOfType<WheelCollider>()) {
            Rigidbody* owner = PhysicsWorld::findOwnerBody(w->transform());
            auto it = std::find_if(vehicles_.begin(), vehicles_.end(), [&](const RawVehicle& v) { return v.body == owner; });
            if (it == vehicles_.end()) continue;
            RawVehicle& v = *it;
            const btTransform toBody = v.rb->getWorldTransform().inverse();
            const phys::Pose wp = phys::worldPose(w->transform());
            const Quat steer = wp.q * glm::angleAxis(glm::radians(w->steerAngle()), Vec3(0, 1, 0));
            rawwheels::Wheel r;
            r.top = toBody * bt(wp.p + wp.q * (wp.s * w->center()));
            r.up = toBody.getBasis() * bt(glm::normalize(wp.q * Vec3(0, 1, 0)));
            r.forward = toBody.getBasis() * bt(steer * Vec3(0, 0, 1));
            r.params = phys::wheelParams(*w);
            r.sprung = w->sprungMass();
            r.share = v.body->mass() > 0 ? std::clamp(r.sprung / v.body->mass(), 0.0f, 1.0f) : 0.25f;
            r.forceHeight = w->forceAppPointDistance();
            const int layer = w->gameObject().layer() & 31;
            r.group = int(1u << layer);
            r.mask = world_.collisionMask(layer);
            v.wheels.push_back(r);
        }
    }

    void step() {
        for (RawVehicle& v : vehicles_) rawwheels::step(bullet_, *v.rb, v.wheels, gravity_, kStep);
        bullet_.stepSimulation(kStep, 0);
    }

    // Puts the bodies' objects where Bullet has them, as the engine's own step ends, so that the
    // engine's next step goes on from the raw steps without taking them for teleports.
    void handBack() {
        for (RawVehicle& v : vehicles_) {
            phys::BodySlot* slot = world_.slotOf(*v.body);
            if (!slot || v.rb->getActivationState() == ISLAND_SLEEPING) continue;
            const btTransform t = v.rb->getWorldTransform() * phys::rigid(slot->com).inverse();
            Transform& tr = v.body->transform();
            tr.setLocalPosition(phys::toGlm(t.getOrigin()));
            tr.setLocalRotation(glm::normalize(phys::toGlm(t.getRotation())));
            const phys::Pose now = phys::worldPose(tr);
            slot->prevPose = slot->currPose = slot->lastPose = now;
        }
    }

private:
    PhysicsWorld& world_;
    btDiscreteDynamicsWorld& bullet_;
    float gravity_;
    std::vector<RawVehicle> vehicles_;
};

// Brings the scene to the state the variant measures.
void prepare(Cidade& scene, bool driving) {
    if (!driving) return;
    scene.hitchTrailer();
    scene.startDriving(0.5f);
    scene.frames(120);
    Input::releaseAll();  // from here on only the physics world runs: the wheels keep their torques
}

// One iteration: a block of raw steps, then a block of engine steps, on the same world.
void BM_CidadePhysicsStep(benchmark::State& state, bool driving) {
    constexpr int kBlock = 100;
    constexpr int kItersPerLoad = 15;  // a minute of game time
    constexpr float kSquare = 40;      // metres from the start: the circling car stays well inside
    Cidade scene;
    prepare(scene, driving);
    PhysicsWorld* world = &scene.physics();
    std::optional<RawStepper> raw(std::in_place, *world);
    double engineSeconds = 0, rawSeconds = 0;
    int iters = 0;
    double speedSum = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Rigidbody* car = scene.car()->gameObject().GetComponent<Rigidbody>();
        if (driving && (++iters % kItersPerLoad == 0 || glm::length(car->position()) > kSquare)) {
            state.PauseTiming();
            scene.load();
            prepare(scene, driving);
            world = &scene.physics();
            raw.emplace(*world);
            state.ResumeTiming();
        }
        auto t0 = Clock::now();
        for (int i = 0; i < kBlock; ++i) raw->step();
        auto t1 = Clock::now();
        raw->handBack();
        auto t2 = Clock::now();
        for (int i = 0; i < kBlock; ++i) world->fixedStep(kStep);
        auto t3 = Clock::now();
        rawSeconds += std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += std::chrono::duration<double>(t3 - t2).count();
        speedSum += glm::length(scene.car()->gameObject().GetComponent<Rigidbody>()->velocity()) * 3.6;
    }
    state.SetLabel(driving ? "car circling with the trailer hitched" : "car and trailer standing");
    if (driving && state.iterations() > 0) state.counters["mean_km_h"] = speedSum / double(state.iterations());
    const double steps = double(state.iterations()) * kBlock;
    if (steps > 0 && rawSeconds > 0) {
        state.counters["raw_ns"] = rawSeconds / steps * 1e9;
        state.counters["engine_ns"] = engineSeconds / steps * 1e9;
        state.counters["ratio"] = engineSeconds / rawSeconds;
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_CidadeFrame, standing, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CidadeFrame, driving, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CidadeParked)->ArgName("cars")->Arg(1)->Arg(10)->Arg(30)->Arg(100)->Iterations(8)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CidadePhysicsStep, standing, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_CidadePhysicsStep, driving, true)->Unit(benchmark::kMicrosecond);

