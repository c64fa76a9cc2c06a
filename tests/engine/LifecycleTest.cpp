/*
 * Steps an Engine by hand and compares the callbacks that its components record with exact
 * expected lists, so both the order of calls and their absence are checked. Two probe families do
 * the recording: Probe writes through a global pointer that its fixture sets, while LifeProbe and
 * its subclasses write through the shared recorder and take their labels from a one-shot slot
 * filled just before creation. Hooks on LifeProbe let a test create or deactivate things from
 * inside a callback. Many tests clear the list between phases, so a list covers just the calls
 * since the last clear.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include "CallRecorder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace eng;

namespace {
// Points at the running fixture's list and is null outside a LifecycleTest, in which case Probe
// records nothing.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
    ENG_COMPONENT(Probe, Component)
    std::string label = "p";
    int hits = 0;
    void Awake() override { rec("Awake"); }
    void OnEnable() override { rec("OnEnable"); }
    void Start() override { rec("Start"); }
    void Update() override { rec("Update"); }
    void LateUpdate() override { rec("LateUpdate"); }
    void OnDisable() override { rec("OnDisable"); }
    void OnDestroy() override { rec("OnDestroy"); }
    void Hit() { ++hits; rec("Hit"); }
    // Runs as far as the co_await inside StartCoroutine, so "begin" is recorded at once; "after"
    // follows when half a second of game time has passed.
    eng::Routine Wait() {
        rec("begin");
        co_await WaitSeconds{0.5f};
        rec("after");
    }
    void rec(const char* what) {
        if (g_calls) g_calls->push_back(label + "." + what);
    }
};
ENG_REGISTER_COMPONENT(Probe, "Probe")
void Probe::reflect(ComponentBuilder<Probe>& r) {
    // The string "Hit" registered below is the name that the delayed-call test hands to Invoke.
    r.field("label", &Probe::label).field("hits", &Probe::hits);
    r.method("Hit", &Probe::Hit);
}

// The destructor body runs before the members are destroyed, so g_calls is already null when the
// engine goes down and callbacks made then are dropped. The list is declared before the engine and
// therefore outlives it.
struct LifecycleTest : ::testing::Test {
    std::vector<std::string> calls;
    Engine engine;
    LifecycleTest() {
        g_calls = &calls;
        log::setEcho(false);
    }
    ~LifecycleTest() override { g_calls = nullptr; }
};
}  // namespace

TEST_F(LifecycleTest, MomentsRunInOrderAndHandlesEmptyOnDestroy) {
    GameObject* go = engine.createObject("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    // Awake and OnEnable have run inside AddComponent, because the object is active; Start waits
    // for the first step.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    engine.step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    calls.clear();
    go->SetActive(false);
    engine.step(1.0f / 60);
    // The step after the deactivation adds neither Update nor LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
    go->SetActive(true);
    calls.clear();
    Destroy(go);
    // The handle reads empty and both closing callbacks have run before the next step; the object
    // count is checked after it.
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
    engine.step(1.0f / 60);
    EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedCallsAndRoutinesFollowGameTime) {
    GameObject* go = engine.createObject("a");
    auto* p = go->AddComponent<Probe>();
    p->Invoke("Hit", 0.1f);
    p->setEnabled(false);  // delayed calls fire on disabled components too
    // Four steps make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    for (int i = 0; i < 4; ++i) engine.step(0.02f);
    EXPECT_EQ(p->hits, 0);
    engine.step(0.02f);
    EXPECT_EQ(p->hits, 1);
    p->setEnabled(true);
    calls.clear();
    p->StartCoroutine(p->Wait());
    EXPECT_EQ(calls.back(), "p.begin");
    for (int i = 0; i < 24; ++i) engine.step(0.02f);  // 0.48 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.after"), 0);
    // The 25th step brings the total to 0.5 s, which is when the wait ends.
    engine.step(0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.after"), 1);
}

// ---------------------------------------------------------------- the moments, rule by rule

namespace {

using coretest::EngineTest;
using coretest::Lines;
using coretest::record;

// The label the next probe takes at construction, so that its Awake is already labelled.
std::string& nextLabel() {
    // An empty string means that no label is waiting, and a LifeProbe made then calls itself "x".
    static std::string s;
    return s;
}

// Records every moment as "label.Moment"; optional hooks let a test act from inside a moment.
class LifeProbe : public Component {
    ENG_COMPONENT(LifeProbe, Component)
    LifeProbe() : label(nextLabel().empty() ? "x" : std::exchange(nextLabel(), "")) {}
    // Taken from nextLabel() with std::exchange, which empties the slot, so one label can't pass
    // on to a second probe.
    std::string label;
    int setting = 5;
    // onAwake and onStart stay set after they run, whereas onUpdate is used up by its first call.
    std::function<void(LifeProbe&)> onAwake, onStart, onUpdate;
    void Awake() override {
        record(label + ".Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { record(label + ".OnEnable"); }
    void Start() override {
        record(label + ".Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        record(label + ".Update");
        // The member is emptied before the hook runs, so a hook that creates a probe does so in
        // one frame and not in each. The temporary keeps the function alive during the call.
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
    void LateUpdate() override { record(label + ".LateUpdate"); }
    void FixedUpdate() override { record(label + ".FixedUpdate"); }
    void OnDisable() override { record(label + ".OnDisable"); }
    void OnDestroy() override { record(label + ".OnDestroy"); }
};
ENG_REGISTER_COMPONENT(LifeProbe, "LifeProbe")
void LifeProbe::reflect(ComponentBuilder<LifeProbe>& r) { r.field("setting", &LifeProbe::setting); }

// Lower orders run first, so -10 puts this type ahead of LifeProbe, which sets no order of its
// own.
class EarlyProbe : public LifeProbe {
    ENG_COMPONENT(EarlyProbe, LifeProbe)
};
ENG_REGISTER_COMPONENT(EarlyProbe, "EarlyProbe")
void EarlyProbe::reflect(ComponentBuilder<EarlyProbe>& r) { r.executionOrder(-10); }

class LateProbe : public LifeProbe {
    ENG_COMPONENT(LateProbe, LifeProbe)
};
ENG_REGISTER_COMPONENT(LateProbe, "LateProbe")
void LateProbe::reflect(ComponentBuilder<LateProbe>& r) { r.executionOrder(10); }

// Inherits its base's order.
class LaterStillProbe : public LateProbe {
    ENG_COMPONENT(LaterStillProbe, LateProbe)
};
ENG_REGISTER_COMPONENT(LaterStillProbe, "LaterStillProbe")
void LaterStillProbe::reflect(ComponentBuilder<LaterStillProbe>&) {}

// The 1000-second physics step keeps FixedUpdate lines out of the exact lists; the test of pass
// order sets a short one to bring them in.
struct Moments : EngineTest {
    // Physics steps only where a test asks for them.
    Moments() { engine.time().fixedDeltaTime = 1000; }
    template <class T = LifeProbe>
    T* probe(GameObject* go, const std::string& label) {
        // The label must be in place before AddComponent, which on an active object already runs
        // Awake.
        nextLabel() = label;
        return go->AddComponent<T>();
    }
    template <class T = LifeProbe>
    T* probe(const std::string& label) {
        return probe<T>(engine.createObject(label), label);
    }
    // A dormant object made active in the world only when the test says so.
    GameObject* inactiveObject(const std::string& name) {
        GameObject* go = engine.createObject(name);
        // The object has no probes yet, so nothing is recorded here, and probes added later stay
        // silent until it is activated.
        go->SetActive(false);
        return go;
    }
};

}  // namespace

TEST_F(Moments, ConstructionGivesFieldDefaultsAndNoCallbacks) {
    // Made through the type registry and attached to no object: its own enabled flag is true, yet
    // it doesn't count as active.
    auto made = TypeInfo::byName("LifeProbe")->create();
    auto* p = static_cast<LifeProbe*>(made.get());
    EXPECT_EQ(p->setting, 5);
    EXPECT_TRUE(p->enabled());
    EXPECT_FALSE(p->isActiveAndEnabled());

    GameObject* off = inactiveObject("off");
    LifeProbe* q = probe(off, "q");
    EXPECT_TRUE(q->enabled());
    EXPECT_FALSE(q->isActiveAndEnabled());
    EXPECT_EQ(&q->gameObject(), off);
    // Two frames prove that no callback was merely postponed.
    frames(2);
    EXPECT_TRUE(calls.empty()) << ::testing::PrintToString(calls);
}

TEST_F(Moments, AwakeOnceWhenFirstActiveAndOnEnableEachTimeItBecomesEnabledAndActive) {
    GameObject* parent = inactiveObject("parent");
    GameObject* child = engine.createObject("child");
    // Parented before the probes are added, so the child, though active itself, is already
    // inactive in the hierarchy when they arrive.
    child->transform().SetParent(&parent->transform());
    LifeProbe* p = probe(child, "p");
    LifeProbe* off = probe(child, "off");
    // Before the first Awake this changes the flag and nothing else: no OnDisable is recorded.
    off->setEnabled(false);
    EXPECT_TRUE(calls.empty()) << "no creation while the object is inactive in the hierarchy";

    parent->SetActive(true);
    EXPECT_EQ(calls, (Lines{"p.Awake", "p.OnEnable", "off.Awake"})) << "a disabled component is created, not enabled";
    EXPECT_TRUE(p->isActiveAndEnabled());
    EXPECT_FALSE(off->isActiveAndEnabled());
    calls.clear();

    parent->SetActive(false);
    parent->SetActive(true);
    p->setEnabled(false);
    p->setEnabled(true);
    off->setEnabled(true);
    // The first pair comes from toggling the parent, the second from toggling p's own flag. The
    // component "off" is silent through both and gets its first OnEnable when its flag is set.
    EXPECT_EQ(calls, (Lines{"p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnEnable", "off.OnEnable"}));
    calls.clear();

    // Re-parenting under an inactive object is a deactivation too.
    GameObject* shelf = inactiveObject("shelf");
    child->transform().SetParent(&shelf->transform());
    child->transform().SetParent(nullptr);
    EXPECT_EQ(calls, (Lines{"p.OnDisable", "off.OnDisable", "p.OnEnable", "off.OnEnable"}));
}

TEST_F(Moments, AComponentThatDeactivatesItsObjectInAwakeIsNotEnabled) {
    GameObject* go = inactiveObject("go");
    LifeProbe* p = probe(go, "p");
    // Deactivating here stops the activation midway: p gets no OnEnable, and q, next on the same
    // object, doesn't even get Awake.
    p->onAwake = [](LifeProbe& self) { self.gameObject().SetActive(false); };
    LifeProbe* q = probe(go, "q");
    go->SetActive(true);
    EXPECT_EQ(calls, (Lines{"p.Awake"}));
    p->onAwake = nullptr;
    go->SetActive(true);
    // The list was not cleared, so p.Awake is still the one from the first activation. The second
    // activation begins with p.OnEnable and gives q the Awake it missed.
    EXPECT_EQ(calls, (Lines{"p.Awake", "p.OnEnable", "q.Awake", "q.OnEnable"}));
    EXPECT_TRUE(q->isActiveAndEnabled());
}

TEST_F(Moments, StartOnceBeforeTheFirstUpdateOnTheFirstFrameItIsEnabledAndActive) {
    LifeProbe* a = probe("a");
    LifeProbe* b = probe("b");
    b->setEnabled(false);  // before its first frame: no Start until re-enabled
    frames(2);
    EXPECT_EQ(callsOf("a."), (Lines{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
    EXPECT_EQ(callsOf("b."), (Lines{"b.Awake", "b.OnEnable", "b.OnDisable"}));
    calls.clear();

    b->setEnabled(true);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    frames(1);
    // The Start pass finishes before any Update, so b.Start precedes a.Update. In the later passes
    // a stays ahead of b, being created first, although b started a frame later.
    EXPECT_EQ(calls, (Lines{"b.OnEnable", "a.OnDisable", "a.OnEnable", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                            "b.LateUpdate"}))
        << "Start only once; a re-activated component goes straight to Update";
    calls.clear();

    // Enabled and disabled again before its first frame: still no Start.
    LifeProbe* c = probe("c");
    c->setEnabled(false);
    c->setEnabled(true);
    // Enabled twice but disabled when the frame comes, so c must be passed over now and still get
    // one Start, not two, once it is enabled for good.
    c->setEnabled(false);
    frames(1);
    EXPECT_TRUE(callsOf("c.Start").empty());
    c->setEnabled(true);
    frames(1);
    EXPECT_EQ(callsOf("c.Start").size(), 1u);
}

TEST_F(Moments, ComponentsCreatedDuringAPassStartAtTheRightTime) {
    LifeProbe* spawner = probe("spawner");
    LifeProbe* other = probe("other");
    spawner->onStart = [&](LifeProbe&) { probe("fromStart"); };
    // The hook clears itself when it runs, so the second frame below creates no further probe.
    other->onUpdate = [&](LifeProbe&) { probe("fromUpdate"); };
    frames(1);
    // Both newcomers wake at once inside the callback that creates them. The one made in Start
    // still joins that Start pass and the whole frame; the one made in Update gets no Start,
    // Update or LateUpdate until the next.
    EXPECT_EQ(calls, (Lines{"spawner.Awake", "spawner.OnEnable", "other.Awake", "other.OnEnable",  // created
                            "spawner.Start", "fromStart.Awake", "fromStart.OnEnable", "other.Start",
                            "fromStart.Start",  // later in the same Start pass
                            "spawner.Update", "other.Update", "fromUpdate.Awake", "fromUpdate.OnEnable",
                            "fromStart.Update",  // fromUpdate waits for the next frame's Start pass
                            "spawner.LateUpdate", "other.LateUpdate", "fromStart.LateUpdate"}));
    calls.clear();
    frames(1);
    EXPECT_EQ(callsOf("fromUpdate."), (Lines{"fromUpdate.Start", "fromUpdate.Update", "fromUpdate.LateUpdate"}));
}

TEST_F(Moments, DeactivatingAParentDisablesEverythingBelowDepthFirstInChildOrder) {
    // root { a { a1, a2 }, b }, two components on a.
    GameObject* root = inactiveObject("root");
    // Nodes are built while the root is inactive, so their probes record nothing until the root is
    // switched on.
    auto node = [&](const std::string& name, GameObject* parent) {
        GameObject* go = engine.createObject(name);
        go->transform().SetParent(&parent->transform());
        probe(go, name);
        return go;
    };
    probe(root, "root");
    GameObject* a = node("a", root);
    probe(a, "a'");
    node("a1", a);
    node("a2", a);
    node("b", root);

    root->SetActive(true);
    // An object's own components come before its children, and each component gets Awake and
    // OnEnable together before the next one is touched.
    EXPECT_EQ(calls, (Lines{"root.Awake", "root.OnEnable", "a.Awake", "a.OnEnable", "a'.Awake", "a'.OnEnable", "a1.Awake",
                            "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"}));
    // Uses up each probe's Start, so that a second one after re-activation would show.
    frames(1);
    calls.clear();

    root->SetActive(false);
    EXPECT_EQ(calls, (Lines{"root.OnDisable", "a.OnDisable", "a'.OnDisable", "a1.OnDisable", "a2.OnDisable", "b.OnDisable"}));
    calls.clear();
    root->SetActive(true);
    EXPECT_EQ(calls, (Lines{"root.OnEnable", "a.OnEnable", "a'.OnEnable", "a1.OnEnable", "a2.OnEnable", "b.OnEnable"}))
        << "no second Awake";
    frames(1);
    EXPECT_TRUE(callsOf("a1.Start").empty()) << "no second Start";
}

TEST_F(Moments, PassesRunInCreationOrderUnlessTheTypeHasAnExecutionOrder) {
    engine.time().fixedDeltaTime = 1.0f / 60;
    probe<LateProbe>("late");
    LifeProbe* plain = probe("plain1");
    probe<EarlyProbe>("early");
    probe<LaterStillProbe>("laterStill");
    probe("plain2");
    calls.clear();
    frames(1);
    // Sorted by order, then by creation: "late" was created first but has order 10, which
    // "laterStill" shares through its base, so the two come last in the order they were made.
    const Lines order{"early", "plain1", "plain2", "late", "laterStill"};
    // Picks the calls that end in the given moment and strips that ending, so "early.Update" gives
    // "early". The leading dot matters: without it "Update" would match LateUpdate and FixedUpdate
    // too.
    auto pass = [&](const std::string& moment) {
        const std::string tail = "." + moment;
        Lines out;
        for (auto& c : calls)
            if (c.size() > tail.size() && c.compare(c.size() - tail.size(), tail.size(), tail) == 0)
                out.push_back(c.substr(0, c.size() - tail.size()));
        return out;
    };
    EXPECT_EQ(pass("Start"), order);
    EXPECT_EQ(pass("Update"), order);
    EXPECT_EQ(pass("LateUpdate"), order);

    // A component created in the middle of a pass joins it from the next frame, in its place, and
    // the pass still calls everyone exactly once.
    plain->onUpdate = [&](LifeProbe&) { probe<EarlyProbe>("early2"); };
    calls.clear();
    frames(1);
    // early2 sorts ahead of plain1, whose Update creates it. Slotting it in during the pass would
    // shift the entries behind it, and plain1 could be called twice.
    EXPECT_EQ(pass("Update"), order);
    calls.clear();
    frames(1);
    // The newcomer shares order -10 with "early" and was created later, so it comes second.
    const Lines withNewcomer{"early", "early2", "plain1", "plain2", "late", "laterStill"};
    EXPECT_EQ(pass("FixedUpdate"), order) << "the physics step comes before the newcomer's Start";
    EXPECT_EQ(pass("Start"), Lines{"early2"});
    EXPECT_EQ(pass("Update"), withNewcomer);
    calls.clear();
    frames(1);
    EXPECT_EQ(pass("FixedUpdate"), withNewcomer);
    EXPECT_EQ(pass("Update"), withNewcomer);
    EXPECT_EQ(pass("LateUpdate"), withNewcomer);
}
