/*
 * Computes interface rectangles on demand from the anchors, pivot and parent rectangle. screenRect
 * and parentScreenRect call each other up the ancestors until they reach a root canvas or run out
 * of parents; nothing is cached, so a changed field shows in the next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_REGISTER_COMPONENT(RectTransform, "RectTransform")

void RectTransform::reflect(ComponentBuilder<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin_)
        .field("anchorMax", &RectTransform::anchorMax_)
        .field("anchoredPosition", &RectTransform::anchoredPosition_)
        .field("sizeDelta", &RectTransform::sizeDelta_)
        .field("pivot", &RectTransform::pivot_);
}

Rect RectTransform::parentScreenRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (Canvas::isRootCanvasObject(go)) return Canvas::screenRect();
        if (auto* rt = go.GetComponent<RectTransform>()) return rt->screenRect();
    }
    return Canvas::screenRect();
}

Rect RectTransform::screenRect() const {
    if (Canvas::isRootCanvasObject(gameObject())) return Canvas::screenRect();
    Rect p = parentScreenRect();
    Vec2 a0 = p.min() + anchorMin_ * p.size();
    Vec2 a1 = p.min() + anchorMax_ * p.size();
    // With a parent 800 wide from 0, both anchors and the pivot at 0.5, sizeDelta 100 and
    // anchoredPosition 20, the pivot lands at 420 and the rectangle spans 370 to 470.
    Vec2 size = (a1 - a0) + sizeDelta_;
    Vec2 pivotAt = a0 + (a1 - a0) * pivot_ + anchoredPosition_;
    Vec2 lo = pivotAt - pivot_ * size;
    return {lo.x, lo.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Rect s = screenRect();
    return {-pivot_.x * s.width, -pivot_.y * s.height, s.width, s.height};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    Rect p = parentScreenRect();
    // Stretched across an 800 pixel parent, a wanted size of 300 gives a sizeDelta of -500.
    float anchorSpan = (anchorMax_[axis] - anchorMin_[axis]) * p.size()[axis];
    sizeDelta_[axis] = size - anchorSpan;
}

}  // namespace eng
