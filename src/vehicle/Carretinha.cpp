#include "vehicle/Carretinha.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/SaveController.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/Carro.h"
#include "vehicle/PecasVeiculo.h"
#include "vehicle/TexturasSom.h"
#include "vehicle/TruckTrailer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

ENG_REGISTER_COMPONENT(Carretinha, "Carretinha")

eng::Ref<Carretinha> Carretinha::instance_;

namespace {

constexpr int32_t kAro = eng::animatorParamId("aro");
constexpr int32_t kTala = eng::animatorParamId("tala");
constexpr int32_t kMalaCarretinha = eng::animatorParamId("malaCarretinha");
constexpr int32_t kReboque = eng::animatorParamId("reboque");
constexpr int32_t kEfeitoMudarRoda = eng::animatorParamId("efeitoMudarRoda");
constexpr int32_t kEfeitoMudarSom = eng::animatorParamId("efeitoMudarSom");

constexpr const char* kCorCarretinha = "CorCarretinha (Instance)";

}  // namespace

// ---- reflection ----

void Carretinha::CarretinhaConfig::reflect(eng::RecordBuilder<CarretinhaConfig>& r) {
    r.field("carretinhaMenu", &CarretinhaConfig::carretinhaMenu)
        .field("animatorCarretinha", &CarretinhaConfig::animatorCarretinha)
        .field("skinnedMeshRendererCarretinha", &CarretinhaConfig::skinnedMeshRendererCarretinha)
        .field("corCarretinha", &CarretinhaConfig::corCarretinha)
        .field("vectorCorCarretinha", &CarretinhaConfig::vectorCorCarretinha)
        .field("corCarretinha_Glossiness", &CarretinhaConfig::corCarretinha_Glossiness)
        .field("corCarretinha_Metallic", &CarretinhaConfig::corCarretinha_Metallic)
        .field("portaMalaFloat", &CarretinhaConfig::portaMalaFloat)
        .field("portaMalaAberto", &CarretinhaConfig::portaMalaAberto)
        .field("abrirReboque", &CarretinhaConfig::abrirReboque);
}

void Carretinha::Reboque::reflect(eng::RecordBuilder<Reboque>& r) {
    r.field("carretinhaReboque", &Reboque::carretinhaReboque)
        .field("hidraulicaReboque", &Reboque::hidraulicaReboque)
        .field("collCarroEmCimaReboque", &Reboque::collCarroEmCimaReboque)
        .field("posCarroEmCimaReboque", &Reboque::posCarroEmCimaReboque);
}

void Carretinha::Rodas::reflect(eng::RecordBuilder<Rodas>& r) {
    r.field("tamanhoPneu", &Rodas::tamanhoPneu)
        .field("qtdRodas", &Rodas::qtdRodas)
        .field("FL", &Rodas::FL)
        .field("FR", &Rodas::FR)
        .field("RL", &Rodas::RL)
        .field("RR", &Rodas::RR)
        .field("flAnimator", &Rodas::flAnimator)
        .field("frAnimator", &Rodas::frAnimator)
        .field("rlAnimator", &Rodas::rlAnimator)
        .field("rrAnimator", &Rodas::rrAnimator)
        .field("qtdRodasCarretinha", &Rodas::qtdRodasCarretinha)
        .field("rodaSelecionada", &Rodas::rodaSelecionada)
        .field("corRoda", &Rodas::corRoda)
        .field("vectorCorRoda", &Rodas::vectorCorRoda)
        .field("corRoda_Glossiness", &Rodas::corRoda_Glossiness)
        .field("corRoda_Metallic", &Rodas::corRoda_Metallic)
        .field("skineedMeshRendererRodas", &Rodas::skineedMeshRendererRodas)
        .field("tamanhoRoda", &Rodas::tamanhoRoda)
        .field("tamanhoRodaColl", &Rodas::tamanhoRodaColl);
}

