#pragma once
// Shows the Android variant of the maker's banners panel and hides the iOS one, on every platform.
#include "engine/core/Component.h"

class MostrarBannersNosso : public eng::Component {
    ENG_COMPONENT(MostrarBannersNosso, eng::Component)

    eng::Ref<eng::GameObject> jogosAndroid;
    eng::Ref<eng::GameObject> jogosIOS;

    void Start() override;
};
