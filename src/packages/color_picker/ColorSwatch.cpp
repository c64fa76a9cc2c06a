/*
 * Sends a fixed preset to the picker, either from a click or through the registered Apply. Only
 * the click checks that the swatch is active and enabled. Show ignores the picker's colour, so the
 * image keeps showing the preset.
 */
#include "packages/color_picker/ColorSwatch.h"

#include "engine/ui/Image.h"

namespace pkg {

ENG_REGISTER_COMPONENT(ColorSwatch, "ColorSwatch")

void ColorSwatch::reflect(eng::ComponentBuilder<ColorSwatch>& r) {
    r.field("color", &ColorSwatch::color);
    r.method("Apply", &ColorSwatch::Apply);
}

void ColorSwatch::Apply() {
    if (HsvColorPicker* p = Picker()) p->SetCurrentColor(color);
}

void ColorSwatch::OnPointerClick(const eng::PointerEventData&) {
    if (isActiveAndEnabled()) Apply();
}

void ColorSwatch::Show(const HsvColorPicker&) {
    if (auto* img = GetComponent<eng::Image>()) img->setColor(color);
}

}  // namespace pkg
