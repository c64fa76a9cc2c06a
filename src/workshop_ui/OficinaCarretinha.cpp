/*
 * Moves the car and trailer between driving and the workshop stand, and turns panel events into
 * changes on the trailer. A session runs from EntrarOficina to SairOficina, with dentro_ marking
 * it; entry keeps the field of view, the worn skin and the hidden panel, which exit uses to put
 * things back. The rim and paint sliders funnel into ajustarPeca and ajustarAcabamento, which
 * change the trailer first and store the value after. The skin steps hand the shared OficinaComum
 * routines a bundle of callbacks built by skins(). The trailer is looked up afresh for each
 * operation, so a replaced one is picked up without any resetting here.
 */
#include "workshop_ui/OficinaCarretinha.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/ControlesCena.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/ComponenteSom.h"
#include "vehicle/EngatarCarretaSom.h"
#include "vehicle/TruckTrailer.h"
#include "workshop_ui/LigacoesCena.h"

#include <algorithm>
#include <string>

ENG_REGISTER_COMPONENT(OficinaCarretinha, "OficinaCarretinha")

eng::Ref<OficinaCarretinha> OficinaCarretinha::instance_;

void OficinaCarretinha::reflect(eng::ComponentBuilder<OficinaCarretinha>& r) {
    using O = OficinaCarretinha;
    // The state a session creates for itself (dentro_, painelFuncoes, componenteSomAtual) is not
    // registered here.
    r.field("PosCarroForaOficinaCarretinha", &O::PosCarroForaOficinaCarretinha)
        .field("PosCarretinhaOficinaCarretinha", &O::PosCarretinhaOficinaCarretinha)
        .field("PosReboqueOficinaCarretinha", &O::PosReboqueOficinaCarretinha)
        .field("bntSom", &O::bntSom)
        .field("bntLedSom", &O::bntLedSom)
        .field("bntPintarSom", &O::bntPintarSom)
        .field("bntCorCaixa", &O::bntCorCaixa)
        .field("bntCorCorneta", &O::bntCorCorneta)
        .field("bntCorTwister", &O::bntCorTwister)
        .field("bntCorAltoFalante", &O::bntCorAltoFalante)
        .field("skin0", &O::skin0)
        .field("skin1", &O::skin1)
        .field("skin2", &O::skin2)
        .field("bntLiberarSkin", &O::bntLiberarSkin)
        .field("canvasLocaisMapa", &O::canvasLocaisMapa)
        .field("novoMapa_Interacoes", &O::novoMapa_Interacoes)
        .field("slideAbrirPortaMalaCarretinha", &O::slideAbrirPortaMalaCarretinha)
        .field("fovCamAnterior", &O::fovCamAnterior)
        .field("ultimaSkinLiberada", &O::ultimaSkinLiberada);
    // EntrarOficina schedules VoltarFisicaCarretinha by its name as text, so a rename has to
    // change the method, this entry and that call together.
    r.method("EntrarOficina", &O::EntrarOficina)
        .method("SairOficina", &O::SairOficina)
        .method("VoltarFisicaCarretinha", &O::VoltarFisicaCarretinha)
        .method("TamanhoAroCarretinha", &O::TamanhoAroCarretinha)
        .method("TalaRodaCarretinha", &O::TalaRodaCarretinha)
        .method("MudarSmoothnesCorCarretinha", &O::MudarSmoothnesCorCarretinha)
        .method("MudarMetalicCorCarretinha", &O::MudarMetalicCorCarretinha)
        .method("MudarSmoothnes", &O::MudarSmoothnes)
        .method("MudarMetalicRoda", &O::MudarMetalicRoda)
        .method("SetSuspensionCarretinha", &O::SetSuspensionCarretinha)
        .method("InstalarLedSom", &O::InstalarLedSom)
        .method("MudarRoda", &O::MudarRoda)
        .method("TamanhoRodaCarretinha", &O::TamanhoRodaCarretinha)
        .method("MudarSom", &O::MudarSom)
        .method("MostrarSkin", &O::MostrarSkin)
        .method("LiberarSkinCarretinha", &O::LiberarSkinCarretinha)
        .method("LiberarSkinCarretinhaDpsDoAds", &O::LiberarSkinCarretinhaDpsDoAds)
        .method("VoltarSkins", &O::VoltarSkins)
        .method("VerificarBotoesDisponiveis", &O::VerificarBotoesDisponiveis)
        .method("AtivarModificadoresSom", &O::AtivarModificadoresSom);
}

namespace {

using C = OficinaComum;

void fisica(eng::Rigidbody* rb, bool cinematico) {
    if (rb) rb->setIsKinematic(cinematico);
}

}  // namespace

