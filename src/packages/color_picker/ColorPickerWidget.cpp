/*
 * Subscribes a widget to its picker's display event while it is enabled and hands each change to
 * the virtual Show. The picker is looked up on enabling; when none is found, the widget stays
 * unsubscribed until it is enabled again.
 */
#include "packages/color_picker/ColorPickerWidget.h"

namespace pkg {

ENG_REGISTER_COMPONENT(ColorPickerWidget, "ColorPickerWidget")

void ColorPickerWidget::reflect(eng::ComponentBuilder<ColorPickerWidget>& r) { r.field("picker", &ColorPickerWidget::picker_); }

HsvColorPicker* ColorPickerWidget::Picker() const {
    if (HsvColorPicker* p = picker_.get()) return p;
    return GetComponentInParent<HsvColorPicker>();
}

void ColorPickerWidget::OnEnable() {
    HsvColorPicker* p = Picker();
    if (!p) return;
    // Remembered apart from picker_, because Picker() may give another result by the time of
    // OnDisable, and the listener must be removed from the picker it was added to.
    listening_ = p;
    listener_ = p->onDisplayChanged().AddListener(*this, [this] {
        if (HsvColorPicker* q = listening_.get()) Show(*q);
    });
    // The event reports only later changes, so the present colour is shown here.
    Show(*p);
}

void ColorPickerWidget::OnDisable() {
    if (HsvColorPicker* p = listening_.get()) p->onDisplayChanged().RemoveListener(listener_);
    listening_ = {};
}

}  // namespace pkg
