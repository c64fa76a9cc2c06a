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
#include "engine/animation/Animator.h"
#include "engine/animation/Gradient.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class Carro;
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

    // Wheels and tyres (field `rodas`); the wheel layout is the car's: child 0 of each wheel object is its
    // model root with the wheel animator and the rims in number order, then one more child.
    struct Rodas {
        int tamanhoPneu = 0;  // tyre size 0..8; the template's value is the stored default
        int qtdRodas = 2;     // 2 or 4 wheels
        eng::Ref<eng::GameObject> FL, FR, RL, RR;
        eng::Ref<eng::Animator> flAnimator, frAnimator, rlAnimator, rrAnimator;
        int qtdRodasCarretinha = 0;  // highest rim number: child count of FL's model root minus 2
        int rodaSelecionada = 0;
        eng::Color corRoda;
        eng::Vec3 vectorCorRoda{0, 0, 0};
        float corRoda_Glossiness = 0;
        float corRoda_Metallic = 0;
        // All four are coloured: a two-wheel template fills 2 and 3 with renderers of its own.
        std::array<eng::Ref<eng::SkinnedMeshRenderer>, 4> skineedMeshRendererRodas;
        float tamanhoRoda = 1.0f;
        float tamanhoRodaColl = 0.4015893f;
        static void reflect(eng::RecordBuilder<Rodas>& r);
    };

    // The sound system (field `som`): child n of `sons` is system n, child 0 stands for none. In variant
    // n >= 1, child 0 carries the speaker box, child 1 the LED strip and child 1's child 0 the LED light.
    struct Som {
        eng::Ref<eng::GameObject> sons;
        int somSelecionado = 0;
        int qtdSons = 0;
        eng::Ref<eng::SkinnedMeshRenderer> caixaDeSomCarretinha;
        int numTexturaCorCaixa = 0;
        int numTexturaCorCorneta = 0;
        int numTexturaCorTwister = 0;
        int numTexturaAltoFalante = 0;
        eng::Color corLedSom;
        eng::Vec3 vectorCorLed{0, 0, 0};
        bool ledSomCarretinhaInstalado = false;
        bool ledSomCarroLigado = false;
        eng::Ref<eng::MeshRenderer> ledsSomMeshRender;
        eng::Ref<eng::Light> LedSom_PointLight;
        bool rgbLedSom = false;
        eng::Gradient gradientRGBledSom;
        float duracao = 2.0f;  // seconds per half cycle of the RGB cycle
        static void reflect(eng::RecordBuilder<Som>& r);
    };

    // Tyre size n: visual scale and wheel-collider radius (the car's sizes 0..8).
    struct TamanhoRodas {
        float tamPneu_0 = 0.8f, tamCollPneu_0 = 0.3212714f;
        float tamPneu_1 = 0.85f, tamCollPneu_1 = 0.3413509f;
        float tamPneu_2 = 0.9f, tamCollPneu_2 = 0.3614303f;
        float tamPneu_3 = 0.95f, tamCollPneu_3 = 0.3815098f;
        float tamPneu_4 = 1.0f, tamCollPneu_4 = 0.4015893f;
        float tamPneu_5 = 1.05f, tamCollPneu_5 = 0.4216687f;
        float tamPneu_6 = 1.1f, tamCollPneu_6 = 0.441f;
        float tamPneu_7 = 1.15f, tamCollPneu_7 = 0.4614f;
        float tamPneu_8 = 1.2f, tamCollPneu_8 = 0.4819072f;
        static constexpr int kTamanhos = 9;
        // Size n's (scale, radius); n must be 0..8.
        std::pair<float, float> par(int n) const;
        static void reflect(eng::RecordBuilder<TamanhoRodas>& r);
    };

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
    float tpsDistance = 0;  // recorded by the driving camera before it re-frames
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
    static constexpr int kTexturaPadraoCaixa = 5;
    static constexpr int kTexturaPadraoCorneta = 4;
    static constexpr int kTexturaPadraoTwister = 3;
    static constexpr int kTexturaPadraoAltoFalante = 0;

private:
    void AplicarRoda();
    void AplicarTamanhoPneu();
    void AplicarCorRoda();
    void AplicarCorCarretinha();
    void AplicarSomCarretinha();
    void AplicarTexturasSom();

    SaveController* save();
    std::array<eng::Animator*, 4> animatorsRodas() const;
    int conferirVariante(int numero, int maximo, int padrao, const char* oque) const;
    int conferirTextura(int numero, bool altoFalante, int padrao, const char* tipo) const;
    int conferirTamanhoPneu(int tamanho) const;

    static eng::Ref<Carretinha> instance_;
    eng::Ref<SaveController> saveController;
    int intervaloFrames = 2;
    int tamanhoPneuTemplate_ = 0;
};
