#pragma once
// Runs scripted pointer drags over the frames to come (one engine-wide service per engine). A
// drag presses on its object at once; then in each frame's animate step it moves the pointer its
// share of the way, and in the frame its time is up it arrives and releases. The mouse in Input
// follows the scripted pointer (position and left button) so code that polls the pointer sees the
// same gesture, and the event system leaves the mouse alone while a drag runs.
#include "engine/core/Engine.h"
#include "engine/ui/PointerGesture.h"

#include <optional>

namespace eng::ui {

// A drag under way: where it started, how far it goes, and how long it has run.
struct ScriptedDrag {
    Ref<GameObject> target;
    PointerGesture gesture{-1};
    Vec2 start{0, 0}, delta{0, 0};
    float seconds = 0, elapsed = 0;
};

class GestureSystem : public EngineSystem {
public:
    explicit GestureSystem(Engine&) {}

    // The current engine's service (nullptr with no engine running).
    static GestureSystem* current();
    // True while a scripted drag holds the mouse in the current engine.
    static bool scriptedPointerActive();

    bool busy() const { return drag_.has_value(); }
    // Starts a drag of (dx, dy) pixels on `target` over `seconds` of unscaled time, from `start`.
    void startDrag(GameObject& target, const Vec2& start, const Vec2& delta, float seconds);

    void animate(float dt) override;

private:
    std::optional<ScriptedDrag> drag_;
};

}  // namespace eng::ui
