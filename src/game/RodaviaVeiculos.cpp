/*
 * Runs the in-game showroom: it switches between the home page and the category panels, records
 * which vehicle is picked, unlocks it after a rewarded advert and hands it to the spawner. Picking
 * a vehicle stores its number in carroSelecionado, and both the unlock and the spawn work on that
 * number, so a selection has to come first. The unlock state itself lives in SaveController, where
 * a value above 0 means locked. Opening and leaving the showroom swap the advert banner and the
 * driving interface in opposite directions. Three flags count the vehicles taken out and decide
 * which spawn point comes next.
 */
#include "game/RodaviaVeiculos.h"

#include "ads_links/AnunciosController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RefSwitch.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "game/SaveController.h"
#include "game/SpawnController.h"

#include <array>

ENG_REGISTER_COMPONENT(RodaviaVeiculos, "RodaviaVeiculos")

eng::Ref<RodaviaVeiculos> RodaviaVeiculos::instance_;

void RodaviaVeiculos::ItensAtivarDesativar::reflect(eng::RecordBuilder<ItensAtivarDesativar>& r) {
    r.field("canvasGeral", &ItensAtivarDesativar::canvasGeral)
        .field("cams", &ItensAtivarDesativar::cams)
        .field("bntPrint", &ItensAtivarDesativar::bntPrint)
        .field("jumbButon", &ItensAtivarDesativar::jumbButon)
        .field("joystick", &ItensAtivarDesativar::joystick)
        .field("canvasLocaisMapa", &ItensAtivarDesativar::canvasLocaisMapa);
}

void RodaviaVeiculos::reflect(eng::ComponentBuilder<RodaviaVeiculos>& r) {
    r.field("itensAtivarDesativar", &RodaviaVeiculos::itensAtivarDesativar)
        .field("spawnController", &RodaviaVeiculos::spawnController)
        .field("canvasRodaviaVeiculos", &RodaviaVeiculos::canvasRodaviaVeiculos)
        .field("poupupAviso", &RodaviaVeiculos::poupupAviso)
        .field("poupLiberarCarro", &RodaviaVeiculos::poupLiberarCarro)
        .field("urlSite", &RodaviaVeiculos::urlSite)
        .field("urlInicial", &RodaviaVeiculos::urlInicial)
        .field("bntComprar", &RodaviaVeiculos::bntComprar)
        .field("bntSelecionar", &RodaviaVeiculos::bntSelecionar)
        .field("paginaInicial", &RodaviaVeiculos::paginaInicial)
        .field("SUV", &RodaviaVeiculos::SUV)
        .field("Sedan", &RodaviaVeiculos::Sedan)
        .field("Pickup", &RodaviaVeiculos::Pickup)
        .field("Hatch", &RodaviaVeiculos::Hatch)
        .field("Premium", &RodaviaVeiculos::Premium)
        .field("Van", &RodaviaVeiculos::Van)
        .field("carroSelecionado", &RodaviaVeiculos::carroSelecionado)
        .field("limiteAtingido", &RodaviaVeiculos::limiteAtingido)
        .field("primeiroRetirado", &RodaviaVeiculos::primeiroRetirado)
        .field("segundoRetirado", &RodaviaVeiculos::segundoRetirado);
    // These names let the methods be called by name, so a rename here must be matched wherever the
    // name is used.
    r.method("EntrarLoja", &RodaviaVeiculos::EntrarLoja)
        .method("SairLoja", &RodaviaVeiculos::SairLoja)
        .method("PaginaInicial", &RodaviaVeiculos::PaginaInicial)
        .method("CategoriaCarro", &RodaviaVeiculos::CategoriaCarro)
        .method("SelecionarVeiculo", &RodaviaVeiculos::SelecionarVeiculo)
        .method("LiberarCarro", &RodaviaVeiculos::LiberarCarro)
        .method("LiberarCarroDpsDoAds", &RodaviaVeiculos::LiberarCarroDpsDoAds)
        .method("SpawnCarro", &RodaviaVeiculos::SpawnCarro)
        .method("RemoverSelecaoBotoes", &RodaviaVeiculos::RemoverSelecaoBotoes);
}

