#pragma once
// The player's car: the hub every other part of the game reaches the car through. Each drivable car
// template carries one, next to the vehicle package's car controller and the car's rigid body. It holds
// the customisable parts of the model (wheels and rims, body materials, glass, door trims, sound-system
// and engine-roar variants, neon, mirrors, shadow), keeps the current choice of each, and on its first
// frame reads every stored choice from SaveController and puts it on the model (Init).
//
// The single instance is set when a car is created, by SetInstance and by the start-up routine; it is
// never searched for, so it reads empty until a car exists (and again once that car is destroyed).
//
// Variants are the children of a parent object in number order: selecting variant n deactivates them
// all and activates child n. The numbers come from the player's stored data, so each one is checked
// against the template before it is used: a rim, sound-system, trim, roar, texture or skin number with
// nothing to show is logged and replaced by the template's default (rim `rodaPadrao`, roar
// `roncoInicial`, sound system 0, trim 0, the store's default texture, skin 0); an operation that stores
// its number stores the replacement. A stored tyre size outside 0..12 starts the car on the template's
// `tamanhoPneu` (size 4 when that is out of range too). The template's own layout is checked by
// CheckContent (`garagem check`).
//
// Materials are found by their instance name ("<material> (Instance)") when a part is applied, never
// per frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "shared/AlvosIK.h"
#include "vehicle/ConjuntoRodas.h"
#include "vehicle/SistemaSom.h"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Animator;
class AudioSource;
class Light;
class MeshRenderer;
class Projector;
class Rigidbody;
class SkinnedMeshRenderer;
class Texture;
class WheelCollider;
}  // namespace eng
namespace pkg {
class CarController;
}  // namespace pkg

class Carretinha;
class EventosCarroAnimacao;
class GuardaPecas;
class SaveController;

class Carro : public eng::Component {
    ENG_COMPONENT(Carro, eng::Component)

    // General settings and state of the car (field `carro`).
    struct CarroConfig {
        eng::Ref<eng::MeshRenderer> volante;     // steering wheel; takes the car texture in the newer scheme
        const eng::Texture* texturaCarro = nullptr;  // the car's shared texture ("_Textura")
        bool playerDentroCarro = false;          // the player sits in the car
        bool carroMenu = false;                  // the main menu's display car: no driving set-up
        bool carroDentroOficina = false;         // the car is inside the workshop
        int idCarro = 0;                         // car model number; part of every stored key of this car
        int numTracao = 0;  // drive type: 1 front-wheel, 2 rear-wheel, 3 all-wheel; the template's value is the stored default
        eng::Ref<pkg::CarController> controladorCarro;  // the car controller on the same object (creation)
        eng::Ref<eng::Animator> animatorCarro;   // body animator: doors, windows, bonnet, boot, roofs, wipers, effects
        eng::Ref<eng::GameObject> carroGameObject;  // the car's own object; the camera's target
        bool portaMalaAbafaSom = false;          // the sound system sits in the boot: a closed boot muffles it
        float portaMalaFloat = 0;                // last boot opening, 0 closed .. 1 open
        eng::Color corCarro;                     // body paint
        eng::Color corVidro;                     // glass colour; its alpha is the tint
        eng::Vec3 vectorCorCarro{0, 0, 0};       // rgb of corCarro, refreshed when applied
        eng::Vec3 vectorCorVidro{0, 0, 0};       // rgb of corVidro, refreshed when applied
        float alfaVidro = 0;                     // the tint read at start-up
        float corCarro_Glossiness = 0;
        float corCarro_Metallic = 0;
        // Body renderers searched for the body, glass and mirror materials; element 0 holds the mirror material.
        std::vector<eng::Ref<eng::SkinnedMeshRenderer>> skinnedMeshRendererCarro;
        bool portaMalaAberto = false;            // boot open (opening at least 0.02)
        eng::Ref<eng::Transform> engateTransform;  // hitch point
        bool _abrirCapo = false;
        bool _ligarParabrisa = false;
        bool _abrirLona = false;
        bool _abrirTetoSolar = false;
        bool _abrirCapota = false;
        eng::Ref<eng::GameObject> retrovisor;    // the working (rendered) rear-view mirror
        bool retrovisorRealista = false;         // the working mirror is wanted
        eng::Ref<eng::Rigidbody> rigidCarro;     // the car's rigid body (start-up)
        float massRigid = 0;                     // its mass at start-up; restored when the car leaves the tow truck
        eng::Ref<eng::GameObject> adesivoEasterEgg;  // sticker shown by a hidden zone
        static void reflect(eng::RecordBuilder<CarroConfig>& r);
    };

