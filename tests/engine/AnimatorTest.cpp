// The animator: parameters by name and by id, transitions on each kind of condition, triggers, exit
// times and cross-fades, driven and blended poses, the disabled animator's kept pose, clip events
// and the IK pass.
#include "SceneFixture.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"
#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

using namespace eng;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Receives animation events and holds fields that curves animate.
class EventSink : public Component {
    ENG_COMPONENT(EventSink, Component)
    struct Inner {
        float x = 0;
        static void reflect(RecordBuilder<Inner>& r) { r.field("x", &Inner::x); }
    };
    // Each entry holds the call, its argument and the frame count, such as "Count 7 @3", so one
    // comparison checks order, value and timing.
    std::vector<std::string> calls;
    float level = 0;
    int steps = 0;
    bool on = false;
    Inner inner;

    void Ding() { note("Ding"); }
    void Count(int n) { note("Count " + std::to_string(n)); }
    void Say(std::string s) { note("Say " + s); }
    // Disables the animator from inside its own event call. The call is noted first, and the
    // Animator has to sit on the same object, as the pointer is used unchecked.
    void Stop() {
        note("Stop");
        GetComponent<Animator>()->setEnabled(false);
    }
    void note(const std::string& what) { calls.push_back(what + " @" + std::to_string(Time::frameCount())); }
};
ENG_REGISTER_COMPONENT(EventSink, "TestEventSink")
void EventSink::reflect(ComponentBuilder<EventSink>& r) {
    // Curves and events reach the component through the names given here. An event passes its
    // value to the method's parameter: {"function": "Count", "int": 7} calls Count(7). `note` is
    // not listed, so it is not offered to events.
    r.field("level", &EventSink::level).field("steps", &EventSink::steps).field("on", &EventSink::on).field("inner", &EventSink::inner);
    r.method("Ding", &EventSink::Ding).method("Count", &EventSink::Count).method("Say", &EventSink::Say).method("Stop", &EventSink::Stop);
}

// A second receiver, to show an event reaches every component that has the operation.
class OtherSink : public Component {
    ENG_COMPONENT(OtherSink, Component)
    int dings = 0;
    void Ding() { ++dings; }
};
ENG_REGISTER_COMPONENT(OtherSink, "TestOtherSink")
void OtherSink::reflect(ComponentBuilder<OtherSink>& r) { r.method("Ding", &OtherSink::Ding); }

struct AnimatorTest : scenetest::SceneFixture {
    // Declares the controller under a fresh name and builds "Raiz" with an Animator using it, the given
    // children and extra components.
    Animator* make(const std::string& controller, const std::string& children = "[]", const std::string& components = "[]") {
        // Static, so the number keeps rising over the tests of one process and no two calls
        // declare the same controller name; a controller left from an earlier test cannot be
        // picked up by mistake.
        static int serial = 0;
        std::string name = "AnimatorTest" + std::to_string(++serial);
        AnimatorController::declare(name, json::parse(controller));
        json comps = json::parse(components);
        // nlohmann json turns a braced list into an object when its elements are pairs that start
        // with a string; the double braces around "controller" make fields an object with one key.
        // The Animator goes in front of the extra components.
        comps.insert(comps.begin(), json{{"type", "Animator"}, {"fields", {{"controller", name}}}});
        json tree = {{"name", "Raiz"}, {"children", json::parse(children)}, {"components", comps}};
        return InstantiateJson(tree)->GetComponent<Animator>();
    }
    // With the default step, exact in binary, 4 frames are exactly 0.5 s. The expected frames,
    // exit times and fade weights in the tests below are counted in these eighths of a second.
    void frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    Transform& child(Animator* a, const char* path) { return *a->transform().Find(path); }
};

// Two states, A (default) and B, with one transition A -> B on the given condition; B goes back to A
// when the condition no longer holds is left out, so a test sees whether the transition was taken.
std::string twoStates(const std::string& paramJson, const std::string& conditionJson) {
    // paramJson becomes the content of the parameters array, conditionJson that of the conditions
    // array. Neither state has a clip and the transition has no duration or exit time, so the
    // state name alone tells the outcome after one frame.
    return R"({"parameters": [)" + paramJson + R"(],
               "layers": [{"states": [{"name": "A"}, {"name": "B"}],
                           "transitions": [{"from": "A", "to": "B", "conditions": [)" + conditionJson + "]}]}]}";
}

