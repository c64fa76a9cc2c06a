/*
 * Registers the component and exposes its string, font size, alignment and SetText through
 * reflection.
 */
#include "engine/ui/Text.h"

namespace eng {

ENG_REGISTER_COMPONENT(Text, "Text")

void Text::reflect(ComponentBuilder<Text>& r) {
    r.field("text", &Text::text_).field("fontSize", &Text::fontSize_).field("alignment", &Text::alignment_);
    r.method("SetText", &Text::SetText);
}

}  // namespace eng