    // Roofs and bed (field `extraCarro`).
    struct ExtraCarro {
        bool temTetoSolar = false;
        bool temLona = false;                    // a tarp over the bed
        eng::Ref<eng::Animator> lonaAnimator;
        eng::Ref<eng::GameObject> boxColiderLona;  // the tarp's collider, active while the tarp is open
        bool temCapota = false;                  // a convertible
        eng::Ref<eng::GameObject> colisorCapota;   // the roof's collider, active while the roof is closed
        static void reflect(eng::RecordBuilder<ExtraCarro>& r);
    };

    // Wheels and tyres (field `rodas`): the shared wheel set (ConjuntoRodas.h) with the car's own
    // defaults, suspension and camber. Scenes and scripts name the rim count `qtdRodasCarro`.
    struct Rodas : ConjuntoRodas {
        int rodaPadrao = 0;   // the model's standard rim: the stored default of the rim
        float valorSuspensaoFrente = 0;
        float valorSupensaoTras = 0;
        float valorCambagemFrente = 0;
        float valorCambagemTras = 0;
        float posRodaFrenteInit = 0;  // the model's standard front wheel offset (stored default)
        float posRodaTrasInit = 0;    // the model's standard rear wheel offset (stored default)
        static void reflect(eng::RecordBuilder<Rodas>& r);
    };

    // Tyre size n: the visual scale of the wheel model and the radius of the wheel colliders, 0..12.
    using TamanhoRodas = TamanhoRodasN<13>;

    // The sound system in the boot (field `sonsCarro`): the shared sound system (SistemaSom.h); scenes
    // and scripts name its speaker box `caixaDeSom` and its fitted-LEDs flag `ledSomCarroInstalado`.
    struct Sons : SistemaSom {
        static void reflect(eng::RecordBuilder<Sons>& r);
    };

    // Doors and door trims (field `portas`). Child n of a trim group is trim n.
    struct Portas {
        int qtdPortas = 2;
        int qtdVidros = 0;  // movable windows, for the in-car panel
        eng::Ref<eng::GameObject> portaL, portaR, portaL02, portaR02;
        eng::Ref<eng::GameObject> forrosL, forrosR, forrosL02, forrosR02;
        int forroFrenteSelecionado = 0;
        int forroTrasSelecionado = 0;
        int qtdForros = 0;  // highest trim number: child count of forrosL minus 1
        bool portaFL = false, portaFR = false, portaRL = false, portaRR = false;
        eng::Ref<eng::GameObject> colPortaFL, colPortaFR, colPortaRL, colPortaRR;
        static void reflect(eng::RecordBuilder<Portas>& r);
    };

    // The neon light under the body (field `neonCarro`).
    struct Neon {
        eng::Ref<eng::Light> neon;
        eng::Color corNeon;
        eng::Vec3 vectorCorNeon{0, 0, 0};
        bool neonCarroInstalado = false;  // fitted
        bool neonCarroLigado = false;     // lit
        bool oscNeonCarro = false;        // the brightness pulses
        static void reflect(eng::RecordBuilder<Neon>& r);
    };

    // Headlights (field `sinalizadores`).
    struct Sinalizadores {
        eng::Color corFarolCarro;
        eng::Vec3 vectorCorFarol{0, 0, 0};
        static void reflect(eng::RecordBuilder<Sinalizadores>& r);
    };

    // The driver (field `player`).
    struct Player {
        eng::Ref<eng::Animator> playerAnimator;  // the on-foot character's animator (start-up)
        eng::Ref<eng::Transform> posPlayerFora;   // where the player stands beside the car
        eng::Ref<eng::Transform> posPlayerDentro;  // where the player sits in the car
        static void reflect(eng::RecordBuilder<Player>& r);
    };

    // Anchors of the driver's hand and foot IK targets and poles (field `ik`).
    using IK = AlvosIK;

    // Engine-roar variants (field `ronco`). Each child of `roncos` carries an engine sound; its child 0
    // is the turbo sound, active while the turbo is fitted.
    struct Ronco {
        eng::Ref<eng::GameObject> roncos;
        int roncoSelecionado = 0;
        int qtdRoncos = 0;     // highest roar number: child count of `roncos` minus 1
        int roncoInicial = 0;  // the stored default of the roar
        static void reflect(eng::RecordBuilder<Ronco>& r);
    };

