#pragma once
// A value between `minValue` and `maxValue` that the player sets by pressing or dragging along the
// slider. Every way of setting it (setValue, the pointer, changing the range or `wholeNumbers`)
// clamps the value to the range and, with `wholeNumbers`, rounds it to a whole number (halves to
// even); the value-changed list (bindings, then listeners, with the new value) runs only when the
// value really changes. SetValueWithoutNotify clamps the same way silently. A value from content
// outside the range is clamped silently when the slider is enabled.
//
// The optional `fillRect` and `handleRect` are kept in step with the value (their anchors) so a
// front end can draw them.
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetDirection.h"
#include "engine/ui/WidgetEvent.h"

namespace eng {

class Slider : public Selectable, public DragHandler {
    ENG_COMPONENT(Slider, Selectable)

    Slider() { onValueChanged_.setOwner(*this, "onValueChanged"); }

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool on);

    WidgetDirection direction() const { return direction_; }
    void setDirection(WidgetDirection d) { direction_ = d; }

    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    RectTransform* fillRect() const { return fillRect_.get(); }
    RectTransform* handleRect() const { return handleRect_.get(); }

    WidgetEvent<float>& onValueChanged() { return onValueChanged_; }

    void SetValue(float v) { setValue(v); }  // the registered operation

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void followPointer(const Vec2& screenPoint);
    void updateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    WidgetDirection direction_ = WidgetDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    WidgetEvent<float> onValueChanged_;
};

}  // namespace eng
