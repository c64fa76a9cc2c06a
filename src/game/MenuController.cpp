/*
 * Runs the menu: browsing cars and trailers, trying their skins, unlocking them by advert and
 * storing the player's choices. Browsing goes through MostrarCarro or MostrarCarretinha, which
 * display one child of a holder, reset its skin and then set the buttons from the stored price.
 * Car browsing walks the holder in categoriaAtual_, so a category has to be chosen first. Prices
 * and choices live in SaveController; without one, cars and trailers count as locked. An unlock
 * has two halves: PedirVideo notes the kind and asks for the video, and the matching DpsDoAds
 * method zeroes the price.
 */
#include "game/MenuController.h"

#include "ads_links/AnunciosController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RefSwitch.h"
#include "engine/core/SystemInfo.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"

#include <array>

ENG_REGISTER_COMPONENT(MenuController, "MenuController")

eng::Ref<MenuController> MenuController::instance_;

void MenuController::PersonagemSelecao::reflect(eng::RecordBuilder<PersonagemSelecao>& r) {
    r.field("imgLeo", &PersonagemSelecao::imgLeo)
        .field("imgLeoSelecionado", &PersonagemSelecao::imgLeoSelecionado)
        .field("imgLeticia", &PersonagemSelecao::imgLeticia)
        .field("imgLeticiaSelecionado", &PersonagemSelecao::imgLeticiaSelecionado)
        .field("bntLeo", &PersonagemSelecao::bntLeo)
        .field("bntLeticia", &PersonagemSelecao::bntLeticia)
        .field("playerSelecionado", &PersonagemSelecao::playerSelecionado)
        .field("avisoLeo", &PersonagemSelecao::avisoLeo)
        .field("avisoLeticia", &PersonagemSelecao::avisoLeticia);
}

void MenuController::SpawnCarroMenu::reflect(eng::RecordBuilder<SpawnCarroMenu>& r) {
    r.field("paginaInicial", &SpawnCarroMenu::paginaInicial)
        .field("SUV", &SpawnCarroMenu::SUV)
        .field("Sedan", &SpawnCarroMenu::Sedan)
        .field("Pickup", &SpawnCarroMenu::Pickup)
        .field("Hatch", &SpawnCarroMenu::Hatch)
        .field("Premium", &SpawnCarroMenu::Premium)
        .field("Van", &SpawnCarroMenu::Van)
        .field("idCarroSelecionado", &SpawnCarroMenu::idCarroSelecionado);
}

