/*
 * Applies the actions of the driving scene's widgets to the car and trailer, looked up through
 * their single instances at each call, and to the character, cameras and gate passed in by the
 * caller. The functions keep no state of their own: flags such as the beacon mode come in by
 * reference and are changed in place. Suspension and music choices are also stored, through
 * SaveController or the preferences. Private helpers share the work of LED switching, button
 * locks, car suspension and sound restarts.
 */
#include "game/ControlesCena.h"

#include "character_world/Character.h"
#include "character_world/PersonagemController.h"
#include "engine/prefs/Prefs.h"
#include "game/SaveController.h"
#include "media/MixerControllerSOM.h"
#include "media/SpeakerSpectrumMotion.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/DrivingCamera.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/PecasVeiculo.h"
#include "vehicle/TruckTrailer.h"
#include "packages/vehicle/CarController.h"

namespace ControlesCena {
namespace {

// The ids are computed at compile time from the parameter names, so a parameter renamed in an
// animator must be renamed here too.
constexpr int32_t kDanceOnOff = eng::animatorParamId("danceOnOff");
constexpr int32_t kEmotes = eng::animatorParamId("emotes");
constexpr int32_t kOculos = eng::animatorParamId("oculos");
constexpr int32_t kAbrirFechar = eng::animatorParamId("AbrirFechar");

// A vehicle's LEDs switched on or off by its own operation, their colour cycling ended.
template <class Veiculo, class Som>
void alternarLed(Veiculo* v, Som Veiculo::*som, void (Veiculo::*ligar)(bool)) {
    if (!v) return;
    // Member pointers pick the sound system and the operation, which lets one body serve both
    // Carro and Carretinha.
    SistemaSom& s = v->*som;
    (v->*ligar)(!s.ledSomCarroLigado);
    // Cleared after the switching call, so colour cycling ends up off whether the LEDs went on or
    // off.
    s.rgbLedSom = false;
}

// A roof or the tarp moved by the car, its button locked while it moves.
void abrirComTrava(void (Carro::*abrir)(), eng::Component& dono, eng::Button* botao, std::string_view reativar) {
    if (auto* c = Carro::Instance()) (c->*abrir)();
    // The lock does not depend on the car: with no current car nothing moves, yet the button still
    // locks and comes back later.
    TravarBotao(dono, botao, reativar, kTravaTeto);
}

// The car's front or rear suspension from a slider, stored under the car and its skin.
void suspensaoCarro(const eng::Slider* slide, void (*aplicar)(pkg::CarController&, float), int SaveController::Peca::*peca) {
    Carro* c = Carro::Instance();
    if (!c || !slide) return;
    // The value is read once, so the suspension and the save get the same number even if applying
    // it were to move the slider.
    const float valor = slide->value();
    if (auto* cc = c->carro.controladorCarro.get()) aplicar(*cc, valor);
    // The member pointer selects which slot of pecaCarro is written. Saving does not depend on the
    // controller: a car without one still has its choice stored.
    if (auto* s = SaveController::Instance()) s->SetPecaFloat(c->carro.idCarro, s->pecaCarro.*peca, valor);
}

// The fitted sound system switched off and on again, so its parts start over with the stored choices.
void reiniciarSom(const SistemaSom& som) {
    eng::GameObject* atual = filho(som.sons.get(), som.somSelecionado);
    if (!atual) return;
    atual->SetActive(false);
    atual->SetActive(true);
}

}  // namespace

void TravarBotao(eng::Component& dono, eng::Button* botao, std::string_view reativar, float segundos) {
    if (botao) botao->setInteractable(false);
    // The delayed call is made on the owner by name, so `reativar` must name a method that the
    // owner can be called by. It is scheduled even when there is no button.
    dono.Invoke(reativar, segundos);
}

void DestravarBotao(eng::Button* botao) {
    if (botao) botao->setInteractable(true);
}

// ---- car ----

void AbrirPortasCarro(int porta) {
    if (auto* c = Carro::Instance()) c->AbrirFecharPortas(porta);
}

void AbrirCapoCarro() {
    if (auto* c = Carro::Instance()) c->AbrirCapoCarro();
}

void LigarLimpadorVidro() {
    if (auto* c = Carro::Instance()) c->LigarLimpadorVidro();
}

void MostrarEscondeSlide(bool& mostrar, eng::GameObject* slide) {
    // The flag flips before the object is set, and flips even when the slider is missing, so the
    // caller's flag remains the reference for what should show.
    mostrar = !mostrar;
    ativar(slide, mostrar);
}

void AbrirPortaMala(const eng::Slider* slide) {
    if (auto* c = Carro::Instance(); c && slide) c->AbrirPortaMala(slide->value());
}

void AbrirPortaMalaCarretinha(const eng::Slider* slide) {
    if (auto* t = Carretinha::Instance(); t && slide) t->AbrirPortaMala(slide->value());
}

void LigarDesligarLedSomCarro() {
    alternarLed(Carro::Instance(), &Carro::sonsCarro, &Carro::LedSomCarro);
}

void LigarDesligarRGBLedSom() {
    if (auto* c = Carro::Instance()) c->LedRGBOnOff();
}

void LigarDesligarLedSomCarretinha() {
    alternarLed(Carretinha::Instance(), &Carretinha::som, &Carretinha::LedSomCarretinha);
}

void LigarDesligarRGBLedSomCarretinha() {
    if (auto* t = Carretinha::Instance()) t->LedRGBOnOff();
}

void LigarDesligarNeonCarro() {
    Carro* c = Carro::Instance();
    if (!c) return;
    // The new state is the opposite of what the car itself reports, so there is no second flag
    // here that could drift from it.
    c->NeonCarro(!c->neonCarro.neonCarroLigado);
    c->neonCarro.oscNeonCarro = false;
}

void LigarDesligarNeonOSC() {
    if (auto* c = Carro::Instance()) c->OscilarNeonCarro();
}

void GiroFlex(int& modoGiroFlex) {
    // Only 2 wraps to 0; other values go up by one, so 0 gives 1 and 1 gives 2. The mode advances
    // even when no car is there to take it.
    modoGiroFlex = modoGiroFlex == 2 ? 0 : modoGiroFlex + 1;
    if (auto* c = Carro::Instance()) c->LigarGiroFlex(modoGiroFlex);
}

void AbrirCapota(eng::Component& dono, eng::Button* bntCapota, std::string_view reativar) {
    abrirComTrava(&Carro::AbrirCapota, dono, bntCapota, reativar);
}

void AbrirTetoSolar(eng::Component& dono, eng::Button* bntTetoSolar, std::string_view reativar) {
    abrirComTrava(&Carro::AbrirTetoSolar, dono, bntTetoSolar, reativar);
}

void AbrirLona(eng::Component& dono, eng::Button* bntLona, std::string_view reativar) {
    abrirComTrava(&Carro::AbrirFecharLona, dono, bntLona, reativar);
}

void UsarReboque() {
    if (auto* t = Carretinha::Instance()) t->UsarReboque();
}

void RegularVidrosCarro(int vidro, const std::array<const eng::Slider*, 4>& sliders) {
    // Tested before the subtraction: window 0 would become -1 and, cast to size_t, a huge index
    // outside the array. Window 3 reads index 2.
    if (vidro < 1 || vidro > 4) return;
    const eng::Slider* slide = sliders[static_cast<size_t>(vidro - 1)];
    if (auto* c = Carro::Instance(); c && slide) c->RegularVidros(vidro, slide->value());
}

void SetFrontSuspension(const eng::Slider* slide) {
    suspensaoCarro(slide, &pkg::CarCustomization::SetFrontSuspensionsDistances, &SaveController::Peca::suspensaoFrente);
}

void SetRearSuspension(const eng::Slider* slide) {
    suspensaoCarro(slide, &pkg::CarCustomization::SetRearSuspensionsDistances, &SaveController::Peca::suspensaoTras);
}

void SettSuspensionCarretinha(const eng::Slider* slide) {
    Carretinha* t = Carretinha::Instance();
    if (!t || !slide) return;
    const float valor = slide->value();
    if (auto* hitch = t->truckTrailer.get()) hitch->SetSuspensionsDistances(valor);
    // Stored under the trailer's id even when the hitch is missing, as the car's suspension is
    // without its controller.
    if (auto* s = SaveController::Instance())
        s->SetPecaCarretinhaFloat(t->idCarretinha, s->pecaCarretinha.suspencaoCarretinha, valor);
}

void SetSomCarro(int som) {
    // The new source is set and stored before the restarts, because parts that start over read the
    // choice then. Restarting first would bring them up with the old one.
    SpeakerSpectrumMotion::DefinirSom(som);
    eng::prefs().SetInt(kChaveNumPlayerMusica, som);
    if (auto* c = Carro::Instance()) reiniciarSom(c->sonsCarro);
    if (auto* t = Carretinha::Instance()) reiniciarSom(t->som);
}

// ---- camera and gate ----

void DesabafarSomDentroCarro(const pkg::DrivingCamera* camera) {
    if (!camera || camera->cameraMode != pkg::CameraMode::InCar) return;
    if (auto* mixer = MixerControllerSOM::Instance()) mixer->Abafado(false);
}

void RegularDistanciaCamera(pkg::DrivingCamera* camera, const eng::Slider* slide) {
    if (camera && slide) camera->thirdPersonFieldOfView = slide->value();
}

void AbrirPortaoCasa(eng::Animator* portao) {
    // One trigger serves both directions, so the animator's current state decides whether the gate
    // opens or closes.
    if (portao) portao->SetTrigger(kAbrirFechar);
}

// ---- on-foot character ----

void PlayerMudarCamera(int visao, eng::GameObject* visaoCam01, eng::GameObject* visaoCam02) {
    // Without this test a number such as 3 would fail both comparisons below and switch both views
    // off.
    if (visao != 1 && visao != 2) return;
    ativar(visaoCam01, visao == 1);
    ativar(visaoCam02, visao == 2);
}

void PlayerDanceOnOF(eng::Animator* animPlayer) {
    if (animPlayer) animPlayer->SetTrigger(kDanceOnOff);
}

void PlayerMudarDanca(eng::Animator* animPlayer, float emote) {
    if (animPlayer) animPlayer->SetFloat(kEmotes, emote);
}

void PlayerSetDance(TrqCharacter::Character* character, bool dancando) {
    if (!character) return;
    character->DanceOff = dancando;
    // The component's enabled state is the reverse of the dance flag, so ending the dance gives
    // movement back.
    character->setEnabled(!dancando);
}

void AbrirCaixaEmote(eng::GameObject* emoteLeo, eng::GameObject* emoteLeticia) {
    const PersonagemController* p = PersonagemController::Instance();
    // A scene without a character controller counts as character 0, so exactly one of the two
    // boxes is chosen in every case.
    const bool leo = !p || p->idPlayer == 0;
    ativar(emoteLeo, leo);
    ativar(emoteLeticia, !leo);
}

void BotarTirarOculos(bool& oculos, eng::Animator* animPlayer, eng::Component& dono, eng::Button* bntOculos,
                      std::string_view reativar) {
    // Inverted first, so the animator below receives the new state. The caller's flag changes even
    // when there is no animator.
    oculos = !oculos;
    TravarBotao(dono, bntOculos, reativar, kTravaOculos);
    if (animPlayer) animPlayer->SetBool(kOculos, oculos);
}

// ---- refuelling ----

void AbastecerPorAds() { eng::prefs().SetString(kChaveTipoAds, kTipoAdsGasolina); }

void AbastecerPorAdsDpsDoAds(eng::GameObject* painelGasolinaADS) {
    if (auto* c = Carro::Instance())
        if (auto* cc = c->carro.controladorCarro.get()) cc->fuelTank = kGasolinaRecompensa;
    ativar(painelGasolinaADS, false);
}

}  // namespace ControlesCena