void Carretinha::Som::reflect(eng::RecordBuilder<Som>& r) {
    r.field("sons", &Som::sons)
        .field("somSelecionado", &Som::somSelecionado)
        .field("qtdSons", &Som::qtdSons)
        .field("caixaDeSomCarretinha", &Som::caixaDeSomCarretinha)
        .field("numTexturaCorCaixa", &Som::numTexturaCorCaixa)
        .field("numTexturaCorCorneta", &Som::numTexturaCorCorneta)
        .field("numTexturaCorTwister", &Som::numTexturaCorTwister)
        .field("numTexturaAltoFalante", &Som::numTexturaAltoFalante)
        .field("corLedSom", &Som::corLedSom)
        .field("vectorCorLed", &Som::vectorCorLed)
        .field("ledSomCarretinhaInstalado", &Som::ledSomCarretinhaInstalado)
        .field("ledSomCarroLigado", &Som::ledSomCarroLigado)
        .field("ledsSomMeshRender", &Som::ledsSomMeshRender)
        .field("LedSom_PointLight", &Som::LedSom_PointLight)
        .field("rgbLedSom", &Som::rgbLedSom)
        .field("gradientRGBledSom", &Som::gradientRGBledSom)
        .field("duracao", &Som::duracao);
}

std::pair<float, float> Carretinha::TamanhoRodas::par(int n) const {
    switch (n) {
        case 0: return {tamPneu_0, tamCollPneu_0};
        case 1: return {tamPneu_1, tamCollPneu_1};
        case 2: return {tamPneu_2, tamCollPneu_2};
        case 3: return {tamPneu_3, tamCollPneu_3};
        case 4: return {tamPneu_4, tamCollPneu_4};
        case 5: return {tamPneu_5, tamCollPneu_5};
        case 6: return {tamPneu_6, tamCollPneu_6};
        case 7: return {tamPneu_7, tamCollPneu_7};
        default: return {tamPneu_8, tamCollPneu_8};
    }
}

void Carretinha::TamanhoRodas::reflect(eng::RecordBuilder<TamanhoRodas>& r) {
    r.field("tamPneu_0", &TamanhoRodas::tamPneu_0).field("tamCollPneu_0", &TamanhoRodas::tamCollPneu_0)
        .field("tamPneu_1", &TamanhoRodas::tamPneu_1).field("tamCollPneu_1", &TamanhoRodas::tamCollPneu_1)
        .field("tamPneu_2", &TamanhoRodas::tamPneu_2).field("tamCollPneu_2", &TamanhoRodas::tamCollPneu_2)
        .field("tamPneu_3", &TamanhoRodas::tamPneu_3).field("tamCollPneu_3", &TamanhoRodas::tamCollPneu_3)
        .field("tamPneu_4", &TamanhoRodas::tamPneu_4).field("tamCollPneu_4", &TamanhoRodas::tamCollPneu_4)
        .field("tamPneu_5", &TamanhoRodas::tamPneu_5).field("tamCollPneu_5", &TamanhoRodas::tamCollPneu_5)
        .field("tamPneu_6", &TamanhoRodas::tamPneu_6).field("tamCollPneu_6", &TamanhoRodas::tamCollPneu_6)
        .field("tamPneu_7", &TamanhoRodas::tamPneu_7).field("tamCollPneu_7", &TamanhoRodas::tamCollPneu_7)
        .field("tamPneu_8", &TamanhoRodas::tamPneu_8).field("tamCollPneu_8", &TamanhoRodas::tamCollPneu_8);
}

void Carretinha::CarretinhaSkin::reflect(eng::RecordBuilder<CarretinhaSkin>& r) {
    r.field("numSkin", &CarretinhaSkin::numSkin)
        .field("skinsTextura", &CarretinhaSkin::skinsTextura)
        .field("skinItem", &CarretinhaSkin::skinItem);
}