// Each value is written through one form and read through the other, which would fail if name and
// id led to separate storage. A trigger is read with GetBool; no frame runs here, so nothing uses
// it up before ResetTrigger.
TEST_F(AnimatorTest, ParametersByNameAndByIdAreTheSameParameter) {
    Animator* a = make(R"({"parameters": [{"name": "aro", "type": "float"}, {"name": "marcha", "type": "int"},
                                           {"name": "IsGrounded", "type": "bool"}, {"name": "pular", "type": "trigger"}],
                          "layers": [{"states": [{"name": "A"}]}]})");
    a->SetFloat("aro", 0.25f);
    EXPECT_FLOAT_EQ(a->GetFloat(animatorParamId("aro")), 0.25f);
    a->SetFloat(animatorParamId("aro"), 0.75f);
    EXPECT_FLOAT_EQ(a->GetFloat("aro"), 0.75f);
    a->SetInteger(animatorParamId("marcha"), 3);
    EXPECT_EQ(a->GetInteger("marcha"), 3);
    a->SetBool("IsGrounded", true);
    EXPECT_TRUE(a->GetBool(animatorParamId("IsGrounded")));
    a->SetTrigger(animatorParamId("pular"));
    EXPECT_TRUE(a->GetBool("pular"));
    a->ResetTrigger("pular");
    EXPECT_FALSE(a->GetBool(animatorParamId("pular")));
    EXPECT_TRUE(a->HasParameter("marcha"));
    EXPECT_TRUE(a->HasParameter(animatorParamId("pular")));
    EXPECT_FALSE(a->HasParameter("tala"));
    EXPECT_TRUE(logged.lines().empty());
}

// Expected lines for "tala": a asks for it three times, by name, by id and in a Get, and logs
// once; b logs once for itself, so the count is 2.
TEST_F(AnimatorTest, UnknownOrMismatchedParametersAreLoggedOncePerAnimatorAndIgnored) {
    const std::string c = R"({"parameters": [{"name": "aro", "type": "float"}], "layers": [{"states": [{"name": "A"}]}]})";
    Animator* a = make(c);
    Animator* b = make(c);
    a->SetFloat("tala", 1);
    a->SetFloat(animatorParamId("tala"), 2);  // same parameter by id: no second line
    EXPECT_EQ(a->GetFloat("tala"), 0.0f);
    b->SetFloat("tala", 1);  // another animator logs its own line
    a->SetBool("aro", true);  // a float set as a bool
    EXPECT_FLOAT_EQ(a->GetFloat("aro"), 0.0f);
    EXPECT_EQ(logged.count("no float parameter \"tala\""), 2u);
    EXPECT_EQ(logged.count("\"aro\" is a float, not a bool"), 1u);

    Animator* none = InstantiateJson(json::parse(R"({"name": "SemControlador", "components": [{"type": "Animator"}]})"))->GetComponent<Animator>();
    none->SetBool("x", true);
    EXPECT_FALSE(none->GetBool("x"));
    EXPECT_TRUE(logged.contains("(no controller)"));
    frames(2);  // runs without a controller
}

