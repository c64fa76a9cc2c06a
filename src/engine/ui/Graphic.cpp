/*
 * Registers the drawable base component with its content fields and one callable operation,
 * SetColor.
 */
#include "engine/ui/Graphic.h"

namespace eng {

ENG_REGISTER_COMPONENT(Graphic, "Graphic")

void Graphic::reflect(ComponentBuilder<Graphic>& r) {
    r.field("color", &Graphic::color_).field("raycastTarget", &Graphic::raycastTarget_);
    r.method("SetColor", &Graphic::SetColor);
}

}  // namespace eng
