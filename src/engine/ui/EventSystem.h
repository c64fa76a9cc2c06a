#pragma once
// Routes the player's pointer to the interface: every frame (in its Update) it reads the mouse's
// left button and the fingers from Input, finds the object under each pointer and turns presses,
// movements and releases into pointer events (PointerGesture.h). The object under a pointer is the
// frontmost active, enabled graphic with `raycastTarget` on, under an enabled canvas, whose
// rectangle holds the point (front: higher canvas sortingOrder first, then later in the tree); where
// no graphic holds it, the object in the world under it (WorldPointer.h).
//
// Content of a scroll view is hit only inside the view's viewport, where it is drawn.
//
// There is one per scene, found by type (`current()`, remembered until it goes or an event system is
// enabled or disabled); only that one routes. `pixelDragThreshold`
// is how far, in pixels, a pointer must move from where it was pressed before a drag begins; below
// it a press and release is a click. Script actions (PointerActions.h) act on a given object and
// use the same threshold; while a scripted drag holds the mouse, the mouse is not routed here.
#include "engine/core/Component.h"
#include "engine/ui/PointerGesture.h"

#include <map>
#include <vector>

namespace eng {

class EventSystem : public Component {
    ENG_COMPONENT(EventSystem, Component)

    static constexpr int kDefaultDragThreshold = 10;

    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void setPixelDragThreshold(int px) { pixelDragThreshold_ = px < 0 ? 0 : px; }

    // The enabled event system on an active object, or nullptr.
    static EventSystem* current();
    // The current event system's threshold, or the default when there is none.
    static int dragThreshold();

    // The objects whose raycast graphics hold `screenPoint`, frontmost first.
    static std::vector<GameObject*> RaycastAll(const Vec2& screenPoint);
    // The frontmost of them, or nullptr.
    static GameObject* Raycast(const Vec2& screenPoint);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int pixelDragThreshold_ = kDefaultDragThreshold;
    PointerGesture mouse_{-1};
    std::map<int, PointerGesture> fingers_;
};

}  // namespace eng