void MenuController::reflect(eng::ComponentBuilder<MenuController>& r) {
    // The browsing state at the end of this list is registered without the trailing underscore of
    // its members, so the text name and the member name differ there.
    r.field("nomeCarros", &MenuController::nomeCarros)
        .field("personagem", &MenuController::personagem)
        .field("spawnCarroMenu", &MenuController::spawnCarroMenu)
        .field("painelAparelhoFraco", &MenuController::painelAparelhoFraco)
        .field("appVersion", &MenuController::appVersion)
        .field("bntJogar", &MenuController::bntJogar)
        .field("bntJogarPrevia", &MenuController::bntJogarPrevia)
        .field("bntPrevia", &MenuController::bntPrevia)
        .field("bntLiberarCarro", &MenuController::bntLiberarCarro)
        .field("bntLiberarSkin", &MenuController::bntLiberarSkin)
        .field("suv", &MenuController::suv)
        .field("premium", &MenuController::premium)
        .field("sedan", &MenuController::sedan)
        .field("pickup", &MenuController::pickup)
        .field("hatch", &MenuController::hatch)
        .field("van", &MenuController::van)
        .field("skin0", &MenuController::skin0)
        .field("skin1", &MenuController::skin1)
        .field("skin2", &MenuController::skin2)
        .field("bntSelecionarCarretinha", &MenuController::bntSelecionarCarretinha)
        .field("bntLiberarCarretinha", &MenuController::bntLiberarCarretinha)
        .field("bntLiberarSkinCarretinha", &MenuController::bntLiberarSkinCarretinha)
        .field("carretinhas", &MenuController::carretinhas)
        .field("skinCarretinha0", &MenuController::skinCarretinha0)
        .field("skinCarretinha1", &MenuController::skinCarretinha1)
        .field("skinCarretinha2", &MenuController::skinCarretinha2)
        .field("indiceCarro", &MenuController::indiceCarro_)
        .field("idCarroMostrado", &MenuController::idCarroMostrado_)
        .field("indiceCarretinha", &MenuController::indiceCarretinha_)
        .field("idCarretinhaMostrada", &MenuController::idCarretinhaMostrada_);
    // Helpers such as MostrarCarro, PedirVideo and the two VerificarCompra methods are not
    // registered; they are reached only through the operations listed here.
    r.method("CategoriaCarro", &MenuController::CategoriaCarro)
        .method("EscolherCategoria", &MenuController::EscolherCategoria)
        .method("Proximo", &MenuController::Proximo)
        .method("Anterior", &MenuController::Anterior)
        .method("MostrarSkin", &MenuController::MostrarSkin)
        .method("SelecionarVeiculo", &MenuController::SelecionarVeiculo)
        .method("SpawnCarro", &MenuController::SpawnCarro)
        .method("InstanciarCarroMenu", &MenuController::InstanciarCarroMenu)
        .method("Jogar", &MenuController::Jogar)
        .method("Liberar", &MenuController::Liberar)
        .method("LiberarSkinCarro", &MenuController::LiberarSkinCarro)
        .method("LiberarCarroDpsDoAds", &MenuController::LiberarCarroDpsDoAds)
        .method("LiberarSkinCarroDpsDoAds", &MenuController::LiberarSkinCarroDpsDoAds)
        .method("CarretinhaSelecao", &MenuController::CarretinhaSelecao)
        .method("ProximoCarretinha", &MenuController::ProximoCarretinha)
        .method("AnteriorCarretinha", &MenuController::AnteriorCarretinha)
        .method("MostrarSkinCarretinha", &MenuController::MostrarSkinCarretinha)
        .method("EscolherCarretinha", &MenuController::EscolherCarretinha)
        .method("LiberarCarretinha", &MenuController::LiberarCarretinha)
        .method("LiberarSkinCarretinha", &MenuController::LiberarSkinCarretinha)
        .method("LiberarCarretinhaDpsDoAds", &MenuController::LiberarCarretinhaDpsDoAds)
        .method("LiberarSkinCarretinhaDpsDoAds", &MenuController::LiberarSkinCarretinhaDpsDoAds)
        .method("SelecionarPlayer", &MenuController::SelecionarPlayer)
        .method("PaginaInicial", &MenuController::PaginaInicial)
        .method("DesativarTodasCategorias", &MenuController::DesativarTodasCategorias)
        .method("DesativarCarros", &MenuController::DesativarCarros)
        .method("RemoverSelecaoBotoes", &MenuController::RemoverSelecaoBotoes)
        .method("Sair", &MenuController::Sair);
}

// Awake normally fills instance_. The search covers a call made before that, or after the kept
// menu is gone, and is skipped when no engine is running. The result can still be null, so callers
// have to check it.
MenuController* MenuController::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<MenuController>();
    return instance_.get();
}