TEST_F(AnimatorTest, TransitionsOnEachKindOfCondition) {
    // The rows cover each mode from both sides. The numeric limits are strict: with value 0.5, 0.6
    // passes greater and 0.5 does not; with value 2, an int of 1 passes less and 2 does not.
    struct Case {
        // Where the condition would hold for a zero value, the parameter gets a default that makes
        // it fail: less than 0.5 starts from 1, notEquals 3 starts from 3. Otherwise the
        // transition would be taken before `set` runs.
        const char* param;
        const char* condition;
        std::function<void(Animator&)> set;
        bool taken;
    } cases[] = {
        {R"({"name": "p", "type": "bool"})", R"({"parameter": "p", "mode": "true"})", [](Animator& a) { a.SetBool("p", true); }, true},
        {R"({"name": "p", "type": "bool"})", R"({"parameter": "p", "mode": "true"})", [](Animator&) {}, false},
        {R"({"name": "p", "type": "bool", "default": true})", R"({"parameter": "p", "mode": "false"})", [](Animator& a) { a.SetBool("p", false); }, true},
        {R"({"name": "p", "type": "bool", "default": true})", R"({"parameter": "p", "mode": "false"})", [](Animator&) {}, false},
        {R"({"name": "p", "type": "float"})", R"({"parameter": "p", "mode": "greater", "value": 0.5})", [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
        {R"({"name": "p", "type": "float"})", R"({"parameter": "p", "mode": "greater", "value": 0.5})", [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {R"({"name": "p", "type": "float", "default": 1})", R"({"parameter": "p", "mode": "less", "value": 0.5})", [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
        {R"({"name": "p", "type": "float", "default": 1})", R"({"parameter": "p", "mode": "less", "value": 0.5})", [](Animator& a) { a.SetFloat("p", 0.5f); }, false},
        {R"({"name": "p", "type": "int"})", R"({"parameter": "p", "mode": "equals", "value": 3})", [](Animator& a) { a.SetInteger("p", 3); }, true},
        {R"({"name": "p", "type": "int"})", R"({"parameter": "p", "mode": "equals", "value": 3})", [](Animator& a) { a.SetInteger("p", 2); }, false},
        {R"({"name": "p", "type": "int", "default": 3})", R"({"parameter": "p", "mode": "notEquals", "value": 3})", [](Animator& a) { a.SetInteger("p", 4); }, true},
        {R"({"name": "p", "type": "int", "default": 3})", R"({"parameter": "p", "mode": "notEquals", "value": 3})", [](Animator&) {}, false},
        {R"({"name": "p", "type": "int"})", R"({"parameter": "p", "mode": "greater", "value": 2})", [](Animator& a) { a.SetInteger("p", 3); }, true},
        {R"({"name": "p", "type": "int"})", R"({"parameter": "p", "mode": "greater", "value": 2})", [](Animator& a) { a.SetInteger("p", 2); }, false},
        {R"({"name": "p", "type": "int", "default": 5})", R"({"parameter": "p", "mode": "less", "value": 2})", [](Animator& a) { a.SetInteger("p", 1); }, true},
        {R"({"name": "p", "type": "int", "default": 5})", R"({"parameter": "p", "mode": "less", "value": 2})", [](Animator& a) { a.SetInteger("p", 2); }, false},
        {R"({"name": "p", "type": "trigger"})", R"({"parameter": "p"})", [](Animator& a) { a.SetTrigger("p"); }, true},
        {R"({"name": "p", "type": "trigger"})", R"({"parameter": "p", "mode": "trigger"})", [](Animator&) {}, false},
    };
    for (const Case& c : cases) {
        Animator* a = make(twoStates(c.param, c.condition));
        frames(1);
        EXPECT_EQ(a->currentStateName(), "A");
        c.set(*a);
        frames(1);
        EXPECT_EQ(a->currentStateName(), c.taken ? "B" : "A") << c.param << " " << c.condition;
    }
}

TEST_F(AnimatorTest, ATriggerIsUsedUpByTheTransitionThatTakesIt) {
    Animator* a = make(R"({"parameters": [{"name": "efeito", "type": "trigger"}],
        "clips": {"Curto": {"length": 0.25}},
        "layers": [{"states": [{"name": "Nenhum"}, {"name": "Efeito", "clip": "Curto"}],
                    "transitions": [{"from": "Nenhum", "to": "Efeito", "conditions": [{"parameter": "efeito"}]},
                                    {"from": "Efeito", "to": "Nenhum", "exitTime": 1}]}]})");
    a->SetTrigger("efeito");
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Efeito");
    EXPECT_FALSE(a->GetBool("efeito"));
    // Curto lasts two frames. Four frames take it to its exit time and leave spare ones in which a
    // trigger not used up would start the effect again.
    frames(4);
    EXPECT_EQ(a->currentStateName(), "Nenhum");  // back after its clip, and not again

    // A trigger set while the animator cannot run waits for it.
    a->setEnabled(false);
    a->SetTrigger("efeito");
    frames(3);
    EXPECT_TRUE(a->GetBool("efeito"));
    EXPECT_EQ(a->currentStateName(), "Nenhum");
    a->setEnabled(true);
    frames(1);
    EXPECT_EQ(a->currentStateName(), "Efeito");
    EXPECT_FALSE(a->GetBool("efeito"));
}

TEST_F(AnimatorTest, ExitTimeThenCrossFadeBlendsTheTwoPoses) {
    // Both curves are constant, 0 and 10, so x shows nothing but the weight of B: x is 10 times
    // the weight.
    Animator* a = make(R"({"clips": {"Perto": {"length": 1, "curves": [{"path": "Obj", "property": "localPosition.x", "keys": [[0, 0]]}]},
                                     "Longe": {"length": 1, "curves": [{"path": "Obj", "property": "localPosition.x", "keys": [[0, 10]]}]}},
        "layers": [{"states": [{"name": "A", "clip": "Perto"}, {"name": "B", "clip": "Longe"}],
                    "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "duration": 0.5}]}]})",
                       R"([{"name": "Obj"}])");
    Transform& obj = child(a, "Obj");
    // Four frames are 0.5 s of the 1 s clip. The exit time is reached but the fade has not
    // started: x is still 0 and the first blended pose comes a frame later.
    frames(4);  // A reaches normalized time 0.5
    EXPECT_EQ(a->currentStateName(), "A");
    EXPECT_FLOAT_EQ(obj.localPosition().x, 0);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        xs.push_back(obj.localPosition().x);
        if (i < 3) {
            EXPECT_TRUE(a->IsInTransition());
        }
    }
    EXPECT_THAT(xs, ElementsAre(2.5f, 5.0f, 7.5f, 10.0f));
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->currentStateName(), "B");
}

// The keys map the parameter to the scale: 0 gives 1, 0.5 gives 1.5, 1 gives 2. A stale pose
// therefore shows as a different number than a fresh one after each change.
TEST_F(AnimatorTest, DisabledAnimatorKeepsItsPoseWhileParametersChange) {
    Animator* a = make(R"({"parameters": [{"name": "aro", "type": "float"}],
        "layers": [{"states": [{"name": "Roda", "drive": [{"parameter": "aro", "path": "Aro", "property": "localScale.x", "keys": [[0, 1], [1, 2]]}]}]}]})",
                       R"([{"name": "Aro"}])");
    Transform& aro = child(a, "Aro");
    a->SetFloat("aro", 1);
    frames(1);
    EXPECT_FLOAT_EQ(aro.localScale().x, 2);
    a->setEnabled(false);
    a->SetFloat("aro", 0.5f);
    frames(5);
    EXPECT_FLOAT_EQ(aro.localScale().x, 2);
    EXPECT_FLOAT_EQ(a->GetFloat("aro"), 0.5f);
    a->setEnabled(true);
    frames(1);
    EXPECT_FLOAT_EQ(aro.localScale().x, 1.5f);
    // An inactive object stops its animator the same way.
    a->gameObject().SetActive(false);
    a->SetFloat("aro", 0);
    frames(2);
    EXPECT_FLOAT_EQ(aro.localScale().x, 1.5f);
}

TEST_F(AnimatorTest, ClipEventsFireAtTheirTimesOnEveryComponentEnabledOrNot) {
    Animator* a = make(R"({"parameters": [{"name": "go", "type": "bool"}],
        "clips": {"Uma": {"length": 1, "events": [{"time": 0, "function": "Ding"}, {"time": 0.5, "function": "Count", "int": 7},
                                                  {"time": 1, "function": "Say", "string": "fim"}]},
                  "Volta": {"length": 0.5, "loop": true, "events": [{"time": 0, "function": "Ding"}, {"time": 0.25, "function": "Count", "int": 2}]}},
        "layers": [{"states": [{"name": "Uma", "clip": "Uma"}, {"name": "Volta", "clip": "Volta"}],
                    "transitions": [{"from": "Uma", "to": "Volta", "conditions": [{"parameter": "go", "mode": "true"}]}]}]})",
                       "[]", R"([{"type": "TestEventSink", "enabled": false}, {"type": "TestOtherSink"}])");
    auto* sink = a->GetComponent<EventSink>();
    auto* other = a->GetComponent<OtherSink>();
    ASSERT_FALSE(sink->enabled());
    // Taken before the first step. The frame count seen by an event in that step equals f0, hence
    // the - 1 in `at`: frame 1 maps to f0, frame 4 to f0 + 3.
    const int64_t f0 = engine.time().frameCount;
    auto at = [&](const std::string& what, int frame) { return what + " @" + std::to_string(f0 + frame - 1); };
    frames(12);  // 1.5 s: the one-shot clip fires each event once, at the frame whose step passes its time
    // Steps end at multiples of 0.125 s: 0.5 s is the end of frame 4, 1 s that of frame 8. An
    // event on the clip's last instant still fires, and the four frames after it repeat nothing.
    EXPECT_THAT(sink->calls, ElementsAre(at("Ding", 1), at("Count 7", 4), at("Say fim", 8)));
    EXPECT_EQ(other->dings, 1);

    sink->calls.clear();
    a->SetBool("go", true);
    frames(8);  // the looping clip: 0.5 s loops from frame 13, two loops in 8 frames
    // The loop counts its own time from frame 13: 0.25 s is reached in the second step, the 0.5 s
    // wrap in the fourth. The step that lands on the wrap already fires the time 0 event of the
    // next round, hence Ding in frames 16 and 20.
    EXPECT_THAT(sink->calls, ElementsAre(at("Ding", 13), at("Count 2", 14), at("Ding", 16), at("Count 2", 18), at("Ding", 20)));
}

