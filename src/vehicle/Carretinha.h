#pragma once
// The trailer that the player's car can tow. Each trailer template carries one, next to its rigid body
// and the hitch physics (TruckTrailer). Like the car, it keeps a single instance that is set on creation
// and by SetInstance and never searched for.
//
// It mirrors the car's customisation: rims, tyre size, rim size and width, paint or skin, boot lid and,
// on most models, a sound system with LEDs and textures. Two-wheel trailers touch only FL and FR (the
// rim colour still reaches all four renderer slots); tyre sizes are 0..8.
//
// Car-carrier trailers (`reboque.carretinhaReboque`) have a tilting deck instead of a sound system:
// every operation that would reach a sound system or its LEDs does nothing on them. Lowering the deck
// stops the trailer (and its towing car) and frees a carried car; raising it fixes the car in the deck
// zone to the deck and, 1.5 s later, switches its physics off.
//
// Stored numbers (rim, sound system, texture, tyre size, skin) come from the player's data and are checked
// against the template before use: one out of range is logged and replaced by the template's default.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "vehicle/ConjuntoRodas.h"
#include "vehicle/SistemaSom.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Animator;
class Rigidbody;
class SkinnedMeshRenderer;
class Texture;
class WheelCollider;
}  // namespace eng

class Carro;
class GuardaPecas;
class SaveController;
class TruckTrailer;

class Carretinha : public eng::Component {
    ENG_COMPONENT(Carretinha, eng::Component)

    // General settings and state (field `carretinha`).
    struct CarretinhaConfig {
        bool carretinhaMenu = false;  // the menu's display trailer
        // Floats "malaCarretinha", bool "reboque", triggers "efeitoMudarRoda", "efeitoMudarSom".
        eng::Ref<eng::Animator> animatorCarretinha;
        eng::Ref<eng::SkinnedMeshRenderer> skinnedMeshRendererCarretinha;
        eng::Color corCarretinha;
        eng::Vec3 vectorCorCarretinha{0, 0, 0};
        float corCarretinha_Glossiness = 0;
        float corCarretinha_Metallic = 0;
        float portaMalaFloat = 0;  // last boot-lid value
        bool portaMalaAberto = false;
        bool abrirReboque = false;  // the car-carrier's deck is tilted down
        static void reflect(eng::RecordBuilder<CarretinhaConfig>& r);
    };

    // The car-carrier's deck (field `reboque`).
    struct Reboque {
        bool carretinhaReboque = false;
        eng::Ref<eng::GameObject> hidraulicaReboque;       // the tilting deck a carried car rides on
        eng::Ref<eng::GameObject> collCarroEmCimaReboque;  // deck zone tagged "CarroNoReboque", active while the deck is down
        eng::Ref<eng::Transform> posCarroEmCimaReboque;    // where a carried car is placed
        static void reflect(eng::RecordBuilder<Reboque>& r);
    };

    // Wheels and tyres (field `rodas`): the shared wheel set (ConjuntoRodas.h) on two or four wheels.
    // Scenes and scripts name the rim count `qtdRodasCarretinha`. A two-wheel template fills renderer
    // slots 2 and 3 with renderers of its own, so all four still take the rim colour.
    struct Rodas : ConjuntoRodas {
        int qtdRodas = 2;  // 2 or 4 wheels
        size_t emUso() const override { return qtdRodas == 4 ? 4 : 2; }
        static void reflect(eng::RecordBuilder<Rodas>& r);
    };

    // The sound system (field `som`): the shared sound system (SistemaSom.h); scenes and scripts name
    // its speaker box `caixaDeSomCarretinha` and its fitted-LEDs flag `ledSomCarretinhaInstalado`.
    struct Som : SistemaSom {
        static void reflect(eng::RecordBuilder<Som>& r);
    };

    // Tyre size n: visual scale and wheel-collider radius, 0..8 (the car's first nine sizes).
    using TamanhoRodas = TamanhoRodasN<9>;

    // Skins (field `carretinhaSkin`).
    struct CarretinhaSkin {
        int numSkin = 0;  // 0 = no skin; the trailer's colours are stored once per skin
        std::vector<const eng::Texture*> skinsTextura;  // by skin number
        eng::Ref<eng::GameObject> skinItem;             // shown by skin 2; may be absent
        static void reflect(eng::RecordBuilder<CarretinhaSkin>& r);
    };