void Carretinha::reflect(eng::ComponentBuilder<Carretinha>& r) {
    r.field("idCarretinha", &Carretinha::idCarretinha)
        .field("truckTrailer", &Carretinha::truckTrailer)
        .field("colisorEngate", &Carretinha::colisorEngate)
        .field("rigidCarretinha", &Carretinha::rigidCarretinha)
        .field("carroEngatado", &Carretinha::carroEngatado)
        .field("carroEmCimaReboque", &Carretinha::carroEmCimaReboque)
        .field("temPortaMala", &Carretinha::temPortaMala)
        .field("carretinha", &Carretinha::carretinha)
        .field("reboque", &Carretinha::reboque)
        .field("rodas", &Carretinha::rodas)
        .field("som", &Carretinha::som)
        .field("tamanhoRodas", &Carretinha::tamanhoRodas)
        .field("carretinhaSkin", &Carretinha::carretinhaSkin)
        .field("tpsDistance", &Carretinha::tpsDistance)
        .field("tpsHeight", &Carretinha::tpsHeight);
    r.method("Init", &Carretinha::Init)
        .method("MudarRodaCarretinha", &Carretinha::MudarRodaCarretinha)
        .method("MudarTamanhoRoda", &Carretinha::MudarTamanhoRoda)
        .method("TamanhoAro", &Carretinha::TamanhoAro)
        .method("TalaRoda", &Carretinha::TalaRoda)
        .method("AtivarAnimatorRodas", &Carretinha::AtivarAnimatorRodas)
        .method("DesativarAnimatorRodas", &Carretinha::DesativarAnimatorRodas)
        .method("MudarCorRoda", &Carretinha::MudarCorRoda)
        .method("MudarCorCarretinha", &Carretinha::MudarCorCarretinha)
        .method("MudarSomCarretinha", &Carretinha::MudarSomCarretinha)
        .method("MudarTexturaSomCarretinha", &Carretinha::MudarTexturaSomCarretinha)
        .method("LedSomCarretinha", &Carretinha::LedSomCarretinha)
        .method("LedSomCarretinhaAplicar", &Carretinha::LedSomCarretinhaAplicar)
        .method("ChangerColorLedsSom", &Carretinha::ChangerColorLedsSom)
        .method("LedRGBOnOff", &Carretinha::LedRGBOnOff)
        .method("DesativarRGBLedSom", &Carretinha::DesativarRGBLedSom)
        .method("AtivarMeshRenderLedSom", &Carretinha::AtivarMeshRenderLedSom)
        .method("DesativarMeshRenderLedSom", &Carretinha::DesativarMeshRenderLedSom)
        .method("AbrirPortaMala", &Carretinha::AbrirPortaMala)
        .method("EfeitoMudar", &Carretinha::EfeitoMudar)
        .method("UsarReboque", &Carretinha::UsarReboque)
        .method("DescerSubirCarretinha", &Carretinha::DescerSubirCarretinha)
        .method("DesativarFisicaCarroNoReboque", &Carretinha::DesativarFisicaCarroNoReboque);
}

// ---- single instance, store, checks ----

Carretinha* Carretinha::Instance() { return instance_.get(); }

void Carretinha::SetInstance(Carretinha* c) { instance_ = c; }

SaveController* Carretinha::save() {
    if (!saveController) saveController = SaveController::Instance();
    return saveController.get();
}

int Carretinha::conferirVariante(int numero, int maximo, int padrao, const char* oque) const {
    return conferirNumeroVariante(VeiculoNoAviso{"Carretinha", "trailer", gameObject().name(), idCarretinha},
                  numero, maximo, padrao, oque);
}

int Carretinha::conferirTextura(int numero, bool altoFalante, int padrao, const char* tipo) const {
    return conferirNumeroTextura(VeiculoNoAviso{"Carretinha", "trailer", gameObject().name(), idCarretinha},
                  numero, altoFalante, padrao, tipo);
}

int Carretinha::conferirTamanhoPneu(int tamanho) const {
    return conferirNumeroTamanhoPneu(VeiculoNoAviso{"Carretinha", "trailer", gameObject().name(), idCarretinha},
                  tamanho, TamanhoRodas::kTamanhos, tamanhoPneuTemplate_);
}

std::array<eng::Animator*, 4> Carretinha::animatorsRodas() const {
    if (rodas.qtdRodas == 4) return {rodas.flAnimator.get(), rodas.frAnimator.get(), rodas.rlAnimator.get(), rodas.rrAnimator.get()};
    return {rodas.flAnimator.get(), rodas.frAnimator.get(), nullptr, nullptr};
}

// ---- lifecycle ----

void Carretinha::Awake() {
    tamanhoPneuTemplate_ = rodas.tamanhoPneu;
    SetInstance(this);
    saveController = SaveController::Instance();
}

void Carretinha::Start() { Init(); }