namespace {

// A memory of at most this many megabytes, or at most this many processors, is a low-end machine.
constexpr int kMemoriaFraca = 1500;
constexpr int kProcessadoresFracos = 3;


void mostrarSprite(const eng::Ref<eng::Image>& botao, const eng::Sprite* sprite) {
    if (auto* img = botao.get()) img->setSprite(sprite);
}

// The skin buttons follow the number of skins the model has: two or three; any other count leaves
// them as they are.
void mostrarBotoesSkin(size_t skins, const eng::Ref<eng::GameObject>& b0, const eng::Ref<eng::GameObject>& b1,
                       const eng::Ref<eng::GameObject>& b2) {
    // The count is checked before anything is touched. With 2 skins the third button is hidden,
    // which matters when the model shown before had 3.
    if (skins != 2 && skins != 3) return;
    eng::SetActive(b0, true);
    eng::SetActive(b1, true);
    eng::SetActive(b2, skins == 3);
}

// Index `atual` moved by `passo` over `quantos` entries, wrapping at both ends.
int girar(int atual, int passo, int quantos) {
    // An empty list gives 0 and avoids a division by zero. In C++ the remainder keeps the sign of
    // the dividend, hence the correction below: over 5 entries, stepping back from 0 gives -1 and
    // then 4, while stepping on from 4 gives 5 % 5 = 0.
    if (quantos <= 0) return 0;
    const int n = (atual + passo) % quantos;
    return n < 0 ? n + quantos : n;
}

// Browsing by one step: hides the child shown at `atual` and gives the index of the next one, wrapping
// at both ends (-1 when there is no holder).
int proximoIndice(eng::Transform* holder, int atual, int passo) {
    // The new index is only returned, not stored; the Mostrar method that receives it stores it
    // once the entry proves usable. With a single child the index comes back unchanged, so the
    // child hidden here is the one shown again.
    if (!holder) return -1;
    if (eng::Transform* antigo = holder->GetChild(atual)) antigo->gameObject().SetActive(false);
    return girar(atual, passo, holder->childCount());
}

// Only direct children are switched off; the parent keeps its own state, so a holder can be active
// while nothing in it is visible.
void esconderFilhos(eng::Transform* pai) {
    if (!pai) return;
    for (int i = 0; i < pai->childCount(); ++i)
        if (eng::Transform* filho = pai->GetChild(i)) filho->gameObject().SetActive(false);
}

// Lets an unset reference travel on as a null transform, which the browsing helpers and the
// Mostrar methods accept.
eng::Transform* transformDe(const eng::Ref<eng::GameObject>& go) { return go ? &go->transform() : nullptr; }

// Every access to the store goes through here, so a missing one is logged on each attempt. Callers
// must test the result, and the menu goes on working without saving.
SaveController* loja() {
    SaveController* s = SaveController::Instance();
    if (!s) eng::log::error("MenuController: no SaveController in the scene; the menu's choices are not stored");
    return s;
}

}  // namespace

// May be null: nothing is on display until a car has been shown, and the reference does not own
// the car.
Carro* MenuController::CarroMostrado() const { return carroMostrado_.get(); }
Carretinha* MenuController::CarretinhaMostrada() const { return carretinhaMostrada_.get(); }

// ---- start-up ----

void MenuController::Awake() {
    // Set here rather than in Start, so that other components can already find the menu in their
    // own Start.
    instance_ = this;
    eng::log::setDebugEnabled(false);
}

void MenuController::Start() {
    // Either limit is enough: a machine with 4096 MB but 3 processors still gets the warning
    // panel.
    if (eng::SystemInfo::systemMemorySize() <= kMemoriaFraca || eng::SystemInfo::processorCount() <= kProcessadoresFracos)
        eng::SetActive(painelAparelhoFraco, true);
    if (auto* t = appVersion.get()) t->setText(std::string(eng::Application::version()));
    // The buttons are looked up once and kept, because Update needs all four on every frame. An
    // unset object gives a null entry, which Update skips.
    auto botao = [](const eng::Ref<eng::GameObject>& go) -> eng::Button* { return go ? go->GetComponent<eng::Button>() : nullptr; };
    botaoLiberarCarro_ = botao(bntLiberarCarro);
    botaoLiberarSkin_ = botao(bntLiberarSkin);
    botaoLiberarCarretinha_ = botao(bntLiberarCarretinha);
    botaoLiberarSkinCarretinha_ = botao(bntLiberarSkinCarretinha);
    // This also hides the car skin buttons, but not those of the trailers, which is why they are
    // hidden separately on the next line.
    DesativarTodasCategorias();
    for (const auto* b : {&skinCarretinha0, &skinCarretinha1, &skinCarretinha2}) eng::SetActive(*b, false);
    // Without a store the value already held by the field is kept, and the portraits are drawn
    // from that.
    if (SaveController* s = loja()) personagem.playerSelecionado = s->GetPlayerEscolhido();
    PlayerSelecionado();
}

