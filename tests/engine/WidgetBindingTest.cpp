// Widget event bindings read from content: fixed arguments, the event's value, the calling widget,
// content problems, bindings that no longer fit at run time (skipped with a log line), and the
// pointer-down and pointer-up lists of an event trigger.
#include "UiFixture.h"

#include "engine/core/Value.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerActions.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

using namespace eng;
using uitest::UiFixture;
using uitest::UiRecorder;

namespace {

// Makes one binding aimed at the recorder on "Alvo". The keys of `extra` are laid over the three
// basic ones, so a test can add arg, argString or argObject.
json binding(const char* method, json extra = json::object()) {
    json b = {{"target", "Alvo"}, {"component", "UiRecorder"}, {"method", method}};
    for (auto& [k, v] : extra.items()) b[k] = v;
    return b;
}

// A panel with the recorder "Alvo" and one widget "W" of `type` whose `event` lists `bindings`.
json panel(const char* type, const char* event, json bindings, json fields = json::object()) {
    // `fields` and `bindings` are taken by value, so adding the event list here leaves the
    // caller's json as it was.
    fields[event] = std::move(bindings);
    // "Vazio" carries no components of its own: it serves as an object argument, as a SetActive
    // target and as a target that lacks a UiRecorder. The names give the path "Panel/W" that the
    // expected messages quote.
    return {{"name", "Panel"},
            {"children",
             {{{"name", "Alvo"}, {"components", {{{"type", "UiRecorder"}}}}},
              {{"name", "Vazio"}},
              {{"name", "W"}, {"components", {{{"type", type}, {"fields", fields}}}}}}}};
}

}  // namespace

TEST_F(UiFixture, ClickBindingsPassTheirFixedArguments) {
    // The position in this list is the index that messages show: TakeSlider is the seventh entry,
    // hence onClick[6]. The SetActive entry comes after it to prove that a skipped binding does
    // not end the run.
    json list = {binding("Hit"),
                 binding("TakeInt", {{"arg", 7}}),
                 binding("TakeFloat", {{"arg", 0.5}}),
                 binding("TakeBool", {{"arg", 1}}),
                 binding("TakeString", {{"argString", "CorCaixa"}}),
                 binding("TakeObject", {{"argObject", "Vazio"}}),
                 binding("TakeSlider"),  // takes the calling widget: a button is no slider
                 {{"target", "Vazio"}, {"component", "GameObject"}, {"method", "SetActive"}, {"arg", 0}}};
    GameObject* root = InstantiateJson(panel("Button", "onClick", list));
    auto* rec = root->transform().Find("Alvo")->gameObject().GetComponent<UiRecorder>();
    auto* button = root->transform().Find("W")->gameObject().GetComponent<Button>();

    std::vector<std::string> problems;
    // Checks the bindings without running them, and adds one text per problem to the vector.
    button->CheckContent(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Button.onClick[6]: UiRecorder.TakeSlider takes a Slider; the calling widget is a Button");

    ASSERT_TRUE(button->Press());
    // Six calls from seven recorder bindings, in list order. The numeric arg 1 arrived as true for
    // the bool parameter; TakeSlider left no trace.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"Hit", "int 7", "float 0.500000", "bool true", "string CorCaixa",
                                                    "object Vazio"}));
    EXPECT_TRUE(logged.contains("onClick of Button on \"Panel/W\": binding skipped: UiRecorder.TakeSlider takes a Slider"));
    // The last binding's arg 0 became false and was applied, although the entry before it was
    // skipped.
    EXPECT_FALSE(root->transform().Find("Vazio")->gameObject().activeSelf());
    // The list is an ordinary reflected field, so scripts can read it.
    EXPECT_EQ(writeValue(*findFieldPath(*button, "onClick.1.method").type, findFieldPath(*button, "onClick.1.method").ptr),
              json("TakeInt"));
}

