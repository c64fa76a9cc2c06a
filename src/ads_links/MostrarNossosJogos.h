#pragma once
// The maker's games panel: its Android variant is shown on every platform.
#include "ads_links/PainelPorPlataforma.h"

class MostrarNossosJogos : public PainelPorPlataforma {
    ENG_COMPONENT(MostrarNossosJogos, PainelPorPlataforma)
};