    // Skins (field `carroSkin`).
    struct CarroSkin {
        int numSkin = 0;  // current skin number, 0 = no skin; every stored part exists once per skin
        std::vector<const eng::Texture*> skinsTextura;  // by skin number
        eng::Ref<eng::GameObject> skinItem;             // extra item of skin 2 (a light bar); may be absent
        eng::Ref<eng::Animator> animatorSkinItem;       // beacon animator, bool "giroflex"
        eng::Ref<eng::AudioSource> giroFlexAudio;       // siren
        bool policia = false;                           // the car has a police skin
        bool blockInstalarSomPortaMala = false;         // the workshop offers no boot sound system
        static void reflect(eng::RecordBuilder<CarroSkin>& r);
    };

    // The ground shadow (field `sombra`); off while the neon is lit.
    struct Sombra {
        eng::Ref<eng::Projector> projetorSombra;
        static void reflect(eng::RecordBuilder<Sombra>& r);
    };

    bool jeitoNovo = false;  // the newer combined body material ("MaterialVeiculos") instead of the older ones
    eng::Ref<EventosCarroAnimacao> eventosCarroAnimacao;
    CarroConfig carro;
    ExtraCarro extraCarro;
    Rodas rodas;
    TamanhoRodas tamanhoRodas;
    Sons sonsCarro;
    Portas portas;
    Neon neonCarro;
    Sinalizadores sinalizadores;
    eng::Ref<eng::GameObject> chassiCarro;  // the chassis; the scene's music source and StartSom objects go on it
    Player player;
    IK ik;
    Ronco ronco;
    CarroSkin carroSkin;
    Sombra sombra;
    bool carretinhaEngatada = false;  // a trailer is hitched to this car
    eng::Ref<Carretinha> carretinha;  // the hitched trailer
    bool emCimaReboque = false;       // the car stands, fixed, on the tow truck's deck
    float tpsDistanceCam = 0;
    float tpsHeightCam = 0;
    float tpsPitchAngle = 14;

    // ---- single instance ----
    // The car all others address; nullptr until a car is created.
    static Carro* Instance();
    static void SetInstance(Carro* c);

    // ---- start-up ----
    // Reads every stored part for the current skin and applies it. Runs on the first frame, and again
    // after a skin change.
    void Init();
    // Points the vehicle package's driving camera at this car.
    void SetTargetCamera();
    // (red, green, blue) of a colour; the colour picker uses it.
    eng::Vec3 ConvertColorToVector3(eng::Color c) const { return {c.r, c.g, c.b}; }

    // ---- wheels, tyres and drive ----
    // Shows rim n on all four wheels and stores it. The rim colour is not re-applied (MudarCorRoda).
    void MudarRodaCarro(int roda);
    // Tyre size n: wheel model scale and wheel-collider radius from `tamanhoRodas`. A size outside 0..12
    // is stored as given and keeps the previous scale and radius.
    void MudarTamanhoRoda(int tamanho);
    // Wheel animator parameters, passed unchanged: rim size ("aro"), front and rear offset ("fora"),
    // rim width ("tala"). They show while the wheel animators run.
    void TamanhoAro(float valor);
    void PosicaoRodaCarroFrente(float valor);
    void PosicaoRodaCarroTras(float valor);
    void TalaRoda(float valor);
    void AtivarAnimatorRodas();
    void DesativarAnimatorRodas();
    // Puts `corRoda` and its finishes on the selected rims.
    void MudarCorRoda();
    // 1 front-wheel, 2 rear-wheel, 3 all-wheel drive; any other value is stored but changes nothing.
    void MudarTracao(int tracao);

    // ---- paint, skins, glass and mirrors (callers set the fields and store them) ----
    // The paint or the current skin on the body materials; skin 2 shows `skinItem`, skin 1 and no skin hide it.
    void MudarCorCarro();
    // `texturaCarro` on the newer body material and the steering wheel.
    void ColocarTexturaCarro();
    // `corVidro` (alpha included) on the first glass material of each body renderer.
    void MudarCorVidro();
    // Shows or hides the working mirror and gives the mirror material the matching texture.
    void Retrovisor(bool realista);

    // ---- neon and beacon ----
    void NeonCarro(bool ligado);
    void NeonCarroAplicar();
    // Starts or stops the neon's pulse (the per-frame work pulses its intensity while it runs).
    void OscilarNeonCarro();
    // The neon's colour, also while it is off.
    void ChangerColorNeonCarro(eng::Color c);
    // 0: beacon and siren off; 1: beacon on, siren off; 2: beacon and siren on; other modes, or a car
    // without a beacon animator and siren, change nothing.
    void LigarGiroFlex(int modo);