TEST_F(AnimatorTest, AnEventNoComponentHasIsLoggedOnce) {
    Animator* a = make(R"({"clips": {"Volta": {"length": 0.25, "loop": true, "events": [{"time": 0.1, "function": "Buzinar"}]}},
                          "layers": [{"states": [{"name": "A", "clip": "Volta"}]}]})");
    frames(10);
    EXPECT_EQ(logged.count("no component has the operation \"Buzinar\""), 1u);
    EXPECT_EQ(a->currentStateName(), "A");
}

TEST_F(AnimatorTest, AnEventHandlerMayStopTheAnimator) {
    // Both events lie at time 0 and fall in the same frame, Stop before Ding. Disabling in the
    // first handler ends later frames but not the delivery already under way, so the sink holds
    // two calls and gains none in the two frames that follow.
    Animator* a = make(R"({"clips": {"C": {"length": 1, "events": [{"time": 0, "function": "Stop"}, {"time": 0, "function": "Ding"}]}},
                          "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
                       "[]", R"([{"type": "TestEventSink"}])");
    frames(3);
    auto* sink = a->GetComponent<EventSink>();
    ASSERT_EQ(sink->calls.size(), 2u);  // both events of that frame still reach it
    EXPECT_FALSE(a->enabled());
}

TEST_F(AnimatorTest, CurvesSetEveryChildOfAWildcardEulerAxesTogetherAndComponentFields) {
    // Path "" is the animator's own object, "*" its direct children. The intensity curve is the
    // one that changes over time; the rest have a single key, which holds for the whole clip.
    Animator* a = make(R"({"clips": {"C": {"length": 1, "curves": [
            {"path": "*", "property": "localScale.y", "keys": [[0, 2]]},
            {"path": "Porta", "property": "localEulerAngles.x", "keys": [[0, 10]]},
            {"path": "Porta", "property": "localEulerAngles.y", "keys": [[0, 20]]},
            {"path": "Porta/Luz", "property": "Light.intensity", "keys": [[0, 0], [1, 8]]},
            {"path": "Porta/Luz", "property": "Light.enabled", "keys": [[0, 0]]},
            {"path": "", "property": "TestEventSink.steps", "keys": [[0, 2.6]]},
            {"path": "", "property": "TestEventSink.on", "keys": [[0, 0.7]]},
            {"path": "", "property": "TestEventSink.inner.x", "keys": [[0, -1]]},
            {"path": "Marca", "property": "active", "keys": [[0, 0]]}]}},
        "layers": [{"states": [{"name": "A", "clip": "C"}]}]})",
                       R"([{"name": "Porta", "children": [{"name": "Luz", "components": [{"type": "Light"}]}]}, {"name": "Marca"}, {"name": "Outra"}])",
                       R"([{"type": "TestEventSink"}])");
    frames(4);  // half-way through the clip
    for (const char* c : {"Porta", "Marca", "Outra"}) EXPECT_FLOAT_EQ(child(a, c).localScale().y, 2) << c;
    EXPECT_FLOAT_EQ(child(a, "Porta/Luz").localScale().y, 1);  // "*" is one level only
    Vec3 e = child(a, "Porta").localEulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    // At 0.5 s the line from 0 to 8 gives 4. The light gets this value although another curve of
    // the same clip switches it off.
    auto* light = child(a, "Porta/Luz").gameObject().GetComponent<Light>();
    EXPECT_FLOAT_EQ(light->intensity, 4);
    EXPECT_FALSE(light->enabled());
    auto* sink = a->GetComponent<EventSink>();
    // Curve values are floats: an int field takes the nearest integer (2.6 gives 3, not 2) and a
    // bool field turns true at 0.7.
    EXPECT_EQ(sink->steps, 3);
    EXPECT_TRUE(sink->on);
    EXPECT_FLOAT_EQ(sink->inner.x, -1);
    EXPECT_FALSE(child(a, "Marca").gameObject().activeSelf());
}

