#pragma once
// The hex field: shows the picker's colour as "RRGGBB" (or "RRGGBBAA" with `withAlpha`) in its text,
// and takes the text the player submits. Text that is not a colour is refused with a log line, the
// colour stays and the field shows it again. Six digits keep the picker's alpha.
#include "engine/ui/Text.h"
#include "packages/color_picker/ColorPickerWidget.h"

#include <string>

namespace pkg {

class ColorHexField : public ColorPickerWidget {
    ENG_COMPONENT(ColorHexField, ColorPickerWidget)

    eng::Ref<eng::Text> text;  // the shown text (the one on this object when none is set)
    bool withAlpha = false;

    // The player's text, when the field is submitted. Returns whether it was a colour.
    bool Submit(const std::string& entered);
    void SubmitText(std::string entered) { Submit(entered); }  // the registered operation

protected:
    void Show(const HsvColorPicker& p) override;

private:
    eng::Text* shown() const;
};

}  // namespace pkg