    int idCarretinha = 0;  // trailer model number; part of every stored key of this trailer
    eng::Ref<TruckTrailer> truckTrailer;
    eng::Ref<eng::GameObject> colisorEngate;  // the hitch collider
    eng::Ref<eng::Rigidbody> rigidCarretinha;
    eng::Ref<Carro> carroEngatado;  // the car the trailer is hitched to
    // The car standing in the deck zone of a car-carrier trailer: the first car whose collider enters the
    // zone (tagged "CarroNoReboque") registers itself here, and a car leaving the zone empties it.
    eng::Ref<Carro> carroEmCimaReboque;
    bool temPortaMala = false;
    CarretinhaConfig carretinha;
    Reboque reboque;
    Rodas rodas;
    Som som;
    TamanhoRodas tamanhoRodas;
    CarretinhaSkin carretinhaSkin;
    // The driving camera's third-person distance and height, recorded when the camera re-frames this
    // trailer and its car (hitching and unhitching, TruckTrailer).
    float tpsDistance = 0;
    float tpsHeight = 0;

    // The trailer all others address; nullptr until a trailer is created.
    static Carretinha* Instance();
    static void SetInstance(Carretinha* c);

    // Reads every stored choice and puts it on the model; runs on the first frame and after a skin change.
    void Init();

    // ---- wheels and tyres ----
    void MudarRodaCarretinha(int roda);
    // Sizes 0..8; others are stored as given and keep the previous scale and radius.
    void MudarTamanhoRoda(int tamanho);
    void TamanhoAro(float valor);
    void TalaRoda(float valor);
    void AtivarAnimatorRodas();
    void DesativarAnimatorRodas();
    void MudarCorRoda();

    // ---- paint ----
    void MudarCorCarretinha();

    // ---- sound system and LEDs (nothing on a car-carrier) ----
    void MudarSomCarretinha(int somNum);
    void MudarTexturaSomCarretinha(int numero, std::string tipo);
    void LedSomCarretinha(bool ligado);
    void LedSomCarretinhaAplicar();
    void ChangerColorLedsSom(eng::Color c);
    void LedRGBOnOff();
    void DesativarRGBLedSom();
    void AtivarMeshRenderLedSom();
    void DesativarMeshRenderLedSom();

    // ---- boot lid, effects ----
    // The lid counts as open from 0.1.
    void AbrirPortaMala(float valor);
    // "rodas" or "som"; anything else does nothing.
    void EfeitoMudar(std::string tipo);

    // ---- car-carrier deck ----
    // Tilts the deck down or up; the deck zone is active while it is down.
    void UsarReboque();
    // Called by the deck animation once the deck has moved: settles the trailer and the carried car.
    void DescerSubirCarretinha();
    // 1.5 s after the deck was raised: fixes the carried car. Nothing when no car is registered by then
    // or the deck was lowered again.
    void DesativarFisicaCarroNoReboque();

    eng::Vec3 ConvertColorToVector3(eng::Color c) const { return {c.r, c.g, c.b}; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void CheckContent(std::vector<std::string>& problems) const override;

    static constexpr float kLimiarPortaMala = 0.1f;
    static constexpr float kAtrasoFisicaReboque = 1.5f;
    static constexpr float kAtrasoAnimatorRodas = 5.0f;

private:
    // ---- start-up steps (Init) ----
    void lerSkin(SaveController& s, const GuardaPecas& g);
    void lerEscolhas(SaveController& s, const GuardaPecas& g);
    void aplicarNoModelo(SaveController* s, const GuardaPecas& g);

    void AplicarCorCarretinha();

    SaveController* save();
    // This trailer's choices in the store, and its warnings about stored numbers.
    GuardaPecas guarda();
    // The hitch physics' wheel colliders of the wheels in use, which take the tyre size's radius.
    std::array<eng::WheelCollider*, 4> colisoresRodas() const;

    static eng::Ref<Carretinha> instance_;
    eng::Ref<SaveController> saveController;
    int intervaloFrames = 2;
    int tamanhoPneuTemplate_ = 0;
};