    // ---- body: doors, windows, bonnet, boot, roofs, tarp, wipers ----
    // Each sets a parameter of the body animator; its clips play the door sounds.
    // Door 1 front-left, 2 front-right, 3 rear-left, 4 rear-right: toggles the door and its collider;
    // while the driver's door is open the enter-car button cannot be pressed. Other numbers do nothing.
    void AbrirFecharPortas(int porta);
    // The workshop opens and closes door pairs on the animator alone: door flags and colliders stay.
    void AbrirFecharPortasFrenteOficina(bool aberta);
    void AbrirFecharPortasTrasOficina(bool aberta);
    // The driver's door on the animator, as the character reaches for it and shuts it.
    void AbrirFecharPortaL(bool aberta);
    // Window 1..4 to `posicao`; other numbers do nothing.
    void RegularVidros(int vidro, float posicao);
    void AbrirCapoCarro();
    // Boot opening 0 closed .. 1 open; at 0.02 and above it counts as open, which plays one opening
    // sound and lets the music out, and falling below plays one closing sound and muffles it again.
    void AbrirPortaMala(float abertura);
    // The convertible roof; its collider stands while the roof is closed.
    void AbrirCapota();
    void AbrirTetoSolar();
    // The bed tarp; its collider stands while the tarp is open.
    void AbrirFecharLona();
    void LigarLimpadorVidro();
    // The driver's head hidden for the in-car view, and shown again; nothing without a character animator.
    void EsconderCabeca();
    void MostrarCabeca();
    // The workshop's change effect: "rodas" (wheels) or "som" (sound system); other kinds do nothing.
    void EfeitoMudar(std::string tipo);

    // ---- door trims ----
    void MudarForroPortaFrente(int forro);
    void MudarForroPortaTras(int forro);

    // ---- sound system, LEDs and engine roar ----
    // Shows sound system n (0: none) and stores it, then its LEDs and its four textures (stored again).
    void MudarSomPortaMala(int som);
    // The master volume of the selected engine roar's sound and of its turbo sound.
    void VolumeRonco(float volume);
    // The scene state's tarp button is pressable only with a sound system that fits under the tarp.
    void VerificarLonaSomCarro();
    // Texture n for "CorCaixa", "CorCorneta", "CorTwister" or "AltoFalante", stored; any other kind only
    // re-applies the current textures.
    void MudarTexturaSomCarro(int numero, std::string tipo);
    void LedSomCarro(bool ligado);
    void LedSomCarroAplicar();
    void ChangerColorLedsSom(eng::Color c);
    void LedRGBOnOff();
    void DesativarRGBLedSom();
    void AtivarMeshRenderLedSom();
    void DesativarMeshRenderLedSom();
    // The mixer muffled when the boot muffles the sound system, else clear; nothing without a mixer.
    void AbafarSom();
    void DesabafarSom();
    // Engine roar n with the stored roar volume and turbo; the roar itself is not stored here.
    void MudarRonco(int roncoNum);

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void CheckContent(std::vector<std::string>& problems) const override;

    // The start-up routine: after 0.3 s the car stops taking driving input and the first registered
    // vehicle becomes the single instance.
    eng::Routine RotinaInicio();

private:
    // ---- start-up steps (Init) ----
    void lerSkin(SaveController& s);
    void prepararDirecao();
    void aplicarAjustesRodas(SaveController& s, const GuardaPecas& g);
    void lerEscolhas(SaveController& s, const GuardaPecas& g);
    void prenderForros();
    void aplicarNoModelo(const GuardaPecas& g);

    void AplicarTracao();
    void AplicarCorCarro();
    void AplicarCorVidro();
    void AplicarRetrovisor();
    void AplicarRonco();
    void MostrarForros(eng::GameObject* esquerda, eng::GameObject* direita, int selecionado);
    void AplicarSkinItem();
    // The tarp button follows the sound system on a car with a tarp.
    void conferirLona();

    // The persistence service: the one taken on creation, else the scene's current one.
    SaveController* save();
    // This car's choices in the store, and its warnings about stored numbers.
    GuardaPecas guarda();
    // The controller's wheel colliders, which take the tyre size's radius.
    std::array<eng::WheelCollider*, 4> colisoresRodas() const;

    static eng::Ref<Carro> instance_;
    eng::Ref<SaveController> saveController;
    int intervaloFrames = 2;
    bool portaMalaSomAberto = false;  // the boot was open at its last update: its sounds play once per crossing

    // The template's own defaults, kept at creation because Init overwrites the fields that hold them.
    int tamanhoPneuTemplate_ = 0;
};