void MenuController::Update() {
    const AnunciosController* anuncios = AnunciosController::Instance();
    // No advert service counts as no video ready, so the unlock buttons cannot be pressed until a
    // rewarded video is loaded. The check is repeated each frame because that state can change
    // while the menu is open.
    const bool pronto = anuncios && anuncios->RewardedCarregado();
    for (const auto* b : {&botaoLiberarCarro_, &botaoLiberarSkin_, &botaoLiberarCarretinha_, &botaoLiberarSkinCarretinha_})
        if (eng::Button* botao = b->get()) botao->setInteractable(pronto);
}

// Redraws both portraits from playerSelecionado, so exactly one of them is given its selected
// picture. 0 means Leo and any other value Leticia.
void MenuController::PlayerSelecionado() {
    const bool leticia = personagem.playerSelecionado != 0;
    mostrarSprite(personagem.bntLeo, leticia ? personagem.imgLeo : personagem.imgLeoSelecionado);
    mostrarSprite(personagem.bntLeticia, leticia ? personagem.imgLeticiaSelecionado : personagem.imgLeticia);
}

// ---- categories and browsing ----

void MenuController::CategoriaCarro(int categoria) {
    // Each entry pairs a category's page with the holder of its cars. The position is the category
    // number less one, so reordering the entries changes what the numbers passed in mean.
    const std::array<std::pair<eng::Ref<eng::GameObject>*, eng::Ref<eng::GameObject>*>, 6> categorias{{
        {&spawnCarroMenu.SUV, &suv},
        {&spawnCarroMenu.Sedan, &sedan},
        {&spawnCarroMenu.Pickup, &pickup},
        {&spawnCarroMenu.Hatch, &hatch},
        {&spawnCarroMenu.Premium, &premium},
        {&spawnCarroMenu.Van, &van},
    }};
    if (categoria >= 1 && categoria <= 6) {
        const auto& [pagina, holder] = categorias[static_cast<size_t>(categoria - 1)];
        eng::SetActive(spawnCarroMenu.paginaInicial, false);
        eng::SetActive(*pagina, true);
        eng::SetActive(*holder, true);
        categoriaAtual_ = transformDe(*holder);
    }
    // Hides the cars of the current holder, so the category opens with no car on display. For a
    // number outside 1..6 the holder is the one chosen earlier, and its cars are hidden all the
    // same.
    DesativarCarros();
}

// Switches holder without touching the pages and shows the first car at once. The numbering is not
// that of CategoriaCarro: 2 is premium here but sedan there, so a number must not be passed from
// one to the other.
void MenuController::EscolherCategoria(int categoria) {
    const std::array<eng::Ref<eng::GameObject>*, 6> holders{&suv, &premium, &sedan, &pickup, &hatch, &van};
    // All holders go off first, so the cars of two categories are never left visible together by
    // this method.
    for (const auto* h : holders) eng::SetActive(*h, false);
    if (categoria >= 1 && categoria <= 6) {
        const eng::Ref<eng::GameObject>& holder = *holders[static_cast<size_t>(categoria - 1)];
        eng::SetActive(holder, true);
        categoriaAtual_ = transformDe(holder);
    }
    DesativarCarros();
    MostrarCarro(0);
}

// The step hides the current car before MostrarCarro shows the next. Without a chosen category the
// index is -1 and MostrarCarro returns without doing anything.
void MenuController::Proximo() { MostrarCarro(proximoIndice(categoriaAtual_.get(), indiceCarro_, 1)); }
void MenuController::Anterior() { MostrarCarro(proximoIndice(categoriaAtual_.get(), indiceCarro_, -1)); }

