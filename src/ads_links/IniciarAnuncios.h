#pragma once
// Shows the banner when its scene starts, and offers buttons for the advert operations.
#include "engine/core/Component.h"

class IniciarAnuncios : public eng::Component {
    ENG_COMPONENT(IniciarAnuncios, eng::Component)

    void MostrarBanner();
    void DestruirBanner();
    void VideoPremiado();
    void MostrarVideo();

    void Start() override;
};
