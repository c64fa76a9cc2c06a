#pragma once
// Three references of the in-car panel that the scene's music buttons use; no behaviour of its own.
#include "engine/core/Component.h"

class FuncaoCarroUIHelper : public eng::Component {
    ENG_COMPONENT(FuncaoCarroUIHelper, eng::Component)

    eng::Ref<eng::GameObject> AndroidMusic;
    eng::Ref<eng::GameObject> Radio;
    eng::Ref<eng::GameObject> bntMusica;
};
