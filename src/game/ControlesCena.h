#pragma once
// The driving scene's on-screen controls: what each button and slider of the scene state does to the
// player car, the trailer and the on-foot character, and the refuelling by advert. The scene state
// holds the widgets and the small state of the controls (the beacon mode, which boot slider shows,
// the glasses) and passes them in; the car, the trailer and the character are their single instances
// at the time of the call. Every trailer control does nothing when the scene has no trailer, and each
// control does nothing when what it works is missing.
//
// The roof buttons and the glasses button lock themselves for a moment after a press: the button is
// made not pressable and a delayed call by name on the scene state (`dono`) makes it pressable again
// (3 s for the roofs, 2 s for the glasses); the delayed calls are never cancelled.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

#include <array>
#include <string_view>

namespace pkg {
class DrivingCamera;
}
namespace TrqCharacter {
class Character;
}

namespace ControlesCena {

// Seconds a roof button (the glasses button) stays locked after a press.
inline constexpr float kTravaTeto = 3.0f;
inline constexpr float kTravaOculos = 2.0f;
// The fuel a rewarded video puts in the tank, whatever the tank held or holds.
inline constexpr float kGasolinaRecompensa = 20.0f;
// The stored key of the pending advert reward, and this reward's kind.
inline constexpr const char* kChaveTipoAds = "tipoAds";
inline constexpr const char* kTipoAdsGasolina = "gasolina";
// The stored key of the music source the sound system plays (1 or 2).
inline constexpr const char* kChaveNumPlayerMusica = "numPlayerMusica";

// Makes `botao` not pressable and calls `reativar` on `dono` `segundos` later.
void TravarBotao(eng::Component& dono, eng::Button* botao, std::string_view reativar, float segundos);
// Makes `botao` pressable again (the end of a lock).
void DestravarBotao(eng::Button* botao);

// ---- car ----
void AbrirPortasCarro(int porta);
void AbrirCapoCarro();
void LigarLimpadorVidro();
// Inverts `mostrar` and shows the boot slider's object exactly while it is true (car and trailer alike).
void MostrarEscondeSlide(bool& mostrar, eng::GameObject* slide);
// The car's (trailer's) boot to the slider's value.
void AbrirPortaMala(const eng::Slider* slide);
void AbrirPortaMalaCarretinha(const eng::Slider* slide);
// The LEDs switched on or off; switching them ends their colour cycling.
void LigarDesligarLedSomCarro();
void LigarDesligarRGBLedSom();
void LigarDesligarLedSomCarretinha();
void LigarDesligarRGBLedSomCarretinha();
// The neon switched on or off; switching it ends its pulse.
void LigarDesligarNeonCarro();
void LigarDesligarNeonOSC();
// The beacon mode goes 0 -> 1 -> 2 -> 0 (off, lights, lights and siren) and the car takes it.
void GiroFlex(int& modoGiroFlex);
// The roofs and the tarp, each locking its own button for kTravaTeto seconds.
void AbrirCapota(eng::Component& dono, eng::Button* bntCapota, std::string_view reativar);
void AbrirTetoSolar(eng::Component& dono, eng::Button* bntTetoSolar, std::string_view reativar);
void AbrirLona(eng::Component& dono, eng::Button* bntLona, std::string_view reativar);
void UsarReboque();
// Window 1..4 (front-left, front-right, rear-left, rear-right) to the value of its slider; other
// numbers do nothing.
void RegularVidrosCarro(int vidro, const std::array<const eng::Slider*, 4>& sliders);
// Suspension travel from a slider, stored under the current car (trailer) and skin.
void SetFrontSuspension(const eng::Slider* slide);
void SetRearSuspension(const eng::Slider* slide);
void SettSuspensionCarretinha(const eng::Slider* slide);
// Music source 1 or 2 for the sound systems: the speaker cones follow it, it is stored, and the fitted
// sound system of the car and of the trailer restart so their parts take it.
void SetSomCarro(int som);

// ---- camera and gate ----
// In the driving camera's in-car view the music is heard unmuffled.
void DesabafarSomDentroCarro(const pkg::DrivingCamera* camera);
// The driving camera's third-person field of view from a slider.
void RegularDistanciaCamera(pkg::DrivingCamera* camera, const eng::Slider* slide);
// Opens or closes the gate last reached; nothing before one is reached.
void AbrirPortaoCasa(eng::Animator* portao);

// ---- on-foot character ----
// View 1 or 2 of the character's camera; other numbers do nothing.
void PlayerMudarCamera(int visao, eng::GameObject* visaoCam01, eng::GameObject* visaoCam02);
void PlayerDanceOnOF(eng::Animator* animPlayer);
void PlayerMudarDanca(eng::Animator* animPlayer, float emote);
// While dancing the movement component is off.
void PlayerSetDance(TrqCharacter::Character* character, bool dancando);
// The emote box of the current character (Leo for character 0, Leticia otherwise).
void AbrirCaixaEmote(eng::GameObject* emoteLeo, eng::GameObject* emoteLeticia);
// Glasses on or off, locking the button for kTravaOculos seconds.
void BotarTirarOculos(bool& oculos, eng::Animator* animPlayer, eng::Component& dono, eng::Button* bntOculos,
                      std::string_view reativar);

// ---- refuelling ----
// Records the fuel reward as the pending advert reward; the caller then shows the rewarded video.
void AbastecerPorAds();
// The rewarded video's reward: kGasolinaRecompensa in the car's tank and the refuel panel hidden. The
// caller refreshes the gauge.
void AbastecerPorAdsDpsDoAds(eng::GameObject* painelGasolinaADS);

}  // namespace ControlesCena
