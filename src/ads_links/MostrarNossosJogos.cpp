#include "ads_links/MostrarNossosJogos.h"

ENG_REGISTER_COMPONENT(MostrarNossosJogos, "MostrarNossosJogos")

void MostrarNossosJogos::reflect(eng::ComponentBuilder<MostrarNossosJogos>& r) {
    r.field("jogosAndroid", &MostrarNossosJogos::jogosAndroid).field("jogosIOS", &MostrarNossosJogos::jogosIOS);
}

void mostrarVarianteAndroid(const eng::Ref<eng::GameObject>& android, const eng::Ref<eng::GameObject>& ios) {
    if (eng::GameObject* a = android.get()) a->SetActive(true);
    if (eng::GameObject* i = ios.get()) i->SetActive(false);
}

void MostrarNossosJogos::Start() { mostrarVarianteAndroid(jogosAndroid, jogosIOS); }
