#pragma once
// Shows the Android variant of the maker's games panel and hides the iOS one, on every platform.
#include "engine/core/Component.h"

class MostrarNossosJogos : public eng::Component {
    ENG_COMPONENT(MostrarNossosJogos, eng::Component)

    eng::Ref<eng::GameObject> jogosAndroid;
    eng::Ref<eng::GameObject> jogosIOS;

    void Start() override;
};

// Shows `android` and hides `ios` (either may be unset): the promotion panels show their Android
// variant on every platform.
void mostrarVarianteAndroid(const eng::Ref<eng::GameObject>& android, const eng::Ref<eng::GameObject>& ios);
