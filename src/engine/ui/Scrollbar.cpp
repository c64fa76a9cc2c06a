/*
 * Turns a pointer position along the bar into a value from 0 to 1 and shows that value by moving
 * the handle's anchors. Pointer down and drag both go through followPointer; set snaps and stores
 * a value, then redraws and notifies only if it changed. The handle takes up size_ of the bar, and
 * the value runs over the travel that is left.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Scrollbar, "Scrollbar")

void Scrollbar::reflect(ComponentBuilder<Scrollbar>& r) {
    r.field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("numberOfSteps", &Scrollbar::numberOfSteps_)
        .field("direction", &Scrollbar::direction_)
        .field("handleRect", &Scrollbar::handleRect_)
        .field("onValueChanged", &Scrollbar::onValueChanged_);
    r.method("SetValue", &Scrollbar::SetValue);
}

float Scrollbar::snap(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the allowed values are quarters: 0.6 becomes 2.4, rounds to 2 and gives 0.5. A
    // count of 0 or 1 leaves the value continuous.
    if (numberOfSteps_ > 1) v = std::nearbyint(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

float Scrollbar::value() const { return snap(value_); }

void Scrollbar::set(float v, bool notify) {
    // NaN passes through the clamp in snap and never compares equal, so it has to be stopped here.
    if (std::isnan(v)) return;
    const float before = value();
    value_ = snap(v);
    if (value_ == before) return;
    updateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::setSize(float s) {
    size_ = std::isnan(s) ? 0.0f : std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
    numberOfSteps_ = std::max(0, n);
    set(value_, true);
}

// Brings loaded fields into range and places the handle, without raising the change event.
void Scrollbar::OnEnable() {
    size_ = std::isnan(size_) ? 0.0f : std::clamp(size_, 0.0f, 1.0f);
    if (std::isnan(value_)) value_ = 0;
    value_ = snap(value_);
    updateVisuals();
}

void Scrollbar::followPointer(const Vec2& p) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    const int axis = directionAxis(direction_);
    const float len = axis == 0 ? r.width : r.height;
    const float travel = len * (1 - size_);
    // A handle that fills the bar has nowhere to go, and the division below would be by zero.
    if (travel <= 0) return;
    // The handle's middle follows the pointer.
    float t = (p[axis] - r.min()[axis] - len * size_ * 0.5f) / travel;
    // On a reversed bar the value grows towards the low end; updateVisuals mirrors it back the
    // same way.
    if (directionReversed(direction_)) t = 1 - t;
    setValue(t);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) followPointer(e.position);
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) followPointer(e.position);
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handleRect_.get();
    if (!h) return;
    const int axis = directionAxis(direction_);
    float v = value();
    if (directionReversed(direction_)) v = 1 - v;
    // At value 0.5 and size 0.25 the handle spans 0.375 to 0.625, and at value 1 it ends exactly
    // at 1. Anchors on the other axis are kept.
    const float start = v * (1 - size_);
    Vec2 lo = h->anchorMin(), hi = h->anchorMax();
    lo[axis] = start;
    hi[axis] = start + size_;
    h->setAnchorMin(lo);
    h->setAnchorMax(hi);
}

void Scrollbar::CheckContent(std::vector<std::string>& problems) const {
    // Written as a negated range test so that NaN is reported too.
    if (!(value_ >= 0 && value_ <= 1)) problems.push_back("Scrollbar.value " + std::to_string(value_) + " is outside 0..1");
    if (!(size_ >= 0 && size_ <= 1)) problems.push_back("Scrollbar.size " + std::to_string(size_) + " is outside 0..1");
    onValueChanged_.CheckContent(problems);
}

}  // namespace eng
