/*
 * Ties a slider to one picker channel in both directions. A move of the slider goes to SetChannel
 * as a normalized value, and the picker's display event comes back through Show, which sets the
 * slider silently so that the two do not call each other in a loop.
 */
#include "packages/color_picker/ColorChannelSlider.h"

namespace pkg {

ENG_REGISTER_COMPONENT(ColorChannelSlider, "ColorChannelSlider")

void ColorChannelSlider::reflect(eng::ComponentBuilder<ColorChannelSlider>& r) { r.field("channel", &ColorChannelSlider::channel); }

void ColorChannelSlider::OnEnable() {
    slider_ = GetComponent<eng::Slider>();
    if (eng::Slider* s = slider_.get())
        listener_ = s->onValueChanged().AddListener(*this, [this](float) {
            eng::Slider* sl = slider_.get();
            if (HsvColorPicker* p = Picker(); p && sl) p->SetChannel(channel, sl->normalizedValue());
        });
    // Comes last because the base calls Show at once, and Show needs slider_ to be filled in
    // already.
    ColorPickerWidget::OnEnable();
}

void ColorChannelSlider::OnDisable() {
    if (eng::Slider* s = slider_.get()) s->onValueChanged().RemoveListener(listener_);
    ColorPickerWidget::OnDisable();
}

void ColorChannelSlider::Show(const HsvColorPicker& p) {
    eng::Slider* s = slider_.get();
    if (!s) return;
    // On a slider ranging from 0 to 255, a channel of 0.2 puts it at 51.
    s->SetValueWithoutNotify(s->minValue() + p.channel(channel) * (s->maxValue() - s->minValue()));
}

}  // namespace pkg