// The search runs only while an engine exists. Without one, or when no such component is found,
// the result is nullptr and the caller has to check it.
OficinaCarretinha* OficinaCarretinha::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<OficinaCarretinha>();
    return instance_.get();
}

// The store is tested before the trailer, so a non-null result also means that save() was
// non-null; the operations below rely on this and use save() without a further check.
Carretinha* OficinaCarretinha::carretinhaPronta() { return save() ? Carretinha::Instance() : nullptr; }

// ---- lifecycle ----

void OficinaCarretinha::OnEnable() { StartCoroutine(RotinaVerificarBotoes()); }

// Each enabling starts one new check 0.2 s later, so the buttons reflect the trailer and stored
// parts as they stand at that moment, not at the moment of enabling.
eng::Routine OficinaCarretinha::RotinaVerificarBotoes() {
    co_await eng::WaitSeconds{kAtrasoVerificar};
    VerificarBotoesDisponiveis();
}

// ---- entry and exit ----

void OficinaCarretinha::EntrarOficina() {
    Carro* car = Carro::Instance();
    Carretinha* trailer = Carretinha::Instance();
    // A second entry would take the workshop's own field of view as the one to give back.
    if (!car || !trailer || dentro_) return;
    // Set only once both vehicles are known, so a refused entry leaves SairOficina nothing to
    // undo.
    dentro_ = true;

    if (pkg::CarController* cc = car->carro.controladorCarro.get()) cc->KillEngine();
    LigacoesCena::Chamar(LigacoesCena::Anuncios(), "HideBanner");
    // The current field of view goes into fovCamAnterior before 45 replaces it. With no camera,
    // fovCamAnterior keeps its earlier value.
    C::CameraOficina(fovCamAnterior, kFovOficina);
    LigacoesCena::Chamar(car, "MostrarCabeca");
    trailer->AtivarAnimatorRodas();

    // Both bodies become kinematic before either is moved, so forces do not push them while they
    // are unhitched and placed. VoltarFisicaCarretinha releases them one second later.
    fisica(trailer->rigidCarretinha.get(), true);
    fisica(car->carro.rigidCarro.get(), true);
    Invoke("VoltarFisicaCarretinha", kAtrasoFisica);

    // Hitched means that the car holds a trailer, that trailer has a TruckTrailer, and it is
    // attached. If one of these fails, the trailer stays where it stands, the camera gets no
    // special framing, and only the car is parked.
    Carretinha* engatada = car->carretinha.get();
    const bool noSuporte = engatada && engatada->truckTrailer && engatada->truckTrailer->attached;
    if (noSuporte) {
        // Unhitching comes before parking because car and trailer go to separate marks, and a
        // coupling still in force would tie them together.
        if (EngatarCarretaSom* engate = EngatarCarretaSom::Instance()) engate->DesengatarCarretinha();
        const bool reboque = trailer->reboque.carretinhaReboque;
        C::Estacionar(*trailer, (reboque ? PosReboqueOficinaCarretinha : PosCarretinhaOficinaCarretinha).get());
    }
    C::Estacionar(*car, PosCarroForaOficinaCarretinha.get());
    // The camera frames the trailer on its stand and the car beside it while the player works.
    if (pkg::DrivingCamera* cam = C::CameraCena(); cam && noSuporte) cam->AutoFocus(&trailer->transform(), &car->transform());

    C::Mostrar(novoMapa_Interacoes, false);
    C::Mostrar(canvasLocaisMapa, false);
    // The skin worn on entry is the one to fall back on. Entering with skin 0 and trying locked
    // skin 2 leaves numSkin at 2 and this at 0, so SairOficina sees the difference and restores 0.
    ultimaSkinLiberada = trailer->carretinhaSkin.numSkin;
    if (eng::GameObject* painel = C::EsconderPainelFuncoes()) painelFuncoes = painel;
}

// The guard on dentro_ keeps a stray exit from giving the camera a field of view that no entry
// saved. Neither vehicle is moved or hitched again here: both stay where the workshop left them.
void OficinaCarretinha::SairOficina() {
    if (!dentro_) return;
    dentro_ = false;
    Carretinha* trailer = Carretinha::Instance();
    // A skin the player tried but did not unlock does not leave with the trailer.
    if (trailer && trailer->carretinhaSkin.numSkin != ultimaSkinLiberada) VoltarSkins();

    C::Mostrar(painelFuncoes, true);
    if (Carro* car = Carro::Instance())
        if (pkg::CarController* cc = car->carro.controladorCarro.get()) cc->StartEngine();
    LigacoesCena::Chamar(LigacoesCena::Anuncios(), "ShowBanner");
    C::CameraDevolver(fovCamAnterior);
    // Clears the framing of trailer and car; it is called even if entry set none.
    if (pkg::DrivingCamera* cam = C::CameraCena()) cam->AutoFocus(nullptr, nullptr);
    if (trailer) trailer->DesativarAnimatorRodas();
    C::Mostrar(novoMapa_Interacoes, true);
    C::Mostrar(canvasLocaisMapa, true);
}

