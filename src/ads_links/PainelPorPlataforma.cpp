/*
 * Exposes the two variants as fields and switches them in Start; each reference is tested
 * separately, so one left unset does not stop the other.
 */
#include "ads_links/PainelPorPlataforma.h"

ENG_REGISTER_COMPONENT(PainelPorPlataforma, "PainelPorPlataforma")

void PainelPorPlataforma::reflect(eng::ComponentBuilder<PainelPorPlataforma>& r) {
    r.field("jogosAndroid", &PainelPorPlataforma::jogosAndroid).field("jogosIOS", &PainelPorPlataforma::jogosIOS);
}

void PainelPorPlataforma::Start() {
    if (eng::GameObject* a = jogosAndroid.get()) a->SetActive(true);
    if (eng::GameObject* i = jogosIOS.get()) i->SetActive(false);
}