TEST_F(AnimatorTest, BlendMixesTheTwoNearestClipsByTheParameter) {
    Animator* a = make(R"({"parameters": [{"name": "v", "type": "float"}],
        "clips": {"Parado": {"length": 1, "loop": true, "curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 0]]}]},
                  "Andar": {"length": 1, "loop": true, "curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 1]]}]},
                  "Correr": {"length": 1, "loop": true, "curves": [{"path": "", "property": "localPosition.x", "keys": [[0, 3]]}]}},
        "layers": [{"states": [{"name": "Chao", "blend": {"parameter": "v", "clips": [
            {"clip": "Parado", "threshold": 0}, {"clip": "Andar", "threshold": 0.5}, {"clip": "Correr", "threshold": 1}]}}]}]})");
    // Pairs of v and expected x. The clips stand at 0, 1 and 3: v = 0.75 is half-way between Andar
    // and Correr and gives (1 + 3) / 2 = 2. Outside the thresholds the end clip is used alone, so
    // 2 gives 3 and -1 gives 0.
    const std::pair<float, float> cases[] = {{0.25f, 0.5f}, {0.5f, 1}, {0.75f, 2}, {2, 3}, {-1, 0}};
    for (auto [v, x] : cases) {
        a->SetFloat("v", v);
        frames(1);
        EXPECT_FLOAT_EQ(a->transform().localPosition().x, x) << v;
    }
}

TEST_F(AnimatorTest, PlaySpeedAndLaterLayersWin) {
    Animator* a = make(R"({"clips": {"Um": {"length": 1, "curves": [{"path": "", "property": "localPosition.y", "keys": [[0, 1]]}]},
                                     "Dois": {"length": 1, "curves": [{"path": "", "property": "localPosition.y", "keys": [[0, 2]]}]}},
        "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Um"}, {"name": "B", "clip": "Dois"}]},
                   {"name": "Cima", "states": [{"name": "Vazio"}, {"name": "Por cima", "clip": "Dois", "speed": 0.5}]}]})");
    a->speed = 2;
    frames(1);
    // 0.125 s at speed 2 move the 1 s clip on by 0.25. y is 1 because the upper layer sits in
    // Vazio, which has no clip and so leaves the lower layer's value alone.
    EXPECT_FLOAT_EQ(a->normalizedTime(0), 0.25f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 1);
    // The state is found by name in the second layer without naming the layer. Its own speed
    // multiplies the animator's: 0.125 * 2 * 0.5 = 0.125.
    a->Play("Por cima");
    frames(1);
    EXPECT_EQ(a->currentStateName(1), "Por cima");
    EXPECT_FLOAT_EQ(a->normalizedTime(1), 0.125f);
    EXPECT_FLOAT_EQ(a->transform().localPosition().y, 2);  // the later layer sets it last
    a->Play("Nao existe");
    EXPECT_TRUE(logged.contains("no state \"Nao existe\""));
    EXPECT_EQ(a->layerCount(), 2);
}

