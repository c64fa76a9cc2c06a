/*
 * Exposes both texture lists as fields and publishes the component from Awake on; a later one
 * replaces the earlier as the instance.
 */
#include "vehicle/TexturasSom.h"

#include "engine/render/Texture.h"

ENG_REGISTER_COMPONENT(TexturasSom, "TexturasSom")

eng::Ref<TexturasSom> TexturasSom::instance_;

void TexturasSom::reflect(eng::ComponentBuilder<TexturasSom>& r) {
    r.field("texturas", &TexturasSom::texturas).field("altoFalante", &TexturasSom::altoFalante);
}

TexturasSom* TexturasSom::Instance() { return instance_.get(); }

void TexturasSom::Awake() { instance_ = this; }
