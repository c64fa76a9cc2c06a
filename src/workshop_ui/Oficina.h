#pragma once
// The car workshop: its entry and exit buttons park the player car on the workshop's stand and hand
// it back, and every control of the workshop panel calls one of the operations below, each of which
// changes the car (Carro) and stores the new value through SaveController under the car's number and
// current skin. The selection carousels call the same operations with the chosen item number, clamped
// to the car's own last item. Skins are locked until the player watches a rewarded advert; a locked
// skin can be tried, but the store keeps the last free skin as the car's skin while it is tried, and
// leaving the workshop puts that free skin back on the car.
//
// The single instance is found by type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/SaveController.h"
#include "workshop_ui/OficinaComum.h"

#include <string>

class ComponenteSom;
class Carro;

class Oficina : public eng::Component {
    ENG_COMPONENT(Oficina, eng::Component)

    // ---- scene references ----
    eng::Ref<eng::Slider> fovCamOficina;                 // the workshop's camera slider; 25 on entering
    eng::Ref<eng::Transform> PosCarroOficina;            // the stand
    eng::Ref<eng::Transform> PosCarretinhaOficinaCarro;  // where a trailer hitched on entering is parked
    eng::Ref<eng::GameObject> fade;                      // shown while the car is in the workshop
    eng::Ref<eng::Slider> slideAbrirPortaMala;           // the workshop's boot slider
    eng::Ref<eng::Button> bntSom;
    eng::Ref<eng::Button> bntPintarLedSom;
    eng::Ref<eng::Button> bntPintarNeonCarro;
    eng::Ref<eng::Button> bntForroPortasTras;
    eng::Ref<eng::Button> bntPintarSom;
    eng::Ref<eng::Button> bntCorCaixa, bntCorCorneta, bntCorTwister, bntCorAltoFalante;
    eng::Ref<eng::Text> tipoTracao;  // drive-type label
    eng::Ref<eng::GameObject> skin0, skin1, skin2;
    eng::Ref<eng::GameObject> bntLiberarSkin;
    eng::Ref<eng::GameObject> bntLiberarTurbo;
    eng::Ref<eng::GameObject> painelInstalarTurbo;
    eng::Ref<eng::GameObject> bntTestarRonco;  // the roar test's held button, with its CarSimulator

    // ---- run-time state ----
    eng::Ref<SaveController> saveController;
    float fovCamAnterior = 0;  // the driving camera's third-person field of view before entering
    eng::Ref<ComponenteSom> componenteSomAtual;
    int ultimaSkinLiberada = 0;  // the last skin shown that was free or unlocked
    std::string chaveTurboInstagram;
    eng::Ref<eng::GameObject> painelFuncoes;  // the in-car panel, hidden while the car is in the workshop

    static constexpr float kFovOficina = 25;
    static constexpr float kAtrasoFisica = 1.0f;  // seconds the car stays kinematic after entering
    static constexpr float kAtrasoVerificar = 0.2f;

    static Oficina* Instance();

    // ---- entry and exit ----
    void EntrarOficina();
    void SairOficina();
    void VoltarFisicaCarro();

    // ---- slider adjusters (each reads the slider's current value) ----
    void TamanhoAroCarro(eng::Slider* s);
    void TalaRodaCarro(eng::Slider* s);
    void PosicaoRodaCarroFrente(eng::Slider* s);
    void PosicaoRodaCarroTras(eng::Slider* s);
    void SetFrontSuspension(eng::Slider* s);
    void SetRearSuspension(eng::Slider* s);
    void SetFrontCambers(eng::Slider* s);
    void SetRearCambers(eng::Slider* s);
    void MudarSmoothnesCorCarro(eng::Slider* s);
    void MudarMetalicCorCarro(eng::Slider* s);
    void MudarSmoothnes(eng::Slider* s);
    void MudarMetalicRoda(eng::Slider* s);
    void AbrirPortaMala();

    // ---- toggles and buttons ----
    void AbrirFecharPortaFrente(bool aberta);
    void AbrirFecharPortaTras(bool aberta);
    void InstalarNeon(bool instalado);
    void InstalarLedSom(bool instalado);
    void InstalarTurbo(bool instalado);
    void TestarRoncoMoto(bool ligado);
    void SetTracao(int tracao);

    // ---- carousel operations ----
    void MudarRoda(int n);
    void TamanhoRodaCarro(int n);
    void MudarSom(int n);
    void MudarForroPortaFrente(int n);
    void MudarForroPortaTras(int n);
    void MudarRoncoCarro(int n);

    // ---- skins and unlocks ----
    void MostrarSkin(int n);
    void LiberarSkinCarro();
    void LiberarSkinCarroDpsDoAds();
    void VoltarSkins();
    void SavePoupUp();

    // ---- availability ----
    void VerificarBotoesDisponiveis();
    void AtivarModificadoresSom();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    eng::Routine RotinaVerificarBotoes();

private:
    // The car and the store, or nullptr when either is missing (the operation then does nothing).
    Carro* carroPronto();
    SaveController* save();
    // A slider's value on the car (`aplicar`), then stored as the float part `peca`.
    void ajustarPeca(eng::Slider* s, int SaveController::Peca::*peca, void (*aplicar)(Carro&, float));
    // A paint finish (metallic or smoothness) of the body or the rims: field, paint applied, stored.
    void ajustarAcabamento(eng::Slider* s, bool roda, bool metalico);
    // The car's skins for the shared skin steps.
    OficinaComum::Skins skins(Carro& car);

    static eng::Ref<Oficina> instance_;
};
