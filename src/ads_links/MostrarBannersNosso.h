#pragma once
// The maker's banners panel: its Android variant is shown on every platform.
#include "ads_links/PainelPorPlataforma.h"

class MostrarBannersNosso : public PainelPorPlataforma {
    ENG_COMPONENT(MostrarBannersNosso, PainelPorPlataforma)
};