// Runs a second after entry whether or not the player is still inside, and looks each vehicle up
// again because either may have gone in the meantime.
void OficinaCarretinha::VoltarFisicaCarretinha() {
    if (Carretinha* trailer = Carretinha::Instance()) fisica(trailer->rigidCarretinha.get(), false);
    if (Carro* car = Carro::Instance()) fisica(car->carro.rigidCarro.get(), false);
}

// ---- slider adjusters ----

void OficinaCarretinha::ajustarPeca(eng::Slider* s, int SaveController::PecaCarretinha::*peca, void (Carretinha::*aplicar)(float)) {
    Carretinha* t = carretinhaPronta();
    if (!t) return;
    // A missing slider reads as 0, and that 0 is applied and stored like any other value.
    const float v = C::Valor(s);
    // The trailer's start-up (a skin change re-runs it) stops the wheel animators a few seconds on; the
    // rim size and track only show while they run.
    if (dentro_) t->AtivarAnimatorRodas();
    (t->*aplicar)(v);
    // The member pointer picks which number of pecaCarretinha names the part, so one body serves
    // both sliders: TamanhoAroCarretinha stores under tamanhoAro, TalaRodaCarretinha under
    // talaRoda.
    save()->SetPecaCarretinhaFloat(t->idCarretinha, save()->pecaCarretinha.*peca, v);
}

void OficinaCarretinha::ajustarAcabamento(eng::Slider* s, bool roda, bool metalico) {
    Carretinha* t = carretinhaPronta();
    if (!t) return;
    const float v = C::Valor(s);
    // The two flags select one of four fields, bound by reference so that the assignment below
    // changes the trailer itself. The paint calls take no value, so the field has to be written
    // before them.
    float& campo = roda ? (metalico ? t->rodas.corRoda_Metallic : t->rodas.corRoda_Glossiness)
                        : (metalico ? t->carretinha.corCarretinha_Metallic : t->carretinha.corCarretinha_Glossiness);
    campo = v;
    if (roda) t->MudarCorRoda();
    else t->MudarCorCarretinha();
    SaveController* sc = save();
    // The same flags choose the store entry. MudarMetalicRoda (true, true), for example, writes
    // corRoda_Metallic, repaints the rims and stores through SetMetalicCarretinha in the roda
    // slot.
    const int slot = roda ? sc->coresPecaCarretinha.roda : sc->coresPecaCarretinha.carretinha;
    if (metalico) sc->SetMetalicCarretinha(t->idCarretinha, slot, v);
    else sc->SetSmoothnesCarretinha(t->idCarretinha, slot, v);
}

void OficinaCarretinha::TamanhoAroCarretinha(eng::Slider* s) {
    ajustarPeca(s, &SaveController::PecaCarretinha::tamanhoAro, &Carretinha::TamanhoAro);
}
void OficinaCarretinha::TalaRodaCarretinha(eng::Slider* s) {
    ajustarPeca(s, &SaveController::PecaCarretinha::talaRoda, &Carretinha::TalaRoda);
}
void OficinaCarretinha::MudarSmoothnesCorCarretinha(eng::Slider* s) { ajustarAcabamento(s, false, false); }
void OficinaCarretinha::MudarMetalicCorCarretinha(eng::Slider* s) { ajustarAcabamento(s, false, true); }
void OficinaCarretinha::MudarSmoothnes(eng::Slider* s) { ajustarAcabamento(s, true, false); }
void OficinaCarretinha::MudarMetalicRoda(eng::Slider* s) { ajustarAcabamento(s, true, true); }

void OficinaCarretinha::SetSuspensionCarretinha(eng::Slider* s) { ControlesCena::SettSuspensionCarretinha(s); }

// Needs the store even to switch the lights: without it neither the flag nor the meshes change.
void OficinaCarretinha::InstalarLedSom(bool instalado) {
    Carretinha* t = carretinhaPronta();
    if (!t) return;
    save()->SetPecaCarretinhaBoll(t->idCarretinha, save()->pecaCarretinha.ledSom, instalado);
    t->som.ledSomInstalado = instalado;
    if (instalado) t->AtivarMeshRenderLedSom();
    else t->DesativarMeshRenderLedSom();
    t->LedSomCarretinha(instalado);
}