// Shows child `indice` of the current holder as the car on display; it also becomes the selected car.
void MenuController::MostrarCarro(int indice) {
    eng::Transform* holder = categoriaAtual_.get();
    eng::Transform* filho = holder ? holder->GetChild(indice) : nullptr;
    if (!holder) return;
    // An empty holder ends up here too, since girar gives index 0 for it. The index and the car on
    // record stay as they were.
    if (!filho) {
        eng::log::warn("MenuController: holder \"{}\" has no car {}", holder->gameObject().name(), indice);
        return;
    }
    filho->gameObject().SetActive(true);
    Carro* carro = filho->gameObject().GetComponent<Carro>();
    if (!carro) {
        eng::log::warn("MenuController: \"{}\" has no Carro", filho->gameObject().path());
        return;
    }
    carroMostrado_ = carro;
    // The id has to be in place before VerificarCompraCarro runs below, since that method looks up
    // the price by it.
    idCarroMostrado_ = carro->carro.idCarro;
    Carro::SetInstance(carro);
    // Recorded only after the car was found, so after a failed step indiceCarro_ still names the
    // last car that was shown.
    indiceCarro_ = indice;
    ResetarSkinCarro();
    VerificarCompraCarro();
    // Makes the browsed car the one that Jogar stores and that an advert unlocks, keeping the
    // shown id and the selected id equal.
    SelecionarVeiculo(idCarroMostrado_);
}

// Returns the car on display to skin 0, both on the car and in the store, before Init is called. A
// skin tried earlier and left locked is therefore not kept as this car's stored choice.
void MenuController::ResetarSkinCarro() {
    Carro* carro = carroMostrado_.get();
    if (!carro) return;
    Carro::SetInstance(carro);
    carro->carroSkin.numSkin = 0;
    if (SaveController* s = loja()) s->SetSkinCarro(carro->carro.idCarro, 0);
    carro->Init();
    // The button referred to the skin shown before the reset.
    eng::SetActive(bntLiberarSkin, false);
}

// Offers play and preview for a car whose stored price is 0 or less, and the unlock button
// otherwise. Skins can only be tried on a free car, so their buttons are hidden while it is
// locked.
void MenuController::VerificarCompraCarro() {
    SaveController* s = loja();
    const bool livre = s && s->GetPrecoCarro(idCarroMostrado_) <= 0;
    if (livre) {
        eng::SetActive(bntJogar, true);
        eng::SetActive(bntPrevia, true);
        eng::SetActive(bntJogarPrevia, true);
        eng::SetActive(bntLiberarCarro, false);
        // The count comes from the model's own texture list; with a count other than 2 or 3 the
        // buttons keep the state left by the previous car.
        if (const Carro* carro = carroMostrado_.get()) mostrarBotoesSkin(carro->carroSkin.skinsTextura.size(), skin0, skin1, skin2);
    } else {
        eng::SetActive(bntJogar, false);
        eng::SetActive(bntPrevia, false);
        eng::SetActive(bntJogarPrevia, false);
        for (const auto* b : {&skin0, &skin1, &skin2}) eng::SetActive(*b, false);
        eng::SetActive(bntLiberarCarro, true);
    }
}

// Puts a skin on the car even when it still has a price, so that the player can look at it first.
// A locked skin swaps the bntJogarPrevia button for the unlock button, and a free one swaps them
// back.
void MenuController::MostrarSkin(int skin) {
    Carro* carro = carroMostrado_.get();
    if (!carro) return;
    Carro::SetInstance(carro);
    // numSkin also tells LiberarSkinCarroDpsDoAds which skin to unlock, so it must name the skin
    // being viewed.
    carro->carroSkin.numSkin = skin;
    SaveController* s = loja();
    if (!s) return;
    s->SetSkinCarro(carro->carro.idCarro, skin);
    // Called after both the component and the store hold the new skin, so Init does not run with
    // the two disagreeing.
    carro->Init();
    const bool travada = s->GetPrecoSkinCarro(carro->carro.idCarro, skin) != 0;
    eng::SetActive(bntJogarPrevia, !travada);
    eng::SetActive(bntLiberarSkin, travada);
}

