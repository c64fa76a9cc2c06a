#pragma once
// The base of the colour picker's widgets: each works one picker (`picker`, or the first picker
// among its object's parents when none is set) and shows its colour whenever it changes. Showing
// never raises a change: a slider is set without notification, a text is only written.
#include "engine/core/Component.h"
#include "packages/color_picker/HsvColorPicker.h"

namespace pkg {

class ColorPickerWidget : public eng::Component {
    ENG_COMPONENT(ColorPickerWidget, eng::Component)

    HsvColorPicker* Picker() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Shows the picker's current colour.
    virtual void Show(const HsvColorPicker&) {}

private:
    eng::Ref<HsvColorPicker> picker_;
    eng::Ref<HsvColorPicker> listening_;
    int listener_ = 0;
};

}  // namespace pkg
