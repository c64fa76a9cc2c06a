/*
 * Converts between the picker's colour and hex text in both directions. Submit parses the entered
 * text and passes a valid colour to the picker, and Show writes the picker's colour back in the
 * uniform form that HexColor::Format gives.
 */
#include "packages/color_picker/ColorHexField.h"

#include "engine/core/Log.h"
#include "packages/color_picker/HexColor.h"

namespace pkg {

ENG_REGISTER_COMPONENT(ColorHexField, "ColorHexField")

void ColorHexField::reflect(eng::ComponentBuilder<ColorHexField>& r) {
    r.field("text", &ColorHexField::text).field("withAlpha", &ColorHexField::withAlpha);
    r.method("SubmitText", &ColorHexField::SubmitText);
}

eng::Text* ColorHexField::shown() const {
    if (eng::Text* t = text.get()) return t;
    return GetComponent<eng::Text>();
}

bool ColorHexField::Submit(const std::string& entered) {
    HsvColorPicker* p = Picker();
    if (!p) return false;
    // The picker's present alpha goes in as the fallback, so six digits change only red, green and
    // blue.
    const auto c = HexColor::Parse(entered, p->CurrentColor().a);
    if (!c) {
        constexpr size_t kMostra = 24;  // the log shows the start of a long text only
        eng::log::warn("colour picker: \"{}{}\" is not a hex colour; the colour is kept", entered.substr(0, kMostra),
                       entered.size() > kMostra ? "..." : "");
        Show(*p);
        return false;
    }
    p->SetCurrentColor(*c);
    // The picker raises no display event when the colour is the one it already has, so the text is
    // rewritten here: "#ff0000" entered over pure red still becomes "FF0000".
    Show(*p);
    return true;
}

void ColorHexField::Show(const HsvColorPicker& p) {
    if (eng::Text* t = shown()) t->setText(HexColor::Format(p.CurrentColor(), withAlpha));
}

}  // namespace pkg
