/*
 * Maps a pointer position in the rectangle to saturation and value, and maps the picker's state
 * back to the image's hue and the handle's place. Presses and drags share follow; the picture is
 * updated through the picker's display event, not by follow itself.
 */
#include "packages/color_picker/ColorSvSquare.h"

namespace pkg {

ENG_REGISTER_COMPONENT(ColorSvSquare, "ColorSvSquare")

void ColorSvSquare::reflect(eng::ComponentBuilder<ColorSvSquare>& r) { r.field("handle", &ColorSvSquare::handle); }

void ColorSvSquare::OnPointerDown(const eng::PointerEventData& e) { follow(e.position); }

void ColorSvSquare::OnDrag(const eng::PointerEventData& e) { follow(e.position); }

void ColorSvSquare::follow(const eng::Vec2& p) {
    auto* rt = GetComponent<eng::RectTransform>();
    HsvColorPicker* picker = Picker();
    if (!rt || !picker || !isActiveAndEnabled()) return;
    const eng::Rect r = rt->screenRect();
    if (r.width <= 0 || r.height <= 0) return;
    // In a rectangle starting at x 100 and 200 wide, a pointer at x 150 gives saturation 0.25. A
    // drag beyond the edge gives a number outside 0..1, which the picker clamps, so the handle
    // stops at the border.
    picker->SetSaturationValue((p.x - r.x) / r.width, (p.y - r.y) / r.height);
}

void ColorSvSquare::Show(const HsvColorPicker& p) {
    if (auto* img = GetComponent<eng::Image>()) img->setColor(HsvColor{p.hsv().h, 1, 1}.ToRgb(1));
    if (eng::RectTransform* h = handle.get()) {
        const eng::Vec2 at(p.hsv().s, p.hsv().v);
        // Equal minimum and maximum anchors pin the handle to one point of its parent, whatever
        // the parent's size.
        h->setAnchorMin(at);
        h->setAnchorMax(at);
    }
}

}  // namespace pkg
