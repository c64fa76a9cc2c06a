/*
 * Plays one scripted drag at a time: startDrag presses at once, and each animate call moves the
 * gesture and the mouse in Input together until the time is up.
 */
#include "engine/ui/GestureSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <memory>

namespace eng::ui {
namespace {
// The initialiser runs during static initialisation, which registers the service without an
// explicit call.
const bool registered = [] {
    Engine::registerSystem(50, [](Engine& e) -> std::unique_ptr<EngineSystem> { return std::make_unique<GestureSystem>(e); });
    return true;
}();
}  // namespace

GestureSystem* GestureSystem::current() { return Engine::hasCurrent() ? Engine::current().system<GestureSystem>() : nullptr; }

bool GestureSystem::scriptedPointerActive() {
    GestureSystem* g = current();
    return g && g->busy();
}

void GestureSystem::startDrag(GameObject& target, const Vec2& start, const Vec2& delta, float seconds) {
    drag_.emplace();
    drag_->target = &target;
    drag_->start = start;
    drag_->delta = delta;
    drag_->seconds = seconds > 0 ? seconds : 0;
    Input::setPointer(start, true);
    drag_->gesture.press(&target, start);
}

void GestureSystem::animate(float) {
    if (!drag_) return;
    ScriptedDrag& d = *drag_;
    d.elapsed += Time::unscaledDeltaTime();
    // A small allowance so that N frames of 1/N of the time end on the N-th frame despite rounding.
    const bool last = d.seconds <= 0 || d.elapsed >= d.seconds - 1e-4f;
    // With 100 pixels over 1 second, 0.25 seconds gives f = 0.25 and 25 pixels; the last frame
    // uses exactly 1.
    const float f = last ? 1.0f : d.elapsed / d.seconds;
    const Vec2 pos = d.start + d.delta * f;
    Input::setPointer(pos);
    d.gesture.move(pos, static_cast<float>(EventSystem::dragThreshold()));
    if (last) {
        d.gesture.release(pos, d.target.get());
        Input::setPointer(pos, false);
        // Must come last, because `d` refers into `drag_`.
        drag_.reset();
    }
}

}  // namespace eng::ui
