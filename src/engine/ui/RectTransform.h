#pragma once
// The rectangle of an interface object, placed inside its parent's rectangle the usual way:
// - `anchorMin` / `anchorMax` are fractions of the parent rectangle (0,0 its lower-left corner, 1,1
//   its upper-right). Equal anchors pin a point; different ones stretch between two points.
// - `sizeDelta` is the size added to the distance between the anchors (with equal anchors: the size).
// - `pivot` is the point of the object's own rectangle (as fractions of it) that sits at the anchor
//   reference point plus `anchoredPosition`.
// The parent rectangle is the rectangle of the nearest ancestor that has a RectTransform, or the
// whole screen for the object of a root Canvas (its own fields are then ignored) and for an object
// with no such ancestor. Rotation and scale play no part: interface rectangles stay upright.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace eng {

class RectTransform : public Component {
    ENG_COMPONENT(RectTransform, Component)

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 pivot() const { return pivot_; }
    void setAnchorMin(const Vec2& v) { anchorMin_ = v; }
    void setAnchorMax(const Vec2& v) { anchorMax_ = v; }
    void setAnchoredPosition(const Vec2& v) { anchoredPosition_ = v; }
    void setSizeDelta(const Vec2& v) { sizeDelta_ = v; }
    void setPivot(const Vec2& v) { pivot_ = v; }

    // The rectangle in the object's own space: its lower-left corner relative to the pivot, and its
    // size (`rect().width` is the object's width in pixels).
    Rect rect() const;
    // The rectangle on the screen, in pixels.
    Rect screenRect() const;
    // The parent rectangle this one is placed in, on the screen.
    Rect parentScreenRect() const;
    bool Contains(const Vec2& screenPoint) const { return screenRect().Contains(screenPoint); }

    // Sets the width or height, keeping the anchors (sizeDelta changes).
    void SetSizeWithCurrentAnchors(int axis, float size);

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace eng
