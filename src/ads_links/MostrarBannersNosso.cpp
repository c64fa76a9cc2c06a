#include "ads_links/MostrarBannersNosso.h"

#include "ads_links/MostrarNossosJogos.h"

ENG_REGISTER_COMPONENT(MostrarBannersNosso, "MostrarBannersNosso")

void MostrarBannersNosso::reflect(eng::ComponentBuilder<MostrarBannersNosso>& r) {
    r.field("jogosAndroid", &MostrarBannersNosso::jogosAndroid).field("jogosIOS", &MostrarBannersNosso::jogosIOS);
}

void MostrarBannersNosso::Start() { mostrarVarianteAndroid(jogosAndroid, jogosIOS); }
