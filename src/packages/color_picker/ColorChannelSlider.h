#pragma once
// A slider on the same object that sets one channel of the picker (red, green, blue, alpha, hue,
// saturation or value): the slider's range maps onto the channel's 0..1. The slider follows the
// picker's colour without raising its own change.
#include "engine/ui/Slider.h"
#include "packages/color_picker/ColorPickerWidget.h"

namespace pkg {

class ColorChannelSlider : public ColorPickerWidget {
    ENG_COMPONENT(ColorChannelSlider, ColorPickerWidget)

    ColorChannel channel = ColorChannel::R;

    void OnEnable() override;
    void OnDisable() override;

protected:
    void Show(const HsvColorPicker& p) override;

private:
    eng::Ref<eng::Slider> slider_;
    int listener_ = 0;
};

}  // namespace pkg
