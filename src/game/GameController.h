#pragma once
// The driving scene's state: it wires the spawned character, the player car and the optional trailer
// together on its first frame, holds the scene's cameras and on-screen groups, and runs the hand-over
// between walking and driving. Getting in: EntrarCarro (the enter button), then the character's enter
// clip raises SETENTER (glide to the seat) and Entrar (DentroCarro: seated, the car may be driven).
// Getting out: SairCarro (the leave button), then SETEXIT (glide to the outside point) and Sair
// (ForaCarro: on foot again). Every 25th frame it shows the leave button while the car stands with the
// driver's door shut, and refreshes the fuel gauge after 0.7 s of those frames' durations.
//
// Exactly one of the two cameras is active at any time: the character's on foot, the car's from
// EntrarCarro to ForaCarro; the inactive one rides under the active one.
//
// The single instance is found by type: when none is kept, or the kept one was destroyed, the first
// active one in the scene is kept; nullptr when the scene has none.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Projector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "shared/AlvosIK.h"

namespace TrqCharacter {
class Character;
}
namespace pkg {
class DrivingCamera;
class FreeLookRig;
}  // namespace pkg

class GameController : public eng::Component {
    ENG_COMPONENT(GameController, eng::Component)

    // The four window sliders (field `slideVidroCarro`).
    struct SlideVidroCarro {
        eng::Ref<eng::Slider> VidroSliderFL, VidroSliderFR, VidroSliderRL, VidroSliderRR;
        static void reflect(eng::RecordBuilder<SlideVidroCarro>& r);
    };

    // The emote boxes of the two characters (field `emotesPlayer`).
    struct EmotesPlayer {
        eng::Ref<eng::GameObject> emoteLeo, emoteLeticia;
        static void reflect(eng::RecordBuilder<EmotesPlayer>& r);
    };

    // The car's roof and bed buttons (field `bntsCarro`).
    struct BntsCarro {
        eng::Ref<eng::Button> bntLona;  // opens and closes the bed tarp
        eng::Ref<eng::Button> bntTetoSolar;
        eng::Ref<eng::Button> bntCapota;
        static void reflect(eng::RecordBuilder<BntsCarro>& r);
    };

    // The on-foot character's parts (field `playerComponentes`); the character's own ones are taken
    // from the spawned character on the first frame.
    struct PlayerComponentes {
        eng::Ref<eng::GameObject> bntOculos;
        eng::Ref<eng::GameObject> audioListner;  // the listener object; rides on the character
        eng::Ref<eng::GameObject> canvasPlayer;  // the on-foot interface
        eng::Ref<eng::GameObject> gamePadPlayer;
        eng::Ref<eng::GameObject> eventCF;
        eng::Ref<eng::GameObject> cameraPersonagem;
        eng::Ref<pkg::FreeLookRig> VisaoCam01, VisaoCam02;
        eng::Ref<eng::GameObject> DanceButton;
        eng::Ref<eng::GameObject> player;
        eng::Ref<eng::CharacterController> playerCharacterController;
        eng::Ref<TrqCharacter::Character> playerCharacter;
        eng::Ref<eng::Animator> AnimPlayer;
        bool oculos = false;
        eng::Ref<eng::Projector> ShadowPlayer;
        static void reflect(eng::RecordBuilder<PlayerComponentes>& r);
    };

    // The character's eight limb targets (field `ik`).
    using IK = AlvosIK;

    // Getting in and out of the car (field `auxCarro`).
    struct AuxCarro {
        eng::Ref<eng::Button> bntEntrarCarro;  // the enter-car button
        static void reflect(eng::RecordBuilder<AuxCarro>& r);
    };

