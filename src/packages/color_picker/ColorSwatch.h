#pragma once
// A colour preset: a click (or Apply) makes its `color` the picker's colour. Its image shows the preset.
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "packages/color_picker/ColorPickerWidget.h"

namespace pkg {

class ColorSwatch : public ColorPickerWidget, public eng::PointerClickHandler {
    ENG_COMPONENT(ColorSwatch, ColorPickerWidget)

    eng::Color color{1, 1, 1, 1};

    void Apply();
    void OnPointerClick(const eng::PointerEventData& e) override;

protected:
    void Show(const HsvColorPicker& p) override;
};

}  // namespace pkg
