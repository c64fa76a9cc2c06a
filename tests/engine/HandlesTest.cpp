// Handles and destruction: a Ref reads empty once its target is destroyed, Destroy stops every
// callback of the target at once, and the memory goes at the end of the frame.
#include "CallRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

using namespace eng;
using coretest::EngineTest;
using coretest::Lines;
using coretest::record;

namespace {

// Checks the gap between destroying something and releasing its memory: handles read empty and
// callbacks stop at once, while raw pointers stay readable until a frame ends. This counter rises
// in HandleProbe's destructor, so it marks the release, and the HandlesTest fixture zeroes it
// because it outlives each test. Killer runs a one-time action in its Update, which lets a test
// destroy things in the middle of a frame. The HandlesAcrossEngines tests build their own engines,
// to check handles and the current engine when engines overlap or follow one another.
int g_released = 0;

class HandleProbe : public Component {
    ENG_COMPONENT(HandleProbe, Component)
    std::string label = "h";
    // A known value to read through a raw pointer after Destroy, while the memory must still be
    // there.
    int value = 42;
    ~HandleProbe() override { ++g_released; }
    void Update() override { record(label + ".Update"); }
    void LateUpdate() override { record(label + ".LateUpdate"); }
    void FixedUpdate() override { record(label + ".FixedUpdate"); }
    void OnDisable() override { record(label + ".OnDisable"); }
    void OnDestroy() override { record(label + ".OnDestroy"); }
    void Later() { record(label + ".Later"); }
    // Never finishes by itself, so it goes away only if destroying its component makes the
    // scheduler drop it.
    Routine Ticks() {
        for (;;) {
            co_await WaitFrame{};
            record(label + ".tick");
        }
    }
};
ENG_REGISTER_COMPONENT(HandleProbe, "HandleProbe")
void HandleProbe::reflect(ComponentBuilder<HandleProbe>& r) { r.method("Later", &HandleProbe::Later); }

// Destroys its target in its Update; created before the target so it runs first in the pass.
class Killer : public Component {
    ENG_COMPONENT(Killer, Component)
    std::function<void()> action;
    void Update() override {
        // Moved out before the call, so the action runs in a single Update and later frames find
        // nothing to do.
        if (action) std::exchange(action, nullptr)();
    }
};
ENG_REGISTER_COMPONENT(Killer, "Killer")
void Killer::reflect(ComponentBuilder<Killer>&) {}

struct HandlesTest : EngineTest {
    HandlesTest() { g_released = 0; }
};

}  // namespace

TEST_F(HandlesTest, RefsReadEmptyOnceTheTargetIsDestroyed) {
    GameObject* parent = engine.createObject("parent");
    GameObject* child = engine.createObject("child");
    child->transform().SetParent(&parent->transform());
    auto* p = child->AddComponent<HandleProbe>();
    auto* q = parent->AddComponent<HandleProbe>();

    Ref<GameObject> childRef(child);
    Ref<HandleProbe> probeRef(p);
    Ref<HandleProbe> copy = probeRef;
    // A handle to a derived type converts to a handle to its base and must follow the same target.
    Ref<Component> asBase = probeRef;
    Ref<HandleProbe> other(q);
    EXPECT_EQ(probeRef.get(), p);
    EXPECT_EQ(asBase.get(), p);
    EXPECT_EQ(probeRef->value, 42);
    EXPECT_TRUE(probeRef == copy);
    EXPECT_FALSE(probeRef == other);

    Destroy(q);  // a component alone: its object lives on
    EXPECT_FALSE(other);
    EXPECT_EQ(parent->GetComponent<HandleProbe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(parent));

    Destroy(parent);  // takes the child and its components along, at once
    for (bool alive : {bool(childRef), bool(probeRef), bool(copy), bool(asBase)}) EXPECT_FALSE(alive);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_TRUE(copy.empty());
    // A handle that lost its target equals one that never had any, so comparing does not reveal
    // what it once pointed to.
    EXPECT_TRUE(copy == Ref<HandleProbe>()) << "all empty handles are equal";

    engine.step(0.01f);
    EXPECT_FALSE(childRef) << "a released slot does not bring the handle back";
    // A new object may take the slot just released, and the old handle must not start resolving to
    // it.
    GameObject* reused = engine.createObject("new");
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(Ref<GameObject>(reused));
}