    eng::Ref<eng::GameObject> painelGasolinaADS;  // fuel by advert, shown when the tank is empty
    SlideVidroCarro slideVidroCarro;
    EmotesPlayer emotesPlayer;
    BntsCarro bntsCarro;
    bool abrirSlidePortaMala = false;
    bool abrirSlidePortaMalaCarretinha = false;
    eng::Ref<eng::Slider> slideAbrirPortaMala;
    eng::Ref<eng::Slider> slideAbrirPortaMalaCarretinha;
    eng::Ref<eng::Button> bntPortaMala;
    eng::Ref<eng::Camera> cam;  // its far clip follows the quality level
    eng::Ref<eng::GameObject> fade;
    eng::Ref<eng::GameObject> canvasCarro;
    eng::Ref<eng::GameObject> bntEntrarOficina;
    eng::Ref<eng::GameObject> bntEntrarPosto;
    eng::Ref<eng::GameObject> bntEntrarOficinaCarretinha;
    eng::Ref<eng::GameObject> cameraCarro;  // the driving camera rig
    eng::Ref<eng::GameObject> BotaoSair;    // the leave-car button
    eng::Ref<pkg::DrivingCamera> cameraDirecao;  // the vehicle package's driving camera
    eng::Ref<eng::Image> gasolinaUI;             // the fuel gauge, a filled image
    eng::Ref<eng::GameObject> musica;            // the music that travels with the car
    PlayerComponentes playerComponentes;
    IK ik;
    AuxCarro auxCarro;
    eng::Ref<eng::Transform> posPlayer;        // the car's outside standing point
    eng::Ref<eng::Transform> posPlayerDentro;  // the car's seat point
    float vel = 1.2f;                          // glide rate per second
    eng::Ref<eng::Animator> animatorPortao;    // the gate last reached by the car or the character

    static GameController* Instance();

    void Start() override;
    void Update() override;

    void EntrarCarro();
    void SetEntrar();
    void DentroCarro();
    void SairCarro();
    void SetSair();
    void ForaCarro();
    void SetIKCarro();
    void RemoveIKCarro();
    void FarClipCameras();
    void AtualizarGasolinaCarroUI();

    // ---- the driving scene's controls, each bound to a button or slider of the scene ----
    void AbrirPortasCarro(int porta);
    void AbrirCapoCarro();
    void LigarLimpadorVidro();
    void MostrarEscondeSlidePortaMala();
    void AbrirPortaMala();
    void MostrarEscondeSlidePortaMalaCarretinha();
    void AbrirPortaMalaCarretinha();
    void LigarDesligarLedSomCarro();
    void LigarDesligarRGBLedSom();
    void LigarDesligarLedSomCarretinha();
    void LigarDesligarRGBLedSomCarretinha();
    void LigarDesligarNeonCarro();
    void LigarDesligarNeonOSC();
    void GiroFlex();
    // The roof buttons and the glasses button lock on a press; these end the locks.
    void AbrirCapota();
    void AbrirTetoSolar();
    void AbrirLona();
    void AtivarBntCapota();
    void AtivarBntTetoSolar();
    void AtivarBntLona();
    void UsarReboque();
    void RegularVidrosCarro(int vidro);
    void SetFrontSuspension(eng::Slider* slide);
    void SetRearSuspension(eng::Slider* slide);
    void SettSuspensionCarretinha(eng::Slider* slide);
    void SetSomCarro(int som);
    void DesabafarSomDentroCarro();
    void RegularDistanciaCamera(eng::Slider* slide);
    void AbrirPortaoCasa();
    void PlayerMudarCamera(int visao);
    void PlayerDanceOnOF();
    void PlayerMudarDanca(float emote);
    void PlayerSetDance(bool dancando);
    void AbrirCaixaEmote();
    void BotarTirarOculos();
    void AtivarBntOculos();
    // Refuelling by advert: a rewarded video (its reward puts 20 in the tank) or a rewarded
    // interstitial (its reward fills the tank).
    void AbastecerPorAds();
    void AbastecerAdsIntersticialAD();
    void AbastecerPorAdsDpsDoAds();
    // The timed calls of start-up and of getting out.
    void EsconderFade();
    void ReaplicarRotacaoPlayer();

    bool MovendoParaDentro() const { return movendoParaDentro; }
    bool MovendoParaFora() const { return movendoParaFora; }

    // At or below this much memory (MB) the character casts no shadow.
    static constexpr int kMemoriaSemSombra = 1500;

private:
    void AtualizarPosicoesCarro();
    void ColocarPlayerEm(const eng::Transform* ponto);
    void Deslizar(const eng::Transform* alvo);
    void ColocarAlvosIK(const IK& ancoras);
    void LigarColisoresPlayer(bool ligado);

    bool movendoParaDentro = false;
    bool movendoParaFora = false;
    float tempoAtualizarGasolina = 0;
    int modoGiroFlex = 0;
    int intervaloFrames = 25;

    static eng::Ref<GameController> instance_;
};
