#pragma once
// A scroll bar: a handle of `size` (a fraction of the bar, 0..1) at `value` (0..1) along the bar.
// With `numberOfSteps` above 1 the value snaps to that many evenly spaced positions. Setting the
// value (code or pointer) clamps and snaps it and runs the value-changed list only when it really
// changes; SetValueWithoutNotify does the same silently. A scroll view drives its scroll bars and
// follows them (ScrollRect.h).
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetDirection.h"
#include "engine/ui/WidgetEvent.h"

namespace eng {

class Scrollbar : public Selectable, public DragHandler {
    ENG_COMPONENT(Scrollbar, Selectable)

    Scrollbar() { onValueChanged_.setOwner(*this, "onValueChanged"); }

    float value() const;
    void setValue(float v) { set(v, true); }
    void SetValueWithoutNotify(float v) { set(v, false); }
    float size() const { return size_; }
    void setSize(float s);
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int n);
    WidgetDirection direction() const { return direction_; }
    void setDirection(WidgetDirection d) { direction_ = d; }
    RectTransform* handleRect() const { return handleRect_.get(); }

    WidgetEvent<float>& onValueChanged() { return onValueChanged_; }

    void SetValue(float v) { setValue(v); }  // the registered operation

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    float snap(float v) const;
    void set(float v, bool notify);
    void followPointer(const Vec2& screenPoint);
    void updateVisuals();

    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    WidgetDirection direction_ = WidgetDirection::LeftToRight;
    Ref<RectTransform> handleRect_;
    WidgetEvent<float> onValueChanged_;
};

}  // namespace eng