// Selects by id alone and leaves the car on display as it is. The skin buttons and bntJogarPrevia
// are not touched here; VerificarCompraCarro handles those.
void MenuController::SelecionarVeiculo(int idCarro) {
    spawnCarroMenu.idCarroSelecionado = idCarro;
    SaveController* s = loja();
    const bool livre = s && s->GetPrecoCarro(idCarro) <= 0;
    eng::SetActive(bntLiberarCarro, !livre);
    eng::SetActive(bntJogar, livre);
    eng::SetActive(bntPrevia, livre);
}

void MenuController::SpawnCarro() { InstanciarCarroMenu(spawnCarroMenu.idCarroSelecionado); }

void MenuController::InstanciarCarroMenu(int idCarro) {
    // The id is used as an index into nomeCarros, so it is checked before the conversion to
    // size_t, where a negative id would become a huge index. With an empty list every id is
    // refused.
    if (idCarro < 0 || idCarro >= static_cast<int>(nomeCarros.size())) {
        eng::log::warn("MenuController: car {} is not in nomeCarros (0..{}); nothing is shown", idCarro,
                       static_cast<int>(nomeCarros.size()) - 1);
        return;
    }
    // The entry in nomeCarros must match the name of the resource under "Carros/", or the load
    // yields no car.
    const std::string caminho = "Carros/" + nomeCarros[static_cast<size_t>(idCarro)];
    const eng::Template* t = eng::Resources::Load(caminho);
    // The car is created under the current holder and so becomes one of its children: hiding the
    // category's cars hides this one as well.
    eng::GameObject* go = t ? eng::Instantiate(*t, eng::Vec3(0), eng::Quat(1, 0, 0, 0), categoriaAtual_.get()) : nullptr;
    Carro* carro = go ? go->GetComponent<Carro>() : nullptr;
    if (!carro) {
        eng::log::error("MenuController: \"{}\" gives no car to show", caminho);
        return;
    }
    go->transform().setLocalPosition(eng::Vec3(0));
    go->transform().setLocalRotation(eng::Quat(1, 0, 0, 0));
    // A display car is never driven: it stays on the turntable instead of falling under gravity.
    if (auto* rb = go->GetComponent<eng::Rigidbody>()) rb->setIsKinematic(true);
    carroMostrado_ = carro;
    Carro::SetInstance(carro);
    // Set before ResetarSkinCarro, so that the Init call made there already finds the flag.
    carro->carro.carroMenu = true;
    ResetarSkinCarro();
    VerificarCompraCarro();
}

// Stores the selected car and nothing more; this method does not change scene.
void MenuController::Jogar() {
    if (SaveController* s = loja()) s->SetCarroEscolhido(spawnCarroMenu.idCarroSelecionado);
}

// ---- unlocking by advert ----

void MenuController::PedirVideo(const char* tipoAds) {
    // The kind is written before the video is requested, so it is already in the preferences
    // however soon the video ends. The four callers each use their own text, which has to stay in
    // step with whatever reads the key.
    eng::prefs().SetString("tipoAds", tipoAds);
    if (AnunciosController* anuncios = AnunciosController::Instance()) anuncios->ShowVideoRewarded();
}

void MenuController::Liberar() { PedirVideo("carro"); }
void MenuController::LiberarSkinCarro() { PedirVideo("skin"); }
void MenuController::LiberarCarretinha() { PedirVideo("carretinha"); }
void MenuController::LiberarSkinCarretinha() { PedirVideo("skinCarretinha"); }

// Works on the selected id, which MostrarCarro keeps equal to the shown one. With the price at 0,
// VerificarCompraCarro then finds the car free and swaps the unlock button for the play buttons.
void MenuController::LiberarCarroDpsDoAds() {
    if (SaveController* s = loja()) s->SetPrecoCarro(spawnCarroMenu.idCarroSelecionado, 0);
    VerificarCompraCarro();
}