TEST(HandlesAcrossEngines, ARefFromAnEarlierEngineNeverResolves) {
    log::setEcho(false);
    std::vector<Ref<GameObject>> old;
    std::vector<uint32_t> oldSlots;
    {
        Engine first;
        for (int i = 0; i < 8; ++i) {
            GameObject* go = first.createObject("old");
            old.emplace_back(go);
            // The slot numbers are kept apart because the objects cannot be asked once their
            // engine is gone.
            oldSlots.push_back(go->id().index);
        }
    }
    Engine second;
    int reusedSlots = 0;
    // Makes 64 objects against 8 recorded slots, to give the second engine ample chance to hand
    // out the same ones.
    for (int i = 0; i < 64; ++i) {
        GameObject* go = second.createObject("new");
        // Each comparison adds 0 or 1. Without a reused slot the final check on the handles would
        // prove nothing, hence the expectation below.
        for (uint32_t s : oldSlots) reusedSlots += go->id().index == s;
    }
    EXPECT_GT(reusedSlots, 0) << "the new engine reuses the slots, so the generation must tell them apart";
    for (auto& r : old) EXPECT_FALSE(r);
}

TEST(HandlesAcrossEngines, TheNewestLiveEngineIsCurrent) {
    // Compared with at the end, so the test does not assume that no other engine is alive when it
    // starts.
    const bool before = Engine::hasCurrent();
    auto older = std::make_unique<Engine>();
    auto newer = std::make_unique<Engine>();
    EXPECT_EQ(&Engine::current(), newer.get());
    // Ending an engine that is not the current one must leave the current one in place.
    older.reset();  // out of order
    EXPECT_EQ(&Engine::current(), newer.get());
    EXPECT_EQ(FindGameObject("none"), nullptr);
    newer.reset();
    EXPECT_EQ(Engine::hasCurrent(), before);
}

namespace {
// Makes objects while its own is being destroyed, as a spawner's clean-up might.
class Littering : public Component {
    ENG_COMPONENT(Littering, Component)
    void OnDestroy() override {
        // The new objects carry no Littering component, so destroying them makes no more and the
        // clean-up comes to an end.
        for (int i = 0; i < 100; ++i) Engine::current().createObject("litter");
    }
};
ENG_REGISTER_COMPONENT(Littering, "Littering")
void Littering::reflect(ComponentBuilder<Littering>&) {}
}  // namespace

TEST(HandlesAcrossEngines, TearingDownSurvivesObjectsMadeDuringIt) {
    log::setEcho(false);
    // Declared outside the block so that it outlives the engine and can be read after the
    // teardown.
    Ref<GameObject> last;
    {
        Engine e;
        for (int i = 0; i < 3; ++i) e.createObject("l")->AddComponent<Littering>();
        e.resetScenes("Next");  // destroys the three, which make 300 more in the scene going away
        EXPECT_EQ(e.objectCount(), 0u) << "what an unloading scene makes goes with it";
        GameObject* go = e.createObject("last");
        // Its OnDestroy calls Engine::current() while the engine is being torn down, so the engine
        // has to stay current and able to create objects during that time.
        go->AddComponent<Littering>();
        last = Ref<GameObject>(go);
    }  // the engine's teardown makes 100 more
    EXPECT_FALSE(last);
}

namespace {
// The three ways a component can be destroyed: with its object, by itself, or through an ancestor
// of its object.
enum class Kill { Object, Component, Parent };
struct KillCase {
    const char* label;
    Kill what;
};
class DestroyStopsCallbacks : public HandlesTest, public ::testing::WithParamInterface<KillCase> {};
}  // namespace