TEST_F(AnimatorTest, MissingAnimatedObjectsAreContentProblemsUnlessOptional) {
    const std::string c = R"({"optionalPaths": ["portaL02"],
        "clips": {"C": {"length": 1, "curves": [{"path": "portaL", "property": "localEulerAngles.y", "keys": [[0, 1]]},
                                                 {"path": "portaL02/vidro", "property": "localPosition.y", "keys": [[0, 1]]},
                                                 {"path": "Luz", "property": "Light.intensity", "keys": [[0, 1]]}]}},
        "layers": [{"states": [{"name": "A", "clip": "C"}]}]})";
    // The tree has Luz without a Light and neither door. portaL is reported, while portaL02/vidro
    // is not, as its path lies below the optional portaL02; that leaves two problems, in the order
    // of the curves.
    Animator* a = make(c, R"([{"name": "Luz"}])");
    std::vector<std::string> problems;
    a->CheckContent(problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_THAT(problems[0], HasSubstr("no object \"portaL\" below \"Raiz\""));
    EXPECT_THAT(problems[1], HasSubstr("no Light on \"Raiz/Luz\""));
    frames(3);  // the running animator logs them once and animates the rest
    EXPECT_EQ(logged.count("no object \"portaL\""), 1u);
}

TEST_F(AnimatorTest, StartingValuesFromTheSceneFileAndTheIKPass) {
    // Declared by hand under a fixed name, because make() has no way to pass starting values in
    // the Animator's fields. The scene's 0.6 has to win over the controller's default of 0.1,
    // before a frame has run.
    AnimatorController::declare("AnimatorTestIK", json::parse(R"({"parameters": [{"name": "aro", "type": "float", "default": 0.1}],
        "clips": {"C": {"length": 1, "events": [{"time": 0, "function": "Ding"}]}},
        "layers": [{"states": [{"name": "A", "clip": "C"}]}]})"));
    GameObject* go = InstantiateJson(json::parse(R"({"name": "Personagem", "components": [
        {"type": "Animator", "fields": {"controller": "AnimatorTestIK",
                                        "parameters": [{"name": "aro", "type": "Float", "floatValue": 0.6}]}},
        {"type": "TestEventSink"}]})"));
    auto* a = go->GetComponent<Animator>();
    auto* sink = go->GetComponent<EventSink>();
    EXPECT_FLOAT_EQ(a->GetFloat("aro"), 0.6f);

    int global = 0;
    // The pass is not tied to one animator, so it filters for a. It holds a reference to the local
    // `global` and therefore has to be removed before the test ends.
    int pass = AnimationSystem::addIKPass([&](Animator& x) {
        if (&x == a) ++global;
    });
    a->addIKListener(*sink, [](Animator& x) { x.GetComponent<EventSink>()->note("IK"); });
    frames(1);
    ASSERT_EQ(sink->calls.size(), 2u);
    EXPECT_THAT(sink->calls[0], HasSubstr("Ding"));  // events, then the IK pass
    EXPECT_THAT(sink->calls[1], HasSubstr("IK"));
    sink->setEnabled(false);  // a listener runs only while its owner is enabled
    // Nothing is added: the listener's owner is disabled and the one-shot clip is past its event.
    // The global pass has no owner and still runs, which makes its second call.
    frames(1);
    EXPECT_EQ(sink->calls.size(), 2u);
    AnimationSystem::removeIKPass(pass);
    frames(1);
    EXPECT_EQ(global, 2);
    EXPECT_EQ(engine.system<AnimationSystem>()->animatorCount(), 1u);
}

}  // namespace

