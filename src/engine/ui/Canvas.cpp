/*
 * Tells how an object stands to the canvases around it by walking its chain of parents, and gives
 * the display's size as the layout area.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace eng {

ENG_REGISTER_COMPONENT(Canvas, "Canvas")

void Canvas::reflect(ComponentBuilder<Canvas>& r) { r.field("sortingOrder", &Canvas::sortingOrder_); }

Vec2 Canvas::screenSize() { return {static_cast<float>(Screen::displayWidth()), static_cast<float>(Screen::displayHeight())}; }

bool Canvas::isRootCanvasObject(const GameObject& go) {
    if (!go.GetComponent<Canvas>()) return false;
    for (Transform* t = go.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvasOf(const GameObject& go) {
    Canvas* found = nullptr;
    // The walk does not stop at the first canvas: one found higher up replaces it, so the topmost
    // wins.
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

bool Canvas::isShownByCanvases(const GameObject& go) {
    // Stays false when no canvas is met, so an object outside an interface tree counts as not
    // shown.
    bool any = false;
    for (Transform* t = &go.transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>()) {
            if (!c->enabled()) return false;
            any = true;
        }
    return any;
}

}  // namespace eng
