#pragma once
// The trailer workshop: its entry and exit buttons park the player car beside the trailer stand and
// put the hitched trailer on it (a car-carrier on its own mark), and every control of its panel calls
// one of the operations below, each of which changes the trailer (Carretinha) and stores the new value
// through SaveController under the trailer's number and current skin. The selection carousels call
// the item operations with the chosen number, clamped to the trailer's own last item. Skins are
// locked until the player watches a rewarded advert and are tried as in the car workshop
// (OficinaComum.h).
//
// The single instance is found by type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/SaveController.h"
#include "workshop_ui/OficinaComum.h"

class Carretinha;
class ComponenteSom;

class OficinaCarretinha : public eng::Component {
    ENG_COMPONENT(OficinaCarretinha, eng::Component)

    // ---- scene references ----
    eng::Ref<eng::Transform> PosCarroForaOficinaCarretinha;   // the car, beside the trailer stand
    eng::Ref<eng::Transform> PosCarretinhaOficinaCarretinha;  // an ordinary trailer
    eng::Ref<eng::Transform> PosReboqueOficinaCarretinha;     // a car-carrier trailer
    eng::Ref<eng::Button> bntSom, bntLedSom, bntPintarSom;
    eng::Ref<eng::Button> bntCorCaixa, bntCorCorneta, bntCorTwister, bntCorAltoFalante;
    eng::Ref<eng::GameObject> skin0, skin1, skin2;
    eng::Ref<eng::GameObject> bntLiberarSkin;
    eng::Ref<eng::GameObject> canvasLocaisMapa, novoMapa_Interacoes;  // map overlays, hidden inside
    eng::Ref<eng::Slider> slideAbrirPortaMalaCarretinha;               // kept for the scene; unused

    // ---- run-time state ----
    float fovCamAnterior = 0;  // the driving camera's third-person field of view before entering
    eng::Ref<ComponenteSom> componenteSomAtual;
    int ultimaSkinLiberada = 0;  // the last skin shown that was free or unlocked

    static constexpr float kFovOficina = 45;
    static constexpr float kAtrasoFisica = 1.0f;  // seconds the car and trailer stay kinematic
    static constexpr float kAtrasoVerificar = 0.2f;

    static OficinaCarretinha* Instance();

    // ---- entry and exit ----
    void EntrarOficina();
    void SairOficina();
    void VoltarFisicaCarretinha();

    // ---- slider adjusters (each reads the slider's current value) ----
    void TamanhoAroCarretinha(eng::Slider* s);
    void TalaRodaCarretinha(eng::Slider* s);
    void MudarSmoothnesCorCarretinha(eng::Slider* s);
    void MudarMetalicCorCarretinha(eng::Slider* s);
    void MudarSmoothnes(eng::Slider* s);
    void MudarMetalicRoda(eng::Slider* s);
    // The trailer's suspension travel, as the driving scene's trailer-suspension slider sets it.
    void SetSuspensionCarretinha(eng::Slider* s);
    void InstalarLedSom(bool instalado);

    // ---- carousel operations ----
    void MudarRoda(int n);
    void TamanhoRodaCarretinha(int n);
    void MudarSom(int n);

    // ---- skins ----
    void MostrarSkin(int n);
    void LiberarSkinCarretinha();
    void LiberarSkinCarretinhaDpsDoAds();
    void VoltarSkins();

    // ---- availability ----
    void VerificarBotoesDisponiveis();
    void AtivarModificadoresSom();

    void OnEnable() override;

    eng::Routine RotinaVerificarBotoes();

private:
    // The trailer and the store, or nullptr when either is missing (the operation then does nothing).
    Carretinha* carretinhaPronta();
    SaveController* save() { return SaveController::Instance(); }
    // A slider's value on the trailer (`aplicar`), then stored as the float part `peca`.
    void ajustarPeca(eng::Slider* s, int SaveController::PecaCarretinha::*peca, void (Carretinha::*aplicar)(float));
    // A paint finish (metallic or smoothness) of the body or the rims: field, paint applied, stored.
    void ajustarAcabamento(eng::Slider* s, bool roda, bool metalico);
    OficinaComum::Skins skins(Carretinha& t);

    bool dentro_ = false;                     // between entering and leaving
    eng::Ref<eng::GameObject> painelFuncoes;  // the in-car panel, hidden while inside

    static eng::Ref<OficinaCarretinha> instance_;
};