namespace {

// A door that opens and closes on a bool, with an event when it has opened.
const char* kPorta = R"({"parameters": [{"name": "aberta", "type": "bool"}],
    "clips": {"Abrir": {"length": 0.5, "curves": [{"path": "Porta", "property": "localEulerAngles.y", "keys": [[0, 0], [0.5, 60]]}],
                        "events": [{"time": 0.5, "function": "Ding"}]},
              "Fechar": {"length": 0.5, "curves": [{"path": "Porta", "property": "localEulerAngles.y", "keys": [[0, 60], [0.5, 0]]}]}},
    "layers": [{"states": [{"name": "Fechada"}, {"name": "Aberta", "clip": "Abrir"}, {"name": "Fechando", "clip": "Fechar"}],
                "transitions": [{"from": "Fechada", "to": "Aberta", "conditions": [{"parameter": "aberta", "mode": "true"}]},
                                {"from": "Fechando", "to": "Aberta", "conditions": [{"parameter": "aberta", "mode": "true"}]},
                                {"from": "Aberta", "to": "Fechando", "conditions": [{"parameter": "aberta", "mode": "false"}]}]}]})";

struct WakeUp {
    const char* name;
    void (*wake)(Animator&);
    const char* state;  // where the door is once it has settled again
    // Porta's y angle in degrees; it differs from the 30 the test writes by hand, so reaching it
    // proves the animator has written again.
    float angle;
};
// Each row starts from the opened door with aberta true. Clearing aberta closes it to 0; Play
// restarts the opening and ends at 60. The replaced controller also ends in Aberta, which needs
// aberta to be still true, as its first state is Fechada.
const WakeUp kWakeUps[] = {
    {"a parameter set", [](Animator& a) { a.SetBool("aberta", false); }, "Fechando", 0},
    {"a parameter written through reflection",
     [](Animator& a) {
         // Path of the first parameter's value field. Writing through it goes past SetBool, so the
         // animator has to notice the change without being told.
         FieldRef f = findFieldPath(a, "parameters.0.boolValue");
         readValue(*f.type, f.ptr, false, nullptr);
     },
     "Fechando", 0},
    {"Play", [](Animator& a) { a.Play("Aberta"); }, "Aberta", 60},
    {"another controller written through reflection",
     [](Animator& a) {
         // Runs declare once for the process, however often the lambda is called; the comma
         // expression is there to give the static a value.
         static const bool declared = (AnimatorController::declare("AnimatorTestPortaOutra", json::parse(kPorta)), true);
         (void)declared;
         FieldRef f = findFieldPath(a, "controller");
         readValue(*f.type, f.ptr, "AnimatorTestPortaOutra", nullptr);
     },
     "Aberta", 60},
    {"disabled and enabled again",
     [](Animator& a) {
         a.setEnabled(false);
         a.SetBool("aberta", false);
         a.setEnabled(true);
     },
     "Fechando", 0},
};

}  // namespace

