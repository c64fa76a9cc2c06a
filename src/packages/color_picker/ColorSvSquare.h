#pragma once
// The saturation-value square: pressing or dragging at a point of the object's rectangle sets the
// saturation (left 0 to right 1) and the value (bottom 0 to top 1) of the picker in one change. The
// square's image takes the pure colour of the current hue, and the optional `handle` sits at the
// current saturation and value (its anchors).
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "packages/color_picker/ColorPickerWidget.h"

namespace pkg {

class ColorSvSquare : public ColorPickerWidget, public eng::PointerDownHandler, public eng::DragHandler {
    ENG_COMPONENT(ColorSvSquare, ColorPickerWidget)

    eng::Ref<eng::RectTransform> handle;

    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;

protected:
    void Show(const HsvColorPicker& p) override;

private:
    void follow(const eng::Vec2& screenPoint);
};

}  // namespace pkg
