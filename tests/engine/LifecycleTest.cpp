#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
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
    r.field("label", &Probe::label).field("hits", &Probe::hits);
    r.method("Hit", &Probe::Hit);
}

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
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    engine.step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    calls.clear();
    go->SetActive(false);
    engine.step(1.0f / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable"}));
    go->SetActive(true);
    calls.clear();
    Destroy(go);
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
    engine.step(0.02f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p.after"), 1);
}