void Carretinha::Init() {
    SaveController* s = save();
    const int id = idCarretinha;

    // 1. Skin, checked against the template's skin textures.
    if (s) {
        const int skin = s->GetSkinCarretinha(id);
        const int maximo = static_cast<int>(carretinhaSkin.skinsTextura.size()) - 1;
        carretinhaSkin.numSkin = skin == 0 ? 0 : conferirVariante(skin, std::max(maximo, 0), 0, "stored skin");
    }

    // 2, 3, 4.
    truckTrailer = GetComponent<TruckTrailer>();
    rigidCarretinha = GetComponent<eng::Rigidbody>();
    rodas.flAnimator = animatorDe(rodas.FL);
    rodas.frAnimator = animatorDe(rodas.FR);
    if (rodas.qtdRodas == 4) {
        rodas.rlAnimator = animatorDe(rodas.RL);
        rodas.rrAnimator = animatorDe(rodas.RR);
    }
    rodas.qtdRodasCarretinha = qtdFilhos(raizRoda(rodas.FL)) - 2;

    if (s) {
        const auto& p = s->pecaCarretinha;
        const auto& c = s->coresPecaCarretinha;
        const auto& t = s->coresSom;
        // 5.
        rodas.tamanhoPneu = conferirTamanhoPneu(s->GetPecaCarretinha(id, p.tamanhoRoda));
        // 6.
        carretinha.corCarretinha = s->GetCorCarretinha(id, c.carretinha);
        carretinha.vectorCorCarretinha = ConvertColorToVector3(carretinha.corCarretinha);
        carretinha.corCarretinha_Glossiness = s->GetSmoothnesCarretinha(id, c.carretinha);
        carretinha.corCarretinha_Metallic = s->GetMetalicCarretinha(id, c.carretinha);
        // 7.
        rodas.corRoda = s->GetCorCarretinha(id, c.roda);
        rodas.vectorCorRoda = ConvertColorToVector3(rodas.corRoda);
        rodas.corRoda_Glossiness = s->GetSmoothnesCarretinha(id, c.roda);
        rodas.corRoda_Metallic = s->GetMetalicCarretinha(id, c.roda);
        // 8.
        rodas.rodaSelecionada = conferirVariante(s->GetPecaCarretinha(id, p.roda), rodas.qtdRodasCarretinha, 0, "stored rim");
        // 9.
        som.qtdSons = qtdFilhos(som.sons.get()) - 1;
        som.somSelecionado = reboque.carretinhaReboque
                                 ? 0
                                 : conferirVariante(s->GetPecaCarretinha(id, p.som), som.qtdSons, 0, "stored sound system");
        // 10.
        som.numTexturaCorCaixa = conferirTextura(s->GetTexturaSomCarretinha(id, t.corCaixa), false, kTexturaPadraoCaixa, "stored box");
        som.numTexturaCorCorneta =
            conferirTextura(s->GetTexturaSomCarretinha(id, t.corCorneta), false, kTexturaPadraoCorneta, "stored horn");
        som.numTexturaCorTwister =
            conferirTextura(s->GetTexturaSomCarretinha(id, t.corTwister), false, kTexturaPadraoTwister, "stored tweeter");
        som.numTexturaAltoFalante =
            conferirTextura(s->GetTexturaSomCarretinha(id, t.AltoFalante), true, kTexturaPadraoAltoFalante, "stored speaker");
        // 11.
        som.ledSomCarretinhaInstalado = s->GetPecaCarretinhaBoll(id, p.ledSom);
        som.corLedSom = s->GetCorCarretinha(id, c.ledSom);
        som.vectorCorLed = ConvertColorToVector3(som.corLedSom);
    }

    // 12.
    MudarTamanhoRoda(rodas.tamanhoPneu);
    MudarRodaCarretinha(rodas.rodaSelecionada);
    AplicarCorCarretinha();
    AplicarCorRoda();

    // 13.
    if (s) {
        TamanhoAro(s->GetPecaCarretinhaFloat(id, s->pecaCarretinha.tamanhoAro));
        TalaRoda(s->GetPecaCarretinhaFloat(id, s->pecaCarretinha.talaRoda));
    }

    // 14. A car-carrier never shows a sound system.
    if (!reboque.carretinhaReboque) MudarSomCarretinha(som.somSelecionado);

    // 15. Always, in the menu and the workshop too.
    Invoke("DesativarAnimatorRodas", kAtrasoAnimatorRodas);
}

void Carretinha::Update() {
    if (intervaloFrames <= 0 || eng::Time::frameCount() % intervaloFrames != 0) return;
    if (!som.rgbLedSom) return;
    cicloLedSom(som.gradientRGBledSom, som.duracao, som.corLedSom, som.ledsSomMeshRender.get(), som.LedSom_PointLight.get());
}

// ---- wheels and tyres ----

void Carretinha::MudarRodaCarretinha(int roda) {
    rodas.qtdRodasCarretinha = qtdFilhos(raizRoda(rodas.FL)) - 2;
    roda = conferirVariante(roda, rodas.qtdRodasCarretinha, 0, "rim");
    if (auto* s = save()) s->SetPecaCarretinha(idCarretinha, s->pecaCarretinha.roda, roda);
    rodas.rodaSelecionada = roda;
    AplicarRoda();
}

