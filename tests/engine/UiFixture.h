#pragma once
// Small interface trees built in code, and probe components that record what reaches them: the
// operations widget bindings call, and the pointer events an object takes.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

// Operations of every argument kind a binding can pass; each call is recorded as text.
class UiRecorder : public eng::Component {
    ENG_COMPONENT(UiRecorder, eng::Component)
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void TakeInt(int v) { calls.push_back("int " + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("float " + std::to_string(v)); }
    void TakeBool(bool v) { calls.push_back(v ? "bool true" : "bool false"); }
    void TakeString(std::string s) { calls.push_back("string " + s); }
    void TakeObject(eng::GameObject* go) { calls.push_back("object " + (go ? go->name() : std::string("none"))); }
    void TakeSlider(eng::Slider* s) { calls.push_back("slider " + (s ? std::to_string(s->value()) : std::string("none"))); }
    void TakeTwo(int, int) { calls.push_back("two"); }
};

// Records every pointer event it takes as "<label>.<event>".
class UiPointerProbe : public eng::Component,
                       public eng::PointerDownHandler,
                       public eng::PointerUpHandler,
                       public eng::PointerClickHandler,
                       public eng::BeginDragHandler,
                       public eng::DragHandler,
                       public eng::EndDragHandler {
    ENG_COMPONENT(UiPointerProbe, eng::Component)
    std::string label = "probe";
    std::vector<std::string>* sink = nullptr;
    std::vector<eng::Vec2> dragDeltas;
    void OnPointerDown(const eng::PointerEventData&) override { rec("down"); }
    void OnPointerUp(const eng::PointerEventData&) override { rec("up"); }
    void OnPointerClick(const eng::PointerEventData&) override { rec("click"); }
    void OnBeginDrag(const eng::PointerEventData&) override { rec("begin"); }
    void OnDrag(const eng::PointerEventData& e) override {
        rec("drag");
        dragDeltas.push_back(e.delta);
    }
    void OnEndDrag(const eng::PointerEventData&) override { rec("end"); }
    void rec(const char* what) {
        if (sink) sink->push_back(label + "." + what);
    }
};

struct UiFixture : ::testing::Test {
    eng::log::Capture logged;
    eng::Engine engine;
    static constexpr float kFrame = 1.0f / 60;

    UiFixture() {
        eng::log::setEcho(false);
        eng::Screen::setDisplaySize(800, 600);
    }

    // A root canvas covering the 800 x 600 screen.
    eng::GameObject* canvas(const char* name = "Canvas", int sortingOrder = 0) {
        eng::GameObject* go = engine.createObject(name);
        go->AddComponent<eng::Canvas>()->setSortingOrder(sortingOrder);
        go->AddComponent<eng::RectTransform>();
        return go;
    }
    // A child with a pinned rectangle of `size` whose middle is at `center` (in the parent's frame,
    // relative to its lower-left corner).
    eng::GameObject* rectChild(eng::GameObject* parent, const char* name, eng::Vec2 center, eng::Vec2 size) {
        eng::GameObject* go = engine.createObject(name);
        go->transform().SetParent(&parent->transform());
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({0, 0});
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(center);
        return go;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
};

}  // namespace uitest
