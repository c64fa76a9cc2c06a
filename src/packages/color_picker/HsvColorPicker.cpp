/*
 * Holds one colour in two forms and recomputes the other form whenever one is edited. Each setter
 * drops a value that is already held, updates both forms, shows the widgets and then calls
 * SendChange, so listeners to the change events find the forms and widgets already in step. The
 * equality checks also end the loop when a listener sets the same colour again.
 */
#include "packages/color_picker/HsvColorPicker.h"

#include <algorithm>
#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(HsvColorPicker, "HsvColorPicker")

void HsvColorPicker::reflect(eng::ComponentBuilder<HsvColorPicker>& r) {
    r.field("color", &HsvColorPicker::color_);
    r.method("SetColor", &HsvColorPicker::SetColor)
        .method("SetRed", &HsvColorPicker::SetRed)
        .method("SetGreen", &HsvColorPicker::SetGreen)
        .method("SetBlue", &HsvColorPicker::SetBlue)
        .method("SetAlpha", &HsvColorPicker::SetAlpha)
        .method("SetHue", &HsvColorPicker::SetHue)
        .method("SetSaturation", &HsvColorPicker::SetSaturation)
        .method("SetValue", &HsvColorPicker::SetValue);
}

void HsvColorPicker::Awake() {
    // The reflected field fills in only the RGBA colour, so hue, saturation and value are derived
    // from it here, without a change event.
    RefreshHsv();
}

void HsvColorPicker::SetCurrentColor(const eng::Color& c) {
    if (c == color_) return;
    color_ = c;
    // The old HSV goes in as the previous value, so hue survives a grey colour and saturation
    // survives black.
    hsv_ = HsvColor::FromRgb(color_, hsv_);
    showOnWidgets();
    SendChange();
}

float HsvColorPicker::channel(ColorChannel ch) const {
    switch (ch) {
        case ColorChannel::R: return color_.r;
        case ColorChannel::G: return color_.g;
        case ColorChannel::B: return color_.b;
        case ColorChannel::A: return color_.a;
        case ColorChannel::H: return hsv_.h;
        case ColorChannel::S: return hsv_.s;
        case ColorChannel::V: return hsv_.v;
    }
    return 0;
}

void HsvColorPicker::SetChannel(ColorChannel ch, float value) {
    // Clamping would let NaN through, and as NaN equals nothing, the check for an unchanged value
    // could not stop it.
    if (std::isnan(value)) return;
    value = std::clamp(value, 0.0f, 1.0f);
    if (channel(ch) == value) return;
    switch (ch) {
        case ColorChannel::R: color_.r = value; break;
        case ColorChannel::G: color_.g = value; break;
        case ColorChannel::B: color_.b = value; break;
        case ColorChannel::A:
            color_.a = value;
            showOnWidgets();
            SendChange();
            // HSV holds no alpha, so neither form needs converting and the change is sent from
            // here.
            return;
        case ColorChannel::H: hsv_.h = value; break;
        case ColorChannel::S: hsv_.s = value; break;
        case ColorChannel::V: hsv_.v = value; break;
    }
    // HSV edits keep hsv_ as set and derive the colour from it. Moving the hue on a grey thus
    // changes hsv_ and sends a change although RGB stays the same; reading HSV back from RGB would
    // lose nothing visible but could shift the value by rounding.
    if (ch == ColorChannel::H || ch == ColorChannel::S || ch == ColorChannel::V) color_ = hsv_.ToRgb(color_.a);
    else hsv_ = HsvColor::FromRgb(color_, hsv_);
    showOnWidgets();
    SendChange();
}

void HsvColorPicker::SetSaturationValue(float s, float v) {
    if (std::isnan(s) || std::isnan(v)) return;
    s = std::clamp(s, 0.0f, 1.0f);
    v = std::clamp(v, 0.0f, 1.0f);
    if (s == hsv_.s && v == hsv_.v) return;
    // Both are stored before the conversion, so listeners get one event and never see the new
    // saturation with the old value.
    hsv_.s = s;
    hsv_.v = v;
    color_ = hsv_.ToRgb(color_.a);
    showOnWidgets();
    SendChange();
}

void HsvColorPicker::RaiseChangeEvents() {
    onValueChanged_.Invoke(color_);
    onHSVChanged_.Invoke(eng::Vec3(hsv_.h, hsv_.s, hsv_.v));
}

void HsvColorPicker::RefreshHsv() {
    hsv_ = HsvColor::FromRgb(color_, hsv_);
    showOnWidgets();
}

}  // namespace pkg