TEST_F(UiFixture, ValueChangedBindingsTakeTheValueOrTheWidget) {
    // Three sources for a parameter: TakeFloat has no fixed argument and gets the event's value,
    // TakeSlider gets the calling widget, and TakeInt gets its fixed 3 although the event carries
    // a float.
    json list = {binding("TakeFloat"), binding("TakeSlider"), binding("TakeInt", {{"arg", 3}})};
    GameObject* root = InstantiateJson(panel("Slider", "onValueChanged", list, {{"maxValue", 10}}));
    auto* rec = root->transform().Find("Alvo")->gameObject().GetComponent<UiRecorder>();
    auto* slider = root->transform().Find("W")->gameObject().GetComponent<Slider>();
    std::vector<std::string> problems;
    slider->CheckContent(problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Within the range set by maxValue 10, so the value is stored as 4. The "slider 4.000000"
    // entry shows that the widget already holds the new value when its bindings run.
    slider->setValue(4);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"float 4.000000", "slider 4.000000", "int 3"}));

    GameObject* root2 = InstantiateJson(panel("Toggle", "onValueChanged", {binding("TakeBool")}));
    auto* rec2 = root2->transform().Find("Alvo")->gameObject().GetComponent<UiRecorder>();
    root2->transform().Find("W")->gameObject().GetComponent<Toggle>()->setIsOn(true);
    EXPECT_EQ(rec2->calls, std::vector<std::string>{"bool true"});
}

