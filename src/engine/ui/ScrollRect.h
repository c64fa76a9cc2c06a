#pragma once
// A scroll view: a `content` rectangle moved behind a `viewport` (the view's own rectangle when
// none is set) by dragging, along the axes that are on (`horizontal`, `vertical`).
//
// Dragging moves the content with the pointer from where the drag began (the drag threshold is
// not part of the movement). When the drag ends, with `inertia` the content glides on at the
// velocity it had, slowing by `decelerationRate` (the fraction of velocity left after one second);
// `movementType` says what happens past the content's edges: Unrestricted lets it go, Elastic lets
// it stretch out while dragged and springs it back within `elasticity` seconds, Clamped stops it at
// the edge. The movement runs in LateUpdate on unscaled time.
//
// `normalizedPosition` is the scroll position on each axis, 0 at the left or bottom edge of the
// content and 1 at the right or top edge; setting it moves the content there. Snapping lists read
// and set it, the content's anchoredPosition and `velocity`. The optional scroll bars follow the
// position, and moving a bar moves the content. The value-changed list gets no value: bindings take
// no argument or the scroll view itself.
#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/WidgetEvent.h"

namespace eng {

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumTraits<MovementType> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}}; }
};

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
    ENG_COMPONENT(ScrollRect, Component)

    ScrollRect() { onValueChanged_.setOwner(*this, "onValueChanged"); }

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* c) { content_ = c; }
    // The viewport, or the view's own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* v) { viewport_ = v; }

    bool horizontal() const { return horizontal_; }
    bool vertical() const { return vertical_; }
    void setHorizontal(bool on) { horizontal_ = on; }
    void setVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void setInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = r; }

    Vec2 velocity() const { return velocity_; }
    void setVelocity(const Vec2& v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vec2(0, 0); }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(const Vec2& p);
    float horizontalNormalizedPosition() const { return normalizedOnAxis(0); }
    float verticalNormalizedPosition() const { return normalizedOnAxis(1); }
    void setHorizontalNormalizedPosition(float v) { setNormalizedOnAxis(v, 0); }
    void setVerticalNormalizedPosition(float v) { setNormalizedOnAxis(v, 1); }

    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }

    WidgetEvent<Vec2>& onValueChanged() { return onValueChanged_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    struct Bounds {
        Vec2 min{0, 0}, max{0, 0};
        Vec2 size() const { return max - min; }
    };
    Bounds viewBounds() const;
    Bounds contentBounds() const;  // grown to the view's size where the content is smaller
    Vec2 offsetFor(const Vec2& delta) const;
    float normalizedOnAxis(int axis) const;
    void setNormalizedOnAxis(float v, int axis);
    void setContentPosition(Vec2 p);
    void updateScrollbars();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    WidgetEvent<Vec2> onValueChanged_;

    Vec2 velocity_{0, 0};
    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 prevPosition_{0, 0};
    bool havePrev_ = false;
    int hListener_ = 0, vListener_ = 0;
};

}  // namespace eng