TEST_P(DestroyStopsCallbacks, NothingRunsAfterDestroy) {
    // A fixed step as long as the frame gives one physics step per frame, so v.FixedUpdate appears
    // once before the kill.
    engine.time().fixedDeltaTime = 1.0f / 60;
    GameObject* killerObject = engine.createObject("killer");
    auto* killer = killerObject->AddComponent<Killer>();
    GameObject* parent = engine.createObject("parent");
    GameObject* go = engine.createObject("victim");
    go->transform().SetParent(&parent->transform());
    auto* victim = go->AddComponent<HandleProbe>();
    victim->label = "v";
    engine.step(1.0f / 60);  // started
    // The delay of 0.01 is shorter than a frame of about 0.0167, so the call would run in the next
    // step if the victim lived.
    victim->Invoke("Later", 0.01f);
    victim->StartCoroutine(victim->Ticks());
    calls.clear();

    killer->action = [&] {
        record("kill");
        switch (GetParam().what) {
            case Kill::Object: Destroy(go); break;
            case Kill::Component: Destroy(victim); break;
            case Kill::Parent: Destroy(parent); break;
        }
    };
    engine.step(1.0f / 60);  // the delayed call and the routine are due in this frame
    // FixedUpdate precedes the Update pass in which the kill happens. The victim's Update, delayed
    // call, tick and LateUpdate would all follow it, so none may appear. The list is the same for
    // the three targets.
    EXPECT_EQ(calls, (Lines{"v.FixedUpdate", "kill", "v.OnDisable", "v.OnDestroy"}));
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
    calls.clear();
    // Further frames would expose a callback that was only postponed, or a second release.
    for (int i = 0; i < 5; ++i) engine.step(1.0f / 60);
    EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
    EXPECT_EQ(g_released, 1);
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Targets, DestroyStopsCallbacks,
                         ::testing::Values(KillCase{"object", Kill::Object}, KillCase{"component", Kill::Component},
                                           KillCase{"parent", Kill::Parent}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(HandlesTest, MemoryIsReleasedAtTheEndOfTheFrame) {
    GameObject* go = engine.createObject("doomed");
    auto* probe = go->AddComponent<HandleProbe>();
    GameObject* witnessObject = engine.createObject("witness");
    auto* killer = witnessObject->AddComponent<Killer>();
    engine.step(0.01f);

    // Destroyed during Update: the raw pointer stays readable for the rest of this frame (the
    // sanitizer build checks these reads), and the memory goes at its end.
    int readLater = 0;
    // Captures locals by reference, which works because the action runs inside the step call
    // below.
    killer->action = [&] {
        Destroy(go);
        EXPECT_TRUE(go->isDestroyed());
        EXPECT_TRUE(probe->isDestroyed());
        readLater = probe->value;
        EXPECT_EQ(go->name(), "doomed");
        EXPECT_EQ(g_released, 0);
    };
    engine.step(0.01f);
    EXPECT_EQ(readLater, 42);
    EXPECT_EQ(g_released, 1);
    // Only the witness object is left.
    EXPECT_EQ(engine.objectCount(), 1u);

    // Destroyed between frames: released at the end of the next one.
    GameObject* again = engine.createObject("again");
    auto* second = again->AddComponent<HandleProbe>();
    Destroy(again);
    Destroy(again);  // twice is harmless
    Destroy(static_cast<GameObject*>(nullptr));
    EXPECT_EQ(second->value, 42);
    EXPECT_EQ(g_released, 1);
    // Starts capturing before the refused AddComponent, so that its message is caught.
    log::Capture capture;
    EXPECT_EQ(again->AddComponent<HandleProbe>(), nullptr) << "nothing is added to a destroyed object";
    EXPECT_TRUE(capture.contains("was destroyed"));
    engine.step(0.01f);
    // Goes from 1 to 2: the double Destroy releases the probe once, and the refused AddComponent
    // left nothing to release.
    EXPECT_EQ(g_released, 2);
    EXPECT_EQ(engine.objectCount(), 1u);
}
