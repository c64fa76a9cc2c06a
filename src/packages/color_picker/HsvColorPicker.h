#pragma once
// The colour picker's model: the picked colour (`CurrentColor`, red, green, blue and alpha, each
// 0..1) and the same colour as hue, saturation and value, kept in step.
//
// Setting the whole colour, or one channel, to what it already is does nothing. Any other change
// updates the other form and runs SendChange, which raises the colour event and then the
// hue-saturation-value event (a game's picker overrides it to act on the new colour too). Before
// that, the picker's widgets (ColorPickerWidget.h) are shown the new colour; a widget shows it
// without raising a change of its own, so nothing loops back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/WidgetEvent.h"
#include "packages/color_picker/HsvColor.h"

namespace pkg {

enum class ColorChannel { R, G, B, A, H, S, V };

class HsvColorPicker : public eng::Component {
    ENG_COMPONENT(HsvColorPicker, eng::Component)

    HsvColorPicker() {
        onValueChanged_.setOwner(*this, "onValueChanged");
        onHSVChanged_.setOwner(*this, "onHSVChanged");
        onDisplayChanged_.setOwner(*this, "onDisplayChanged");
    }

    const eng::Color& CurrentColor() const { return color_; }
    void SetCurrentColor(const eng::Color& c);
    const HsvColor& hsv() const { return hsv_; }

    float channel(ColorChannel ch) const;
    // Sets one channel (clamped to 0..1); nothing when it already has that value.
    void SetChannel(ColorChannel ch, float value);
    // Saturation and value at once, as the square sets them: one change.
    void SetSaturationValue(float s, float v);

    // The colour event and the hue-saturation-value event (hue, saturation, value).
    eng::WidgetEvent<eng::Color>& onValueChanged() { return onValueChanged_; }
    eng::WidgetEvent<eng::Vec3>& onHSVChanged() { return onHSVChanged_; }
    // Runs whenever the shown colour changes, before the change events: the widgets listen here.
    eng::WidgetEvent<>& onDisplayChanged() { return onDisplayChanged_; }

    // The registered operations: the whole colour, and one colour channel from a value 0..1.
    void SetColor(eng::Color c) { SetCurrentColor(c); }
    void SetRed(float v) { SetChannel(ColorChannel::R, v); }
    void SetGreen(float v) { SetChannel(ColorChannel::G, v); }
    void SetBlue(float v) { SetChannel(ColorChannel::B, v); }
    void SetAlpha(float v) { SetChannel(ColorChannel::A, v); }
    void SetHue(float v) { SetChannel(ColorChannel::H, v); }
    void SetSaturation(float v) { SetChannel(ColorChannel::S, v); }
    void SetValue(float v) { SetChannel(ColorChannel::V, v); }

    void Awake() override;

protected:
    // What a change does: the two events. Overrides call RaiseChangeEvents where they want them.
    virtual void SendChange() { RaiseChangeEvents(); }
    void RaiseChangeEvents();
    // Hue, saturation and value read again from the colour, and the widgets shown it; no change is sent.
    void RefreshHsv();

private:
    void showOnWidgets() { onDisplayChanged_.Invoke(); }

    eng::Color color_{1, 1, 1, 1};
    HsvColor hsv_{0, 0, 1};
    eng::WidgetEvent<eng::Color> onValueChanged_;
    eng::WidgetEvent<eng::Vec3> onHSVChanged_;
    eng::WidgetEvent<> onDisplayChanged_;
};

}  // namespace pkg

template <>
struct eng::EnumTraits<pkg::ColorChannel> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"R", 0}, {"G", 1}, {"B", 2}, {"A", 3}, {"H", 4}, {"S", 5}, {"V", 6}};
    }
};
