/*
 * Lets scripts work one given object and learn why it could not be done. A tap runs a whole press
 * and release through its own PointerGesture, slide and setToggle call the widget's setter
 * directly, and drag hands over to GestureSystem, which carries on over later frames. The four
 * actions first refuse a destroyed object, then an inactive one, and report failure in the result.
 */
#include "engine/ui/PointerActions.h"

#include "engine/core/Engine.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerGesture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace eng::ui {
namespace {

Vec2 middleOf(const GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vec2(0, 0);
}

ActionResult notActive(const GameObject& go) { return ActionResult::fail("\"" + go.path() + "\" is not active"); }

// Call this only after IsInteractable() has returned false: whatever is not disabled is reported
// as not interactable.
ActionResult cannotWork(const GameObject& go, const Selectable& s, const char* what) {
    if (!s.enabled()) return ActionResult::fail(std::string("the ") + what + " on \"" + go.path() + "\" is disabled");
    return ActionResult::fail(std::string("the ") + what + " on \"" + go.path() + "\" is not interactable");
}

// A handler for any one of these events is enough for a drag to start.
bool takesAnyPointerEvent(GameObject& go) {
    using pointer::Event;
    for (Event e : {Event::Down, Event::Up, Event::Click, Event::BeginDrag, Event::Drag, Event::EndDrag})
        if (pointer::handlerObject(&go, e)) return true;
    return false;
}

}  // namespace

ActionResult tap(GameObject& go) {
    if (go.isDestroyed()) return ActionResult::fail("the object was destroyed");
    if (!go.activeInHierarchy()) return notActive(go);
    using pointer::Event;
    // Checked beforehand so that a tap nothing would take fails with a reason.
    if (!pointer::handlerObject(&go, Event::Down) && !pointer::handlerObject(&go, Event::Click) &&
        !pointer::handlerObject(&go, Event::Up))
        return ActionResult::fail("nothing on \"" + go.path() + "\" or above it takes a tap");
    const Vec2 at = middleOf(go);
    PointerGesture g(-1);
    g.press(&go, at);
    // Handlers run by the press may have destroyed the object, so it is checked again before being
    // passed on. Both calls use the same point, so no movement lies between them.
    g.release(at, go.isDestroyed() ? nullptr : &go);
    return {};
}

ActionResult slide(GameObject& go, float value) {
    if (go.isDestroyed()) return ActionResult::fail("the object was destroyed");
    if (!go.activeInHierarchy()) return notActive(go);
    // The slider is looked for first; on an object with both, the scroll bar is left alone.
    if (auto* s = go.GetComponent<Slider>()) {
        if (!s->IsInteractable()) return cannotWork(go, *s, "slider");
        s->setValue(value);
        return {};
    }
    if (auto* b = go.GetComponent<Scrollbar>()) {
        if (!b->IsInteractable()) return cannotWork(go, *b, "scroll bar");
        b->setValue(value);
        return {};
    }
    return ActionResult::fail("\"" + go.path() + "\" has no slider or scroll bar");
}

ActionResult setToggle(GameObject& go, bool on) {
    if (go.isDestroyed()) return ActionResult::fail("the object was destroyed");
    if (!go.activeInHierarchy()) return notActive(go);
    auto* t = go.GetComponent<Toggle>();
    if (!t) return ActionResult::fail("\"" + go.path() + "\" has no toggle");
    if (!t->IsInteractable()) return cannotWork(go, *t, "toggle");
    // Already as wanted counts as success, and the setter is not called.
    if (t->isOn() == on) return {};
    t->setIsOn(on);
    // Read back because the setter may not take effect: a group can refuse to let its toggle go
    // off.
    if (t->isOn() != on) return ActionResult::fail("the group of \"" + go.path() + "\" keeps it on");
    return {};
}

ActionResult drag(GameObject& go, float dx, float dy, float seconds) {
    if (go.isDestroyed()) return ActionResult::fail("the object was destroyed");
    if (!go.activeInHierarchy()) return notActive(go);
    GestureSystem* gs = GestureSystem::current();
    if (!gs) return ActionResult::fail("no engine is running");
    // There is room for one drag only; startDrag would replace the one under way.
    if (gs->busy()) return ActionResult::fail("another drag is still running");
    if (!takesAnyPointerEvent(go)) return ActionResult::fail("nothing on \"" + go.path() + "\" or above it takes pointer events");
    // Success here means only that the drag has begun; dragRunning() turns false once it has
    // ended.
    gs->startDrag(go, middleOf(go), Vec2(dx, dy), seconds);
    return {};
}

bool dragRunning() { return GestureSystem::scriptedPointerActive(); }

}  // namespace eng::ui