void MenuController::LiberarSkinCarroDpsDoAds() {
    eng::SetActive(bntJogarPrevia, true);
    eng::SetActive(bntLiberarSkin, false);
    const Carro* carro = carroMostrado_.get();
    SaveController* s = loja();
    // Only the skin being viewed becomes free, for this car id; the price of the car and those of
    // its other skins stay as they are.
    if (carro && s) s->SetPrecoSkinCarro(carro->carro.idCarro, carro->carroSkin.numSkin, 0);
}

void MenuController::LiberarCarretinhaDpsDoAds() {
    // The price is zeroed first, because the check that follows reads it back to choose the
    // buttons.
    if (SaveController* s = loja()) s->SetPrecoCarretinha(idCarretinhaMostrada_, 0);
    VerificarCompraCarretinha();
}

void MenuController::LiberarSkinCarretinhaDpsDoAds() {
    eng::SetActive(bntSelecionarCarretinha, true);
    eng::SetActive(bntLiberarSkinCarretinha, false);
    // The trailer comes from the shared instance, which MostrarCarretinha and
    // MostrarSkinCarretinha set to the one on display.
    const Carretinha* carretinha = Carretinha::Instance();
    SaveController* s = loja();
    if (carretinha && s) s->SetPrecoSkinCarretinha(carretinha->idCarretinha, carretinha->carretinhaSkin.numSkin, 0);
}

// ---- trailers ----

void MenuController::CarretinhaSelecao() {
    // Earlier browsing may have left another trailer visible, and MostrarCarretinha itself hides
    // nothing, so all are switched off first.
    esconderFilhos(transformDe(carretinhas));
    MostrarCarretinha(0);
}

void MenuController::ProximoCarretinha() {
    MostrarCarretinha(proximoIndice(transformDe(carretinhas), indiceCarretinha_, 1));
}
void MenuController::AnteriorCarretinha() {
    MostrarCarretinha(proximoIndice(transformDe(carretinhas), indiceCarretinha_, -1));
}

// Displays one trailer from the single trailer holder. Unlike MostrarCarro it looks for the
// component before activating the child, so an entry without a Carretinha stays hidden and the
// recorded trailer and index do not change.
void MenuController::MostrarCarretinha(int indice) {
    eng::Transform* holder = transformDe(carretinhas);
    eng::Transform* filho = holder ? holder->GetChild(indice) : nullptr;
    Carretinha* carretinha = filho ? filho->gameObject().GetComponent<Carretinha>() : nullptr;
    if (!holder) return;
    if (!carretinha) {
        eng::log::warn("MenuController: the trailer holder has no trailer {}", indice);
        return;
    }
    carretinhaMostrada_ = carretinha;
    // Needed before VerificarCompraCarretinha, which asks for the price by this id.
    idCarretinhaMostrada_ = carretinha->idCarretinha;
    Carretinha::SetInstance(carretinha);
    filho->gameObject().SetActive(true);
    indiceCarretinha_ = indice;
    ResetarSkinCarretinha();
    VerificarCompraCarretinha();
}

// Trailer counterpart of ResetarSkinCarro: skin 0 is set and stored before Init, and the unlock
// button of the previous skin goes away.
void MenuController::ResetarSkinCarretinha() {
    Carretinha* carretinha = carretinhaMostrada_.get();
    if (!carretinha) return;
    Carretinha::SetInstance(carretinha);
    carretinha->carretinhaSkin.numSkin = 0;
    if (SaveController* s = loja()) s->SetSkinCarretinha(carretinha->idCarretinha, 0);
    carretinha->Init();
    eng::SetActive(bntLiberarSkinCarretinha, false);
}

void MenuController::VerificarCompraCarretinha() {
    SaveController* s = loja();
    // Without a store the trailer counts as locked, so it cannot be selected and its skin buttons
    // are hidden.
    const bool livre = s && s->GetPrecoCarretinha(idCarretinhaMostrada_) <= 0;
    eng::SetActive(bntSelecionarCarretinha, livre);
    eng::SetActive(bntLiberarCarretinha, !livre);
    if (!livre) {
        for (const auto* b : {&skinCarretinha0, &skinCarretinha1, &skinCarretinha2}) eng::SetActive(*b, false);
    } else if (const Carretinha* carretinha = carretinhaMostrada_.get()) {
        mostrarBotoesSkin(carretinha->carretinhaSkin.skinsTextura.size(), skinCarretinha0, skinCarretinha1, skinCarretinha2);
    }
}