void Carretinha::AplicarRoda() {
    aplicarAros({&rodas.FL, &rodas.FR, &rodas.RL, &rodas.RR}, rodas.qtdRodas == 4 ? 4 : 2, rodas.qtdRodasCarretinha,
                rodas.rodaSelecionada, rodas.skineedMeshRendererRodas);
}

void Carretinha::MudarTamanhoRoda(int tamanho) {
    rodas.tamanhoPneu = tamanho;
    if (auto* s = save()) s->SetPecaCarretinha(idCarretinha, s->pecaCarretinha.tamanhoRoda, tamanho);
    AplicarTamanhoPneu();
}

void Carretinha::AplicarTamanhoPneu() {
    lerTamanhoPneu(tamanhoRodas, rodas.tamanhoPneu, rodas.tamanhoRoda, rodas.tamanhoRodaColl);
    const size_t quantas = rodas.qtdRodas == 4 ? 4 : 2;
    escalarRodas({&rodas.FL, &rodas.FR, &rodas.RL, &rodas.RR}, quantas, rodas.tamanhoRoda);
    if (auto* tt = truckTrailer.get())
        for (size_t k = 0; k < quantas && k < tt->trailerWheels.size(); ++k)
            if (auto* w = tt->trailerWheels[k].wheelCollider.get()) w->setRadius(rodas.tamanhoRodaColl);
}

void Carretinha::TamanhoAro(float valor) { definirFloatRodas(animatorsRodas(), kAro, valor); }

void Carretinha::TalaRoda(float valor) { definirFloatRodas(animatorsRodas(), kTala, valor); }

void Carretinha::AtivarAnimatorRodas() { ativarAnimatorsRodas(animatorsRodas(), true); }

void Carretinha::DesativarAnimatorRodas() { ativarAnimatorsRodas(animatorsRodas(), false); }

void Carretinha::MudarCorRoda() { AplicarCorRoda(); }

void Carretinha::AplicarCorRoda() {
    // All four slots: a two-wheel template fills 2 and 3 with renderers of its own.
    pintarAros(rodas.skineedMeshRendererRodas, rodas.corRoda, rodas.corRoda_Glossiness, rodas.corRoda_Metallic);
    rodas.vectorCorRoda = ConvertColorToVector3(rodas.corRoda);
}

// ---- paint ----

void Carretinha::MudarCorCarretinha() { AplicarCorCarretinha(); }

void Carretinha::AplicarCorCarretinha() {
    auto* r = carretinha.skinnedMeshRendererCarretinha.get();
    eng::Material* m = r ? r->findMaterial(kCorCarretinha) : nullptr;
    if (m) {
        const int skin = carretinhaSkin.numSkin;
        if (skin != 0) {
            const eng::Texture* textura = skin > 0 && static_cast<size_t>(skin) < carretinhaSkin.skinsTextura.size()
                                              ? carretinhaSkin.skinsTextura[static_cast<size_t>(skin)]
                                              : nullptr;
            m->setColor(eng::Color::white());
            m->SetTexture("_MainTex", textura);
            if (skin == 2) ativar(carretinhaSkin.skinItem.get(), true);
            else if (skin == 1) ativar(carretinhaSkin.skinItem.get(), false);
        } else {
            m->SetTexture("_MainTex", nullptr);
            m->setColor(carretinha.corCarretinha);
            ativar(carretinhaSkin.skinItem.get(), false);
        }
        m->SetFloat("_Glossiness", carretinha.corCarretinha_Glossiness);
        m->SetFloat("_Metallic", carretinha.corCarretinha_Metallic);
    }
    carretinha.vectorCorCarretinha = ConvertColorToVector3(carretinha.corCarretinha);
}

// ---- sound system and LEDs ----

void Carretinha::MudarSomCarretinha(int somNum) {
    if (reboque.carretinhaReboque) return;
    som.qtdSons = qtdFilhos(som.sons.get()) - 1;
    somNum = conferirVariante(somNum, som.qtdSons, 0, "sound system");
    som.somSelecionado = somNum;
    if (auto* s = save()) s->SetPecaCarretinha(idCarretinha, s->pecaCarretinha.som, somNum);
    AplicarSomCarretinha();
}