TEST_F(UiFixture, BindingsThatDoNotFitAreContentProblems) {
    struct Case {
        const char* widget;
        const char* event;
        json entry;
        // A fragment looked for inside the message, not the whole of it.
        const char* problem;
    };
    const Case cases[] = {
        {"Button", "onClick", {{"target", "Alvo"}, {"component", "Nada"}, {"method", "Hit"}}, "unknown component type \"Nada\""},
        {"Button", "onClick", {{"target", "Vazio"}, {"component", "UiRecorder"}, {"method", "Hit"}}, "\"Panel/Vazio\" has no UiRecorder"},
        {"Button", "onClick", binding("Voar"), "UiRecorder has no operation \"Voar\""},
        {"Button", "onClick", {{"target", nullptr}, {"component", "UiRecorder"}, {"method", "Hit"}}, "no target object"},
        {"Button", "onClick", binding("TakeString", {{"arg", 3}}), "TakeString takes a string, not a number"},
        {"Button", "onClick", binding("TakeInt"), "TakeInt takes an int: give the binding a fixed argument"},
        {"Button", "onClick", binding("TakeInt", {{"arg", 2.5}}), "arg is not a whole number"},
        {"Button", "onClick", binding("TakeTwo"), "takes 2 arguments; a binding passes at most one"},
        {"Button", "onClick", binding("TakeInt", {{"arg", 1}, {"argString", "x"}}), "more than one fixed argument"},
        {"Button", "onClick", binding("Hit", {{"arg", 1}}), "Hit takes no argument but the binding gives one"},
        {"Slider", "onValueChanged", binding("TakeBool"), "TakeBool takes a bool; this event gives a float"},
        {"Button", "onClick", {{"target", "Alvo"}, {"component", "GameObject"}, {"method", "Destroy"}}, "only SetActive"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        // The faulty entry comes first and a good Hit second, so a single panel shows both the
        // reported problem and that the list carries on.
        GameObject* root = InstantiateJson(panel(c.widget, c.event, {c.entry, binding("Hit")}));
        // The widget type differs between rows, so it is looked up by its registered name and
        // comes back as a plain Component.
        Component* w = root->transform().Find("W")->gameObject().GetComponent(*TypeInfo::byName(c.widget));
        std::vector<std::string> problems;
        w->CheckContent(problems);
        // Exactly one problem: the good second entry must not be reported.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // rfind with start position 0 can match only at the beginning, so this is a prefix test:
        // the message must open with text such as "Button.onClick[0]: ".
        EXPECT_EQ(problems[0].rfind(std::string(c.widget) + "." + c.event + "[0]: ", 0), 0u) << problems[0];
        // Fired anyway, the entry is skipped with a log line and the next one still runs.
        logged.clear();
        // The table holds only Button and Slider rows, which is what makes the static_cast valid;
        // a row with another widget needs a branch of its own. The slider has to move to a value
        // it does not already hold, or its event would not fire.
        if (auto* b = dynamic_cast<Button*>(w)) b->Press();
        else static_cast<Slider*>(w)->setValue(1);
        EXPECT_TRUE(logged.contains("binding skipped: ")) << c.problem;
        // The single call is the second entry's Hit; the faulty entry reached no recorder method.
        EXPECT_EQ(root->transform().Find("Alvo")->gameObject().GetComponent<UiRecorder>()->calls.size(), 1u);
        // Removes this row's panel before the next row builds another with the same names.
        Destroy(root);
    }
}

TEST_F(UiFixture, ABindingWhoseTargetWasDestroyedIsSkippedWithALogLine) {
    GameObject* root = InstantiateJson(panel("Button", "onClick", {binding("Hit"), {{"target", "Vazio"}, {"component", "GameObject"}, {"method", "SetActive"}, {"arg", 1}}}));
    auto* button = root->transform().Find("W")->gameObject().GetComponent<Button>();
    // The binding was made while "Alvo" existed. The frame that follows lets the destruction
    // finish before the press, so the binding meets a target that is gone.
    Destroy(&root->transform().Find("Alvo")->gameObject());
    frames(1);
    // Press reports that the button was clicked, not that each binding ran, so it is true despite
    // the skipped entry.
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(logged.contains("onClick of Button on \"Panel/W\": binding skipped: the target object no longer exists"));
    EXPECT_TRUE(root->transform().Find("Vazio")->gameObject().activeSelf());
}

TEST_F(UiFixture, SceneBindingsNameTheirTargetsByScenePath) {
    // "Jogo" stands outside the canvas and is listed after the button that names it, so the target
    // can be found only once the scene's objects have all been created.
    json scene = {{"objects",
                   {{{"name", "Canvas"},
                     {"components", {{{"type", "Canvas"}}}},
                     {"children",
                      {{{"name", "Ok"},
                        {"components",
                         {{{"type", "Button"},
                           {"fields",
                            {{"onClick",
                              {{{"target", "Jogo"}, {"component", "UiRecorder"}, {"method", "TakeInt"}, {"arg", 2}}}}}}}}}}}}},
                   {{"name", "Jogo"}, {"components", {{{"type", "UiRecorder"}}}}}}}};
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Menu", scene));
    // Loading must have succeeded first: the path lookup is dereferenced without a check.
    ASSERT_TRUE(FindGameObject("Canvas/Ok")->GetComponent<Button>()->Press());
    EXPECT_EQ(FindGameObject("Jogo")->GetComponent<UiRecorder>()->calls, std::vector<std::string>{"int 2"});
}

TEST_F(UiFixture, AnEventTriggerRunsItsDownListOnThePressAndItsUpListOnTheRelease) {
    // The up list travels in the extra fields, while panel() adds the down list under its own
    // event name. "Voar" is no UiRecorder operation, so it is one reported problem and one skipped
    // entry.
    json fields = {{"onPointerUp", {binding("TakeInt", {{"arg", 2}}), binding("Voar")}}};
    GameObject* root = InstantiateJson(panel("EventTrigger", "onPointerDown", {binding("TakeInt", {{"arg", 1}})}, fields));
    auto* rec = root->transform().Find("Alvo")->gameObject().GetComponent<UiRecorder>();
    GameObject& w = root->transform().Find("W")->gameObject();
    std::vector<std::string> problems;
    w.GetComponent<EventTrigger>()->CheckContent(problems);
    // The message names the list as well as the index, which tells the two lists of one trigger
    // apart; the down list adds nothing.
    EXPECT_EQ(problems, std::vector<std::string>{"EventTrigger.onPointerUp[1]: UiRecorder has no operation \"Voar\""});

    // Held for half a second: the down list at the press, the up list only at the release.
    ASSERT_TRUE(ui::drag(w, 0, 0, 0.5f));
    frames(1);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"int 1"});
    // Goes on until the drag has ended, but for 60 frames at most, so a drag that does not finish
    // fails the check below instead of hanging the test.
    for (int i = 0; i < 60 && ui::dragRunning(); ++i) frames(1);
    // The release added only "int 2": the unknown operation after it in the list was skipped.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"int 1", "int 2"}));

    // A disabled trigger takes no press.
    w.GetComponent<EventTrigger>()->setEnabled(false);
    // Nothing takes the press, so tap returns false, and the two calls recorded earlier remain the
    // whole list.
    EXPECT_FALSE(ui::tap(w));
    EXPECT_EQ(rec->calls.size(), 2u);
}