// ---- carousel operations ----

void OficinaCarretinha::MudarRoda(int n) {
    Carretinha* t = Carretinha::Instance();
    if (!t) return;
    t->EfeitoMudar("rodas");
    // qtdAros itself is an accepted number: with qtdAros 5, 9 becomes 5 and -1 becomes 0. The
    // inner max keeps the upper bound from falling below 0, which std::clamp requires.
    t->MudarRodaCarretinha(std::clamp(n, 0, std::max(0, t->rodas.qtdAros)));
    // Painting follows the swap so that the colour reaches the rims just fitted.
    t->MudarCorRoda();
}

void OficinaCarretinha::TamanhoRodaCarretinha(int n) {
    // Sizes count from 0, so the last is quantos() - 1: with 4 sizes, 7 becomes 3. With none, the
    // bound of -1 is raised to 0 and size 0 is requested.
    if (Carretinha* t = Carretinha::Instance()) t->MudarTamanhoRoda(std::clamp(n, 0, std::max(0, t->tamanhoRodas.quantos() - 1)));
}

void OficinaCarretinha::MudarSom(int n) {
    Carretinha* t = Carretinha::Instance();
    if (!t) return;
    t->EfeitoMudar("som");
    t->MudarSomCarretinha(std::clamp(n, 0, std::max(0, t->som.qtdSons)));
    // Applies the LED state the trailer holds to the system just chosen, and stores it again. This
    // step is skipped when there is no store, though the system has already changed.
    InstalarLedSom(t->som.ledSomInstalado);
}

// ---- skins ----

OficinaComum::Skins OficinaCarretinha::skins(Carretinha& t) {
    // Callers must have gone through carretinhaPronta(), since the callbacks use this pointer
    // unchecked.
    SaveController* s = save();
    const int id = t.idCarretinha;
    // numSkin and the trailer are held by reference, so the bundle must not outlive the trailer;
    // each caller uses it for a single call. A skin is locked while its stored price is not 0, and
    // unlocking it writes a price of 0.
    return {t.carretinhaSkin.numSkin,
            [s, id](int n) { s->SetSkinCarretinha(id, n); },
            [s, id](int n) { return s->GetPrecoSkinCarretinha(id, n) != 0; },
            [s, id](int n) { s->SetPrecoSkinCarretinha(id, n, 0); },
            [&t] { t.Init(); }};
}

void OficinaCarretinha::MostrarSkin(int n) {
    if (Carretinha* t = carretinhaPronta()) C::MostrarSkin(skins(*t), n, ultimaSkinLiberada, bntLiberarSkin);
}

// Unlocks nothing yet: the text is stored as the pending reward, and LiberarSkinCarretinhaDpsDoAds
// does the unlocking.
void OficinaCarretinha::LiberarSkinCarretinha() { C::PedirVideo("skinCarretinhaGamePlay"); }

// Unlocks whichever skin the trailer wears when this runs; the number is not remembered from the
// request.
void OficinaCarretinha::LiberarSkinCarretinhaDpsDoAds() {
    if (Carretinha* t = carretinhaPronta()) C::LiberarSkinDpsDoAds(skins(*t), ultimaSkinLiberada, bntLiberarSkin);
}

void OficinaCarretinha::VoltarSkins() {
    if (Carretinha* t = carretinhaPronta()) C::VoltarSkins(skins(*t), ultimaSkinLiberada, bntLiberarSkin);
}

// ---- availability ----

void OficinaCarretinha::VerificarBotoesDisponiveis() {
    Carretinha* t = carretinhaPronta();
    if (!t) return;
    SaveController* s = save();
    // Follows the stored flag, which InstalarLedSom writes, not the trailer's own ledSomInstalado.
    C::Usavel(bntLedSom, s->GetPecaCarretinhaBoll(t->idCarretinha, s->pecaCarretinha.ledSom));
    C::Usavel(bntPintarSom, t->som.somSelecionado != 0);
    if (t->som.qtdSons <= 0) C::Usavel(bntSom, false);  // no model, or no sound system at all
    C::BotoesSkin(t->carretinhaSkin.skinsTextura.size(), skin0, skin1, skin2);
}

void OficinaCarretinha::AtivarModificadoresSom() {
    Carretinha* t = Carretinha::Instance();
    // The buttons must follow the member order of BotoesTextura; they share one type, so a swapped
    // pair would still compile. Without a trailer all four become unusable and componenteSomAtual
    // is emptied.
    componenteSomAtual = C::ModificadoresSom(t ? &t->som : nullptr, {bntCorCaixa, bntCorCorneta, bntCorTwister, bntCorAltoFalante});
}
