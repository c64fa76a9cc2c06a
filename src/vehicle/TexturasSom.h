#pragma once
// The scene's store of sound-system textures, shared by the car and the trailer: the box, horn and
// tweeter finishes (`texturas`) and the speaker-face designs (`altoFalante`). One per scene; it makes
// itself the single instance on creation.
//
// Texture numbers come from the player's stored choices, so lookups are bounds-checked: a number with
// no texture gives nullptr and the caller decides the fallback.
#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

namespace eng {
class Texture;
}  // namespace eng

class TexturasSom : public eng::Component {
    ENG_COMPONENT(TexturasSom, eng::Component)

    std::vector<const eng::Texture*> texturas;
    std::vector<const eng::Texture*> altoFalante;

    // Set on creation; empty until a TexturasSom exists (never searched for).
    static TexturasSom* Instance();

    bool temTextura(int numero) const { return numero >= 0 && static_cast<size_t>(numero) < texturas.size(); }
    bool temAltoFalante(int numero) const { return numero >= 0 && static_cast<size_t>(numero) < altoFalante.size(); }
    const eng::Texture* textura(int numero) const { return temTextura(numero) ? texturas[static_cast<size_t>(numero)] : nullptr; }
    const eng::Texture* texturaAltoFalante(int numero) const {
        return temAltoFalante(numero) ? altoFalante[static_cast<size_t>(numero)] : nullptr;
    }

    void Awake() override;

private:
    static eng::Ref<TexturasSom> instance_;
};