namespace {


// The order is shared with the address and panel lists below: category n uses index n - 1, so
// category 3 is "/Pickup". A new category needs an entry in each list and a wider range check.
constexpr std::array<const char*, 6> kCategorias{"/SUV", "/Sedan", "/Pickup", "/Hatch", "/Premium", "/Van"};

}  // namespace

// Gives the category addresses a value as soon as the object exists. Awake builds them again,
// because reading the fields may have replaced urlInicial.
RodaviaVeiculos::RodaviaVeiculos() { SetUrlInicial("https://rodavia.example.com"); }

RodaviaVeiculos* RodaviaVeiculos::Instance() {
    // The search runs only while an engine exists and no live instance is kept. The result is null
    // when the scene has no showroom, so callers must test it.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<RodaviaVeiculos>();
    return instance_.get();
}

void RodaviaVeiculos::SetUrlInicial(std::string url) {
    // The parameter is a copy, which lets Awake pass urlInicial itself: the copy is made before
    // the field is assigned.
    urlInicial = std::move(url);
    std::string* categorias[] = {&urlSUV, &urlSedan, &urlPickup, &urlHatch, &urlPremium, &urlVan};
    for (size_t i = 0; i < kCategorias.size(); ++i) *categorias[i] = urlInicial + kCategorias[i];
}

const std::string& RodaviaVeiculos::UrlCategoria(int categoria) const {
    // The function returns a reference, so the empty answer must outlive the call; a local string
    // would leave the reference dangling.
    static const std::string nenhuma;
    const std::string* categorias[] = {&urlSUV, &urlSedan, &urlPickup, &urlHatch, &urlPremium, &urlVan};
    return categoria >= 1 && categoria <= 6 ? *categorias[categoria - 1] : nenhuma;
}

// The home address comes from content: the category addresses are built from it once it is read.
void RodaviaVeiculos::Awake() { SetUrlInicial(urlInicial); }

// Null means either a number outside 1 to 6 or a panel that is not set, and the caller treats both
// alike.
eng::GameObject* RodaviaVeiculos::painelCategoria(int categoria) const {
    const eng::Ref<eng::GameObject>* paineis[] = {&SUV, &Sedan, &Pickup, &Hatch, &Premium, &Van};
    return categoria >= 1 && categoria <= 6 ? paineis[categoria - 1]->get() : nullptr;
}

void RodaviaVeiculos::itensDirecao(bool ativos) {
    const ItensAtivarDesativar& i = itensAtivarDesativar;
    for (const auto* o : {&i.canvasGeral, &i.cams, &i.bntPrint, &i.jumbButon, &i.joystick, &i.canvasLocaisMapa}) eng::SetActive(*o, ativos);
}

void RodaviaVeiculos::EntrarLoja() {
    // The banner is hidden only when an advert service exists; the driving interface is put away
    // in either case.
    if (AnunciosController* ads = AnunciosController::Instance()) ads->HideBanner();
    itensDirecao(false);
}

void RodaviaVeiculos::SairLoja() {
    if (AnunciosController* ads = AnunciosController::Instance()) ads->ShowBanner();
    itensDirecao(true);
}

void RodaviaVeiculos::PaginaInicial() {
    if (eng::Text* t = urlSite.get()) t->setText(urlInicial);
    eng::SetActive(paginaInicial, true);
    // This is the only place that closes the category panels, so moving from one category to
    // another goes through the home page.
    for (const auto* p : {&SUV, &Sedan, &Pickup, &Hatch, &Premium, &Van}) eng::SetActive(*p, false);
    eng::SetActive(bntComprar, true);
    eng::SetActive(bntSelecionar, false);
}

void RodaviaVeiculos::CategoriaCarro(int categoria) {
    // The check comes before any change, so an unknown number leaves the address, the home page
    // and the panels as they were.
    if (categoria < 1 || categoria > 6) return;
    if (eng::Text* t = urlSite.get()) t->setText(UrlCategoria(categoria));
    eng::SetActive(paginaInicial, false);
    if (eng::GameObject* painel = painelCategoria(categoria)) painel->SetActive(true);
}