void Carretinha::AplicarSomCarretinha() {
    aplicarVarianteSom(som.sons.get(), som.qtdSons, som.somSelecionado, som.corLedSom,
                       {som.caixaDeSomCarretinha, som.ledsSomMeshRender, som.LedSom_PointLight});
    instalarLedSom(som.ledsSomMeshRender.get(), som.LedSom_PointLight.get(), som.ledSomCarretinhaInstalado, som.corLedSom,
                   som.ledSomCarroLigado, [this] { LedSomCarretinhaAplicar(); });

    MudarTexturaSomCarretinha(som.numTexturaCorCaixa, "CorCaixa");
    MudarTexturaSomCarretinha(som.numTexturaCorCorneta, "CorCorneta");
    MudarTexturaSomCarretinha(som.numTexturaCorTwister, "CorTwister");
    MudarTexturaSomCarretinha(som.numTexturaAltoFalante, "AltoFalante");
}

void Carretinha::MudarTexturaSomCarretinha(int numero, std::string tipo) {
    if (reboque.carretinhaReboque) return;
    SaveController* s = save();
    const SaveController::CoresSom slots = s ? s->coresSom : SaveController::CoresSom{};
    const ParteTexturaSom p =
        parteTexturaSom(tipo, {&som.numTexturaCorCaixa, &som.numTexturaCorCorneta, &som.numTexturaCorTwister, &som.numTexturaAltoFalante});
    if (p.campo) {
        const int slot[] = {slots.corCaixa, slots.corCorneta, slots.corTwister, slots.AltoFalante};
        const int padrao[] = {kTexturaPadraoCaixa, kTexturaPadraoCorneta, kTexturaPadraoTwister, kTexturaPadraoAltoFalante};
        *p.campo = conferirTextura(numero, p.altoFalante(), padrao[p.parte], tipo.c_str());
        if (s) s->SetTexturaSomCarretinha(idCarretinha, slot[p.parte], *p.campo);
    }
    AplicarTexturasSom();
}

void Carretinha::AplicarTexturasSom() {
    aplicarTexturasCaixa(som.caixaDeSomCarretinha.get(), som.numTexturaCorCaixa, som.numTexturaCorCorneta,
                         som.numTexturaCorTwister, som.numTexturaAltoFalante);
}

void Carretinha::LedSomCarretinha(bool ligado) {
    if (reboque.carretinhaReboque) return;
    som.ledSomCarroLigado = ligado;
    LedSomCarretinhaAplicar();
}

void Carretinha::LedSomCarretinhaAplicar() {
    if (reboque.carretinhaReboque) return;
    aplicarLedSom(som.ledsSomMeshRender.get(), som.LedSom_PointLight.get(), som.ledSomCarroLigado, som.corLedSom, som.rgbLedSom);
}

void Carretinha::ChangerColorLedsSom(eng::Color c) {
    if (reboque.carretinhaReboque) return;
    som.corLedSom = c;
    som.vectorCorLed = ConvertColorToVector3(c);
}

void Carretinha::LedRGBOnOff() {
    if (reboque.carretinhaReboque) return;
    som.rgbLedSom = !som.rgbLedSom;
    if (!som.rgbLedSom) DesativarRGBLedSom();
}

void Carretinha::DesativarRGBLedSom() {
    if (reboque.carretinhaReboque) return;
    if (auto* s = save()) som.corLedSom = s->GetCorCarretinha(idCarretinha, s->coresPecaCarretinha.ledSom);
}

void Carretinha::AtivarMeshRenderLedSom() {
    if (reboque.carretinhaReboque) return;
    if (auto* r = som.ledsSomMeshRender.get()) r->setEnabled(true);
}

void Carretinha::DesativarMeshRenderLedSom() {
    if (reboque.carretinhaReboque) return;
    if (auto* r = som.ledsSomMeshRender.get()) r->setEnabled(false);
}

// ---- boot lid, effects ----

void Carretinha::AbrirPortaMala(float valor) {
    if (auto* a = carretinha.animatorCarretinha.get()) a->SetFloat(kMalaCarretinha, valor);
    carretinha.portaMalaFloat = valor;
    carretinha.portaMalaAberto = valor >= kLimiarPortaMala;
}

void Carretinha::EfeitoMudar(std::string tipo) {
    auto* a = carretinha.animatorCarretinha.get();
    if (!a) return;
    if (tipo == "rodas") a->SetTrigger(kEfeitoMudarRoda);
    else if (tipo == "som") a->SetTrigger(kEfeitoMudarSom);
}

// ---- car-carrier deck ----

