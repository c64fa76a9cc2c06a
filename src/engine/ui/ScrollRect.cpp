/*
 * Scrolls a content rectangle by changing its anchoredPosition. Drag events place it directly,
 * while LateUpdate runs the glide and spring, measures the drag velocity and reports changes.
 * offsetFor is the shared edge test: it returns the correction that brings the content back in
 * range, which each movement type uses differently. Scroll bars feed in through listeners added in
 * OnEnable and are updated from LateUpdate. Without content the movement code does nothing.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Critically damped spring towards `target` (the usual smooth-damp step).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below away from zero when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // A polynomial approximation of exp(-x), the decay over this step.
    const float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * ex;
    float out = target + (change + temp) * ex;
    // True when the step reached or passed the target. The position then stops on it, and since
    // out already equals target the velocity becomes 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// How far the content shows past its edge while being dragged out by `over` pixels.
float rubberDelta(float over, float viewSize) {
    // Without a view size there is nothing to scale by, so the content follows the pointer fully.
    if (viewSize <= 0) return over;
    // The result grows ever more slowly and approaches viewSize. In a 200 pixel view, an overshoot
    // of 200 shows as about 71.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

}  // namespace

ENG_REGISTER_COMPONENT(ScrollRect, "ScrollRect")

void ScrollRect::reflect(ComponentBuilder<ScrollRect>& r) {
    r.field("content", &ScrollRect::content_)
        .field("viewport", &ScrollRect::viewport_)
        .field("horizontal", &ScrollRect::horizontal_)
        .field("vertical", &ScrollRect::vertical_)
        .field("movementType", &ScrollRect::movementType_)
        .field("elasticity", &ScrollRect::elasticity_)
        .field("inertia", &ScrollRect::inertia_)
        .field("decelerationRate", &ScrollRect::decelerationRate_)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar_)
        .field("onValueChanged", &ScrollRect::onValueChanged_);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    RectTransform* v = viewport();
    if (!v) return {};
    Rect r = v->screenRect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::contentBounds() const {
    RectTransform* c = content_.get();
    if (!c) return {};
    Rect r = c->screenRect();
    Vec2 center = r.center(), size = r.size();
    const Vec2 viewSize = viewBounds().size();
    const Vec2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - size[axis];
        // Content smaller than the view is treated as if it filled it, growing away from its
        // pivot. With a view of 300 and content at 0 to 100, pivot 1 gives -200 to 100 and pivot 0
        // gives 0 to 300. The edge test then lines the content up on its pivot side.
        if (excess > 0) {
            center[axis] -= excess * (pivot[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

// Returns what must be added, on top of delta, to leave no gap between the content and the view's
// edges; zero on axes that are off. With a view of 0 to 100 and content of -50 to 150, a delta of
// 70 puts the low edge at 20, so the offset is -20. The small tolerance ignores rounding noise.
Vec2 ScrollRect::offsetFor(const Vec2& delta) const {
    Vec2 offset(0, 0);
    if (movementType_ == MovementType::Unrestricted) return offset;
    const Bounds view = viewBounds(), cont = contentBounds();
    const bool on[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!on[axis]) continue;
        const float lo = cont.min[axis] + delta[axis], hi = cont.max[axis] + delta[axis];
        const float minOffset = view.min[axis] - lo, maxOffset = view.max[axis] - hi;
        if (minOffset < -0.001f) offset[axis] = minOffset;
        else if (maxOffset > 0.001f) offset[axis] = maxOffset;
    }
    return offset;
}

float ScrollRect::normalizedOnAxis(int axis) const {
    const Bounds view = viewBounds(), cont = contentBounds();
    const float hidden = cont.size()[axis] - view.size()[axis];
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0) return view.min[axis] > cont.min[axis] ? 1.0f : 0.0f;
    // A view starting at 0 with content from -50 and 100 pixels hidden gives 0.5.
    return (view.min[axis] - cont.min[axis]) / hidden;
}

void ScrollRect::setNormalizedOnAxis(float v, int axis) {
    RectTransform* c = content_.get();
    if (!c || std::isnan(v)) return;
    const Bounds view = viewBounds(), cont = contentBounds();
    const float hidden = cont.size()[axis] - view.size()[axis];
    // The inverse of normalizedOnAxis: with 100 pixels hidden and a view starting at 0, v = 0.25
    // asks for a content edge at -25. v is not clamped, so values outside 0 to 1 place the content
    // past its edge.
    const float wantMin = view.min[axis] - v * hidden;
    Vec2 p = c->anchoredPosition();
    const float move = wantMin - cont.min[axis];
    if (std::abs(move) > 0.01f) {
        p[axis] += move;
        // Written directly and not through setContentPosition, so this also works on an axis that
        // is switched off for dragging.
        c->setAnchoredPosition(p);
        // Any glide on this axis ends, or it would carry the content away from the position just
        // set.
        velocity_[axis] = 0;
    }
}

void ScrollRect::setNormalizedPosition(const Vec2& p) {
    setNormalizedOnAxis(p.x, 0);
    setNormalizedOnAxis(p.y, 1);
}

void ScrollRect::setContentPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    if (p != now) c->setAnchoredPosition(p);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar_.get())
        hListener_ = h->onValueChanged().AddListener(*this, [this](float v) { setNormalizedOnAxis(v, 0); });
    if (Scrollbar* v = verticalScrollbar_.get())
        vListener_ = v->onValueChanged().AddListener(*this, [this](float t) { setNormalizedOnAxis(t, 1); });
    // Makes the next LateUpdate take the current position as its starting point, so a move made
    // while disabled raises no change event.
    havePrev_ = false;
}

void ScrollRect::OnDisable() {
    if (Scrollbar* h = horizontalScrollbar_.get()) h->onValueChanged().RemoveListener(hListener_);
    if (Scrollbar* v = verticalScrollbar_.get()) v->onValueChanged().RemoveListener(vListener_);
    dragging_ = false;
    velocity_ = Vec2(0, 0);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    RectTransform* c = content_.get();
    if (!c) return;
    velocity_ = Vec2(0, 0);
    pointerStart_ = e.position;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* c = content_.get();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag and not from the last position, so the rubber-band
    // reduction below does not build up from event to event.
    Vec2 pos = contentStart_ + (e.position - pointerStart_);
    const Vec2 offset = offsetFor(pos - c->anchoredPosition());
    // This puts the content exactly at its edge, which is all Clamped needs. Elastic then gives
    // back part of the overshoot: 200 past the edge of a 200 pixel view ends up about 71 past it.
    pos += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vec2 viewSize = viewBounds().size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0) pos[axis] -= rubberDelta(offset[axis], viewSize[axis]);
    }
    setContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    if (!havePrev_) {
        prevPosition_ = c->anchoredPosition();
        havePrev_ = true;
    }
    Vec2 offset = offsetFor(Vec2(0, 0));
    if (!dragging_ && (offset != Vec2(0, 0) || velocity_ != Vec2(0, 0)) && dt > 0) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring takes over from inertia. It starts from the current
            // velocity, so a glide runs into the spring without a jump in speed.
            if (movementType_ == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                pos[axis] = smoothDamp(pos[axis], pos[axis] + offset[axis], speed, elasticity_, dt);
                // Speeds under one pixel per second count as rest; otherwise the tail of the
                // movement would go on for a long time.
                if (std::abs(speed) < 1) speed = 0;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // Raising the rate to dt makes the slowdown independent of frame rate. At 0.135, a
                // velocity of 1000 is about 367 after half a second, however many frames that
                // took.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
                pos[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType_ == MovementType::Clamped) pos += offsetFor(pos - c->anchoredPosition());
        setContentPosition(pos);
    }
    // Tracks the drag velocity that the glide starts with. Each frame blends in part of the newest
    // speed, 20% at a dt of 0.02 and all of it from 0.1 up, which smooths uneven pointer movement.
    // It needs prevPosition_ from the last frame, so it must come before the update below.
    if (dragging_ && inertia_ && dt > 0) {
        const Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (now - velocity_) * std::min(dt * 10, 1.0f);
    }
    // Comparing positions catches a move from any source, including scripts and scroll bars, and
    // raises one event per frame at most.
    if (c->anchoredPosition() != prevPosition_) {
        updateScrollbars();
        onValueChanged_.Invoke(normalizedPosition());
        // Read again after the listeners ran, so a move made by one of them does not raise another
        // event next frame.
        prevPosition_ = c->anchoredPosition();
    }
}

void ScrollRect::updateScrollbars() {
    const Bounds view = viewBounds(), cont = contentBounds();
    Scrollbar* bars[2] = {horizontalScrollbar_.get(), verticalScrollbar_.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* b = bars[axis];
        if (!b) continue;
        const float cs = cont.size()[axis];
        // The handle covers the visible share of the content: a view of 200 over content of 800
        // gives 0.25.
        b->setSize(cs > 0 ? std::clamp(view.size()[axis] / cs, 0.0f, 1.0f) : 1.0f);
        // Set without the event, because the listener from OnEnable would move the content to the
        // bar's value, which steps may have rounded.
        b->SetValueWithoutNotify(normalizedOnAxis(axis));
    }
}

void ScrollRect::CheckContent(std::vector<std::string>& problems) const {
    if (!content_.id()) problems.push_back("ScrollRect: no content");
    onValueChanged_.CheckContent(problems);
}

}  // namespace eng
