/*
 * Registers the component; its start-up behaviour comes from PainelPorPlataforma.
 */
#include "ads_links/MostrarNossosJogos.h"

ENG_REGISTER_COMPONENT(MostrarNossosJogos, "MostrarNossosJogos")

void MostrarNossosJogos::reflect(eng::ComponentBuilder<MostrarNossosJogos>&) {}
