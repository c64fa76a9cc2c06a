#pragma once
// The workshop's glass-tint slider: moving it changes only the alpha (the tint) of the car's glass
// colour, applies it and stores both the colour and the tint. The colour picker reads `valor` as the
// alpha of a newly picked glass colour, so the first frame already sets it from the stored tint: a
// colour picked before the slider moves keeps the car's tint instead of a clear glass.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Slider;
}  // namespace eng

class IntensidadeCorVidros : public eng::Component {
    ENG_COMPONENT(IntensidadeCorVidros, eng::Component)

    eng::Ref<eng::Slider> slider;  // the tint slider
    eng::Color cor;                // working copy of the glass colour
    float valor = 0;               // the last tint

    // The recorded instance; when none is recorded (or it was destroyed) the first one found in the
    // scene is recorded and returned.
    static IntensidadeCorVidros* Instance();

    // Takes the slider's value as the new tint (bound to the slider's value-changed event).
    void AtualizarValor();

    void Start() override;

private:
    static eng::Ref<IntensidadeCorVidros> instance_;
};