void Carretinha::UsarReboque() {
    carretinha.abrirReboque = !carretinha.abrirReboque;
    if (auto* a = carretinha.animatorCarretinha.get()) a->SetBool(kReboque, carretinha.abrirReboque);
    ativar(reboque.collCarroEmCimaReboque.get(), carretinha.abrirReboque);
}

void Carretinha::DescerSubirCarretinha() {
    TruckTrailer* tt = truckTrailer.get();
    const bool engatada = tt && tt->attached;
    Carro* rebocador = carroEngatado.get();
    eng::Rigidbody* rigidRebocador = rebocador ? rebocador->GetComponent<eng::Rigidbody>() : nullptr;

    if (carretinha.abrirReboque) {
        // Deck down: the carried car gets its physics back and drives off; the trailer and its towing car
        // stand still while the ramp is down.
        if (Carro* carro = carroEmCimaReboque.get()) {
            carro->emCimaReboque = false;
            if (auto* rb = carro->GetComponent<eng::Rigidbody>()) {
                rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
                rb->setIsKinematic(false);
                rb->setMass(carro->carro.massRigid);
            }
            carro->transform().SetParent(nullptr);
            if (auto* cc = carro->GetComponent<pkg::CarController>()) cc->setEnabled(true);
        }
        if (engatada) {
            if (rigidRebocador) rigidRebocador->setIsKinematic(true);
        } else {
            ativar(colisorEngate.get(), false);
        }
        if (auto* rb = rigidCarretinha.get()) rb->setIsKinematic(true);
        if (tt) tt->setEnabled(false);
    } else {
        // Deck up: the car in the zone rides on the deck; its physics goes off a little later.
        if (Carro* carro = carroEmCimaReboque.get()) {
            if (auto* deck = reboque.hidraulicaReboque.get()) carro->transform().SetParent(&deck->transform());
            if (auto* pos = reboque.posCarroEmCimaReboque.get())
                carro->transform().setPositionAndRotation(pos->position(), pos->rotation());
            // Placed on its mark at rest: a car that kept the speed it had rolling on the moving ramp
            // would roll off the deck's end before its physics goes off.
            if (auto* rb = carro->GetComponent<eng::Rigidbody>()) {
                rb->setVelocity(eng::Vec3(0));
                rb->setAngularVelocity(eng::Vec3(0));
            }
            Invoke("DesativarFisicaCarroNoReboque", kAtrasoFisicaReboque);
        }
        if (engatada) {
            if (rigidRebocador) rigidRebocador->setIsKinematic(false);
        } else {
            ativar(colisorEngate.get(), true);
        }
        if (auto* rb = rigidCarretinha.get()) rb->setIsKinematic(false);
        if (tt) tt->setEnabled(true);
    }
}

void Carretinha::DesativarFisicaCarroNoReboque() {
    // The car may have left the zone, or the deck gone down again, in the 1.5 s since it was raised.
    Carro* carro = carroEmCimaReboque.get();
    if (!carro || carretinha.abrirReboque) return;
    if (auto* cc = carro->GetComponent<pkg::CarController>()) {
        cc->canControl = false;
        cc->setEnabled(false);
    }
    carro->emCimaReboque = true;
    if (auto* rb = carro->GetComponent<eng::Rigidbody>()) {
        rb->setInterpolation(eng::RigidbodyInterpolation::None);
        rb->setIsKinematic(true);
        rb->setMass(0.01f);
    }
}

// ---- content checks ----