// An animator whose pose time no longer changes rests: it is not stepped (a pose written over by
// other code stays), its time still counts, and it wakes for any change it follows.
TEST_F(AnimatorTest, ASettledAnimatorRestsUntilSomethingItFollowsChanges) {
    for (const WakeUp& w : kWakeUps) {
        SCOPED_TRACE(w.name);
        Animator* a = make(kPorta, R"([{"name": "Porta"}])", R"([{"type": "TestEventSink"}])");
        auto* sink = a->GetComponent<EventSink>();
        Transform& porta = child(a, "Porta");
        frames(1);
        EXPECT_TRUE(a->isSettled()) << "closed, nothing to play";
        a->SetBool("aberta", true);
        EXPECT_FALSE(a->isSettled());
        frames(6);
        EXPECT_NEAR(porta.localEulerAngles().y, 60, 1e-3f);
        EXPECT_TRUE(a->isSettled());
        const float opened = a->normalizedTime();

        // A marker pose: a resting animator leaves the 30 alone, one that still steps would put
        // back 60.
        porta.setLocalEulerAngles(Vec3(0, 30, 0));
        frames(8);
        EXPECT_NEAR(porta.localEulerAngles().y, 30, 1e-3f) << "a resting animator writes nothing";
        EXPECT_EQ(sink->calls.size(), 1u) << "the opened event fired once";
        // The time runs on past the end of the clip and while resting: 8 frames are 1 s, two
        // lengths of the 0.5 s clip, so the value grows by 2.
        EXPECT_FLOAT_EQ(a->normalizedTime(), opened + 8 * 0.125f / 0.5f);

        w.wake(*a);
        frames(6);
        EXPECT_EQ(a->currentStateName(), w.state);
        EXPECT_NEAR(porta.localEulerAngles().y, w.angle, 1e-3f);
        EXPECT_TRUE(a->isSettled());
        Destroy(&a->gameObject());
        frames(1);
    }
}

// What time or the parameters may still change keeps an animator stepping: a looping clip, a
// transition waiting for its exit time, a fade. Time spent resting counts towards an exit time.
TEST_F(AnimatorTest, AnAnimatorSettlesOnlyWhenTimeChangesNothing) {
    Animator* loop = make(R"({"clips": {"C": {"length": 0.25, "loop": true, "events": [{"time": 0, "function": "Ding"}]}},
        "layers": [{"states": [{"name": "A", "clip": "C"}]}]})", "[]", R"([{"type": "TestEventSink"}])");
    // Its transition has no condition: time alone will take it, so it may not settle before the
    // exit time has passed. With no clip the exit time counts in seconds.
    Animator* waits = make(R"({"layers": [{"states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "exitTime": 1}]}]})");
    // Here the exit time is joined by a condition. While go is false no amount of time takes the
    // transition, so this one may rest from the start.
    Animator* later = make(R"({"parameters": [{"name": "go", "type": "bool"}],
        "layers": [{"states": [{"name": "A"}, {"name": "B"}],
                    "transitions": [{"from": "A", "to": "B", "exitTime": 2, "conditions": [{"parameter": "go", "mode": "true"}]}]}]})");
    frames(4);
    EXPECT_FALSE(loop->isSettled());
    EXPECT_EQ(loop->GetComponent<EventSink>()->calls.size(), 3u);  // at 0, 0.25 and 0.5 s
    EXPECT_FALSE(waits->isSettled());
    EXPECT_TRUE(later->isSettled());
    // Nine frames so far, 1.125 s, which is past the 1 s exit time of `waits`. B has no way out
    // and no clip, so it settles there.
    frames(5);
    EXPECT_EQ(waits->currentStateName(), "B");
    EXPECT_TRUE(waits->isSettled());
    // 9 frames of 1/8 s: past the 2 s exit time only with the resting time counted.
    frames(8);
    // By now 17 frames, 2.125 s, have gone by. Setting go wakes the animator, and one frame must
    // be enough to take the transition.
    later->SetBool("go", true);
    frames(1);
    EXPECT_EQ(later->currentStateName(), "B");
}