void RodaviaVeiculos::SelecionarVeiculo(int numCarro) {
    SaveController* save = SaveController::Instance();
    if (!save) {
        eng::log::error("RodaviaVeiculos: no SaveController in the scene; vehicle {} is not selected", numCarro);
        return;
    }
    // A flag above 0 shows the buy button and 0 shows the select button. With nothing stored, car
    // 0 reads 0 and car 5 reads 1.
    const bool bloqueado = save->GetPrecoCarro(numCarro) > 0;
    eng::SetActive(bntComprar, bloqueado);
    eng::SetActive(bntSelecionar, !bloqueado);
    // Set only once the save data has been found, so a failed selection keeps the previous
    // vehicle.
    carroSelecionado = numCarro;
}

void RodaviaVeiculos::LiberarCarro() {
    // The reward's tag is stored before the video is requested, so it is already there when the
    // advert service pays the reward.
    eng::prefs().SetString("tipoAds", "carroGameplay");
    if (AnunciosController* ads = AnunciosController::Instance()) ads->ShowVideoRewarded();
}

void RodaviaVeiculos::LiberarCarroDpsDoAds() {
    SaveController* save = SaveController::Instance();
    if (!save) {
        eng::log::error("RodaviaVeiculos: no SaveController in the scene; vehicle {} stays locked", carroSelecionado);
        return;
    }
    // Storing 0 marks the car as unlocked for good; the buttons are then switched to match, as a
    // fresh selection of this vehicle would do.
    save->SetPrecoCarro(carroSelecionado, 0);
    eng::SetActive(bntComprar, false);
    eng::SetActive(bntSelecionar, true);
    eng::SetActive(poupLiberarCarro, false);
}

void RodaviaVeiculos::retirar(int ponto) {
    if (SpawnController* spawn = spawnController.get()) spawn->SpawnRodaviaVeiculos(ponto, carroSelecionado);
    else eng::log::error("RodaviaVeiculos: no spawner is set; vehicle {} is not taken out", carroSelecionado);
}

// The first call uses spawn point 1, the second uses point 2 and sets the limit, and a third shows
// only the notice and leaves the showroom open.
void RodaviaVeiculos::SpawnCarro() {
    if (limiteAtingido) {
        eng::SetActive(poupupAviso, true);
        return;
    }
    if (!primeiroRetirado) {
        retirar(1);
        primeiroRetirado = true;
    } else if (!segundoRetirado) {
        retirar(2);
        segundoRetirado = true;
        limiteAtingido = true;
    } else {
        // Reached when both vehicles are out but the limit flag is not set. The three flags are
        // separate fields, so their loaded values can combine this way; nothing is spawned or
        // closed.
        return;
    }
    SairLoja();
    eng::SetActive(canvasRodaviaVeiculos, false);
}

void RodaviaVeiculos::RemoverSelecaoBotoes(eng::GameObject* pai) {
    if (!pai) return;
    const eng::Transform& t = pai->transform();
    // Each child's own first child is taken as its selection mark. A child for which that lookup
    // gives null is passed over.
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::Transform* marca = t.GetChild(i)->GetChild(0)) marca->gameObject().SetActive(false);
}

void RodaviaVeiculos::CheckContent(std::vector<std::string>& problems) const {
    // Only these five references are reported. The spawner, the address text and the showroom's
    // other links are tested or reported where they are used.
    const std::pair<const char*, const eng::Ref<eng::GameObject>*> obrigatorios[] = {
        {"canvasRodaviaVeiculos", &canvasRodaviaVeiculos}, {"poupupAviso", &poupupAviso}, {"bntComprar", &bntComprar},
        {"bntSelecionar", &bntSelecionar}, {"paginaInicial", &paginaInicial}};
    for (const auto& [nome, ref] : obrigatorios)
        if (!*ref) problems.push_back(std::string("RodaviaVeiculos: ") + nome + " is not set");
}