void Carretinha::CheckContent(std::vector<std::string>& problems) const {
    auto problema = [&](std::string p) { problems.push_back(std::move(p)); };
    const eng::GameObject& self = gameObject();
    if (!self.GetComponent<eng::Rigidbody>()) problema("the trailer's object has no Rigidbody");
    if (!self.GetComponent<TruckTrailer>()) problema("the trailer's object has no TruckTrailer");
    if (!colisorEngate) problema("colisorEngate is empty");
    if (rodas.qtdRodas != 2 && rodas.qtdRodas != 4) problema("rodas.qtdRodas must be 2 or 4");

    const std::pair<const char*, const eng::Ref<eng::GameObject>*> rodasT[] = {
        {"FL", &rodas.FL}, {"FR", &rodas.FR}, {"RL", &rodas.RL}, {"RR", &rodas.RR}};
    const size_t quantas = rodas.qtdRodas == 4 ? 4 : 2;
    int qtdAros = -1;
    for (size_t k = 0; k < quantas; ++k) {
        const auto& [nome, roda] = rodasT[k];
        if (!*roda) {
            problema(std::string("rodas.") + nome + " is empty");
            continue;
        }
        eng::GameObject* raiz = raizRoda(*roda);
        if (!raiz) {
            problema(std::string("rodas.") + nome + " has no wheel model root (child 0)");
            continue;
        }
        if (!raiz->GetComponent<eng::Animator>()) problema(std::string("rodas.") + nome + " wheel model root has no Animator");
        const int n = qtdFilhos(raiz) - 2;
        if (n < 0) {
            problema(std::string("rodas.") + nome + " needs at least one rim and the extra child under its model root");
            continue;
        }
        if (qtdAros < 0) qtdAros = n;
        else if (n != qtdAros)
            problema(std::string("rodas.") + nome + " has " + std::to_string(n + 1) + " rims; FL has " + std::to_string(qtdAros + 1));
        for (int i = 0; i <= n; ++i)
            if (!rendererDe<eng::SkinnedMeshRenderer>(filho(raiz, i)))
                problema(std::string("rodas.") + nome + " rim " + std::to_string(i) + " has no SkinnedMeshRenderer");
    }
    if (rodas.qtdRodas == 2)
        for (size_t k = 2; k < 4; ++k)
            if (!rodas.skineedMeshRendererRodas[k])
                problema("rodas.skineedMeshRendererRodas." + std::to_string(k) + " is empty (a two-wheel trailer fills it itself)");
    if (rodas.tamanhoPneu < 0 || rodas.tamanhoPneu >= TamanhoRodas::kTamanhos)
        problema("rodas.tamanhoPneu " + std::to_string(rodas.tamanhoPneu) + " is outside the tyre sizes 0..8");
    for (int n = 0; n < TamanhoRodas::kTamanhos; ++n)
        if (!(tamanhoRodas.par(n).first > 0) || !(tamanhoRodas.par(n).second > 0))
            problema("tamanhoRodas: tyre size " + std::to_string(n) + " needs a positive scale and radius");
    if (auto* tt = self.GetComponent<TruckTrailer>(); tt && tt->trailerWheels.size() < quantas)
        problema("TruckTrailer.trailerWheels has " + std::to_string(tt->trailerWheels.size()) + " wheels; rodas.qtdRodas is " +
                 std::to_string(rodas.qtdRodas));

    auto* corpo = carretinha.skinnedMeshRendererCarretinha.get();
    if (!corpo) problema("carretinha.skinnedMeshRendererCarretinha is empty");
    if (!carretinha.animatorCarretinha) problema("carretinha.animatorCarretinha is empty");
    if (carretinhaSkin.skinsTextura.size() > 2 && !carretinhaSkin.skinItem) problema("carretinhaSkin: skin 2 needs carretinhaSkin.skinItem");

    if (reboque.carretinhaReboque) {
        if (!reboque.hidraulicaReboque) problema("reboque.hidraulicaReboque is empty");
        if (!reboque.posCarroEmCimaReboque) problema("reboque.posCarroEmCimaReboque is empty");
        const eng::GameObject* zona = reboque.collCarroEmCimaReboque.get();
        if (!zona) problema("reboque.collCarroEmCimaReboque is empty");
        else {
            if (!zona->CompareTag("CarroNoReboque")) problema("reboque.collCarroEmCimaReboque is not tagged \"CarroNoReboque\"");
            auto* col = zona->GetComponent<eng::Collider>();
            if (!col || !col->isTrigger()) problema("reboque.collCarroEmCimaReboque has no trigger collider");
        }
    } else {
        const eng::GameObject* sons = som.sons.get();
        if (!sons) problema("som.sons is empty");
        else if (qtdFilhos(sons) < 2) problema("som.sons needs the \"none\" child 0 and at least sound system 1");
        for (int i = 1; i < qtdFilhos(sons); ++i) {
            const std::string v = "som.sons variant " + std::to_string(i);
            eng::GameObject* var = filho(sons, i);
            eng::GameObject* fita = filho(var, 1);
            if (!rendererDe<eng::SkinnedMeshRenderer>(filho(var, 0))) problema(v + ": child 0 has no speaker box SkinnedMeshRenderer");
            if (!fita || !fita->GetComponent<eng::MeshRenderer>()) problema(v + ": child 1 has no LED strip MeshRenderer");
            eng::GameObject* luz = filho(fita, 0);
            if (!luz || !luz->GetComponent<eng::Light>()) problema(v + ": child 1 has no LED Light as its child 0");
        }
        if (!(som.duracao > 0)) problema("som.duracao must be above 0");
    }
}
