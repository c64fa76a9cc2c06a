/*
 * Registers the component; its start-up behaviour comes from PainelPorPlataforma.
 */
#include "ads_links/MostrarBannersNosso.h"

ENG_REGISTER_COMPONENT(MostrarBannersNosso, "MostrarBannersNosso")

void MostrarBannersNosso::reflect(eng::ComponentBuilder<MostrarBannersNosso>&) {}
