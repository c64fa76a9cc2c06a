#pragma once
// The descriptor on each sound-system variant of a car or trailer: whether the variant stands for no
// sound system, and which of its faces take a texture. The workshop reads the flags of the selected
// variant to offer its texture buttons.
#include "engine/core/Component.h"

class ComponenteSom : public eng::Component {
    ENG_COMPONENT(ComponenteSom, eng::Component)

    bool semSom = false;                   // the variant stands for no sound system
    bool corCaixa = false;                 // the box takes a texture
    bool corCorneta = false;               // the horn takes a texture
    bool corTwister = false;               // the tweeter takes a texture
    bool TexturaFundoAltoFalante = false;  // the speaker face takes a design

    // The recorded instance; when none is recorded (or it was destroyed) the first one found in the
    // scene is recorded and returned.
    static ComponenteSom* Instance();

private:
    static eng::Ref<ComponenteSom> instance_;
};