void MenuController::MostrarSkinCarretinha(int skin) {
    Carretinha* carretinha = carretinhaMostrada_.get();
    if (!carretinha) return;
    Carretinha::SetInstance(carretinha);
    carretinha->carretinhaSkin.numSkin = skin;
    SaveController* s = loja();
    if (!s) return;
    s->SetSkinCarretinha(carretinha->idCarretinha, skin);
    carretinha->Init();
    // The skin is already stored at this point, locked or not; a price other than 0 only takes
    // away the select button until the skin is unlocked or another one is chosen.
    const bool travada = s->GetPrecoSkinCarretinha(carretinha->idCarretinha, skin) != 0;
    eng::SetActive(bntSelecionarCarretinha, !travada);
    eng::SetActive(bntLiberarSkinCarretinha, travada);
}

// Stores only the trailer's id, since its skin was stored when it was shown or changed.
void MenuController::EscolherCarretinha() {
    const Carretinha* carretinha = carretinhaMostrada_.get();
    SaveController* s = loja();
    if (carretinha && s) s->SetCarretinhaEscolhida(carretinha->idCarretinha);
}

// ---- characters, pages, quitting ----

void MenuController::SelecionarPlayer(int player) {
    // Other numbers are refused, since the code below treats whatever is not 1 as Leo.
    if (player != 0 && player != 1) return;
    SaveController* s = loja();
    const eng::Ref<eng::GameObject>& aviso = player == 1 ? personagem.avisoLeticia : personagem.avisoLeo;
    // A character that still has a price is given away on selection: its notice appears and the
    // price drops to 0, so while that 0 stays stored, later selections show no notice.
    if (s && s->GetPrecoPlayer(player) != 0) {
        eng::SetActive(aviso, true);
        s->SetPrecoPlayer(player, 0);
    }
    personagem.playerSelecionado = player;
    PlayerSelecionado();
    // The portraits change even without a store, but the choice is then not saved.
    if (s) s->SetPlayerEscolhido(player);
}

// Goes back to the first page by undoing what a category opened: its page, the car buttons, the
// holders and the skin buttons. categoriaAtual_ is not cleared, so it still points at the last
// holder.
void MenuController::PaginaInicial() {
    eng::SetActive(spawnCarroMenu.paginaInicial, true);
    for (const auto* p : {&spawnCarroMenu.SUV, &spawnCarroMenu.Sedan, &spawnCarroMenu.Pickup, &spawnCarroMenu.Hatch,
                          &spawnCarroMenu.Premium, &spawnCarroMenu.Van})
        eng::SetActive(*p, false);
    for (const auto* b : {&bntLiberarCarro, &bntJogar, &bntJogarPrevia, &bntPrevia}) eng::SetActive(*b, false);
    DesativarTodasCategorias();
}

// Covers the car skin buttons along with the six holders, because they only make sense while a car
// is on display. The cars inside keep their own active state and would reappear with their holder.
void MenuController::DesativarTodasCategorias() {
    for (const auto* h : {&suv, &premium, &sedan, &pickup, &hatch, &van, &skin0, &skin1, &skin2}) eng::SetActive(*h, false);
}

void MenuController::DesativarCarros() { esconderFilhos(categoriaAtual_.get()); }

// Relies on the layout of the group: each button is a direct child, and its selection mark is that
// button's first child. A button without children is skipped, and putting another child first
// would hide that one instead of the mark.
void MenuController::RemoverSelecaoBotoes(eng::GameObject* grupo) {
    if (!grupo) return;
    eng::Transform& t = grupo->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (eng::Transform* filho = t.GetChild(i))
            if (eng::Transform* marca = filho->GetChild(0)) marca->gameObject().SetActive(false);
}

void MenuController::Sair() { eng::Application::Quit(); }
