#pragma once
// The root of an interface tree. The object of a root canvas (one with no canvas above it) covers
// the whole screen; the widgets below it are placed in that rectangle (RectTransform.h). A disabled
// canvas hides its whole tree and takes no pointer input. Among canvases, the higher `sortingOrder`
// is drawn in front and hit first; within one tree, later siblings are in front of earlier ones and
// children in front of their parent.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas : public Component {
    ENG_COMPONENT(Canvas, Component)

    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int o) { sortingOrder_ = o; }

    // The screen the interface is laid out on: the display's own size (Screen.h), in pixels. A lower
    // resolution draws the same layout with fewer pixels, as a canvas scaled to its screen does.
    static Vec2 screenSize();
    static Rect screenRect() { return {0, 0, screenSize().x, screenSize().y}; }

    // True when `go` has a canvas and no ancestor has one.
    static bool isRootCanvasObject(const GameObject& go);
    // The root canvas above (or on) `go`, or nullptr when it is not in an interface tree.
    static Canvas* rootCanvasOf(const GameObject& go);
    // True when every canvas from `go` up to its root canvas is enabled (and there is one).
    static bool isShownByCanvases(const GameObject& go);

private:
    int sortingOrder_ = 0;
};

}  // namespace eng
