/*
 * Turns presses, drags and code calls into one clamped value and mirrors it in the anchors of the
 * fill and handle. A pointer position becomes a fraction of the rectangle, then a value, and ends
 * in set(), which the range setters and OnEnable also use, so clamping and change detection live
 * in one place. updateVisuals() goes the other way, from value to fraction to anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Slider, "Slider")

void Slider::reflect(ComponentBuilder<Slider>& r) {
    r.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("wholeNumbers", &Slider::wholeNumbers_)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction_)
        .field("fillRect", &Slider::fillRect_)
        .field("handleRect", &Slider::handleRect_)
        .field("onValueChanged", &Slider::onValueChanged_);
    r.method("SetValue", &Slider::SetValue);
}

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, so they are sorted first: a range given as 10 to 0
    // still clamps to 0..10.
    const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::nearbyint(v);
    return v;
}

void Slider::set(float v, bool notify) {
    // NaN survives clamping and compares unequal to everything, so it would pass the change test
    // below and be stored.
    if (std::isnan(v)) return;
    v = clampValue(v);
    if (v == value_) return;
    // Stored and drawn before the event fires, so a listener that reads the slider sees the new
    // state, and one that sets the same value again stops at the test above.
    value_ = v;
    updateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::setMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    set(value_, true);
    // set() redraws only when the value moves, yet an unchanged value can be a new fraction: 5 in
    // 0..10 sits at 0.5, but at 0 once the minimum is 5.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    if (on == wholeNumbers_) return;
    wholeNumbers_ = on;
    set(value_, true);
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) return;
    setValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::OnEnable() {
    set(value_, false);
    // Needed even when the loaded value already fits, since set() then returns before drawing.
    updateVisuals();
}

void Slider::followPointer(const Vec2& p) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->screenRect();
    const int axis = directionAxis(direction_);
    const float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    float t = (p[axis] - r.min()[axis]) / len;
    // For a reversed slider 200 long, a press 50 past the rectangle's minimum gives 0.25, flipped
    // to 0.75; with a range of 0..10 that sets 7.5.
    if (directionReversed(direction_)) t = 1 - t;
    setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) followPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) followPointer(e.position);
}

void Slider::updateVisuals() {
    const int axis = directionAxis(direction_);
    const bool rev = directionReversed(direction_);
    const float t = normalizedValue();
    if (RectTransform* f = fillRect_.get()) {
        Vec2 lo = f->anchorMin(), hi = f->anchorMax();
        // At t = 0.3 the fill's anchors run from 0 to 0.3, or from 0.7 to 1 when reversed. The
        // other axis keeps its anchors.
        lo[axis] = rev ? 1 - t : 0;
        hi[axis] = rev ? 1 : t;
        f->setAnchorMin(lo);
        f->setAnchorMax(hi);
    }
    if (RectTransform* h = handleRect_.get()) {
        Vec2 lo = h->anchorMin(), hi = h->anchorMax();
        lo[axis] = hi[axis] = rev ? 1 - t : t;
        h->setAnchorMin(lo);
        h->setAnchorMax(hi);
    }
}

void Slider::CheckContent(std::vector<std::string>& problems) const {
    if (minValue_ > maxValue_)
        problems.push_back("Slider: minValue " + std::to_string(minValue_) + " is above maxValue " + std::to_string(maxValue_));
    onValueChanged_.CheckContent(problems);
}

}  // namespace eng
