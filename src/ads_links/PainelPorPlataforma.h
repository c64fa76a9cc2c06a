#pragma once
// A promotion panel with an Android and an iOS variant: at its first frame the Android variant is
// shown and the iOS one hidden, on every platform. Either may be unset.
#include "engine/core/Component.h"

class PainelPorPlataforma : public eng::Component {
    ENG_COMPONENT(PainelPorPlataforma, eng::Component)

    eng::Ref<eng::GameObject> jogosAndroid;
    eng::Ref<eng::GameObject> jogosIOS;

    void Start() override;
};
