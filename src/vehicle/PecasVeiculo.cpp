#include "vehicle/PecasVeiculo.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "vehicle/TexturasSom.h"

#include <cmath>

eng::GameObject* filho(const eng::GameObject* pai, int i) {
    if (!pai) return nullptr;
    eng::Transform* t = pai->transform().GetChild(i);
    return t ? &t->gameObject() : nullptr;
}

int qtdFilhos(const eng::GameObject* pai) { return pai ? pai->transform().childCount() : 0; }

void ativar(eng::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

eng::GameObject* raizRoda(const eng::Ref<eng::GameObject>& roda) { return filho(roda.get(), 0); }

eng::Animator* animatorDe(const eng::Ref<eng::GameObject>& roda) {
    eng::GameObject* raiz = raizRoda(roda);
    return raiz ? raiz->GetComponent<eng::Animator>() : nullptr;
}

double triangulo(double x) {
    double f = std::fmod(x, 2.0);
    if (f < 0) f += 2.0;
    return 1.0 - std::abs(f - 1.0);
}

void pintarPrimeiro(eng::Renderer* r, const eng::Color& c) {
    if (!r) return;
    if (auto* m = r->material()) m->setColor(c);
}

int conferirNumeroVariante(const VeiculoNoAviso& quem, int numero, int maximo, int padrao, const char* oque) {
    if (numero >= 0 && numero <= maximo) return numero;
    if (maximo < 0) return 0;  // the template has no variants at all; CheckContent reports it
    const int usado = padrao >= 0 && padrao <= maximo ? padrao : 0;
    eng::log::warn("{} \"{}\" ({} {}): {} {} is outside 0..{}; using {}", quem.classe, quem.nome, quem.tipo, quem.id, oque,
                   numero, maximo, usado);
    return usado;
}

int conferirNumeroTextura(const VeiculoNoAviso& quem, int numero, bool altoFalante, int padrao, const char* tipo) {
    const TexturasSom* ts = TexturasSom::Instance();
    if (!ts) return numero;  // nothing to check against; applying needs the store of textures anyway
    const auto& lista = altoFalante ? ts->altoFalante : ts->texturas;
    if (lista.empty()) return numero;
    auto valido = [&](int n) { return altoFalante ? ts->temAltoFalante(n) : ts->temTextura(n); };
    if (valido(numero)) return numero;
    const int usado = valido(padrao) ? padrao : 0;
    eng::log::warn("{} \"{}\" ({} {}): {} texture {} is outside 0..{}; using {}", quem.classe, quem.nome, quem.tipo, quem.id,
                   tipo, numero, lista.size() - 1, usado);
    return usado;
}

int conferirNumeroTamanhoPneu(const VeiculoNoAviso& quem, int tamanho, int quantos, int tamanhoTemplate) {
    if (tamanho >= 0 && tamanho < quantos) return tamanho;
    const int padrao = tamanhoTemplate >= 0 && tamanhoTemplate < quantos ? tamanhoTemplate : 4;
    eng::log::warn("{} \"{}\" ({} {}): stored tyre size {} is outside 0..{}; using {}", quem.classe, quem.nome, quem.tipo,
                   quem.id, tamanho, quantos - 1, padrao);
    return padrao;
}

void aplicarAros(const RodasVeiculo& rodas, size_t quantas, int qtdAros, int selecionado, RenderersRodas& renderers) {
    for (size_t k = 0; k < quantas && k < rodas.size(); ++k) {
        eng::GameObject* raiz = raizRoda(*rodas[k]);
        for (int i = 0; i <= qtdAros; ++i) ativar(filho(raiz, i), false);
        eng::GameObject* aro = filho(raiz, selecionado);
        ativar(aro, true);
        renderers[k] = rendererDe<eng::SkinnedMeshRenderer>(aro);
    }
}

void escalarRodas(const RodasVeiculo& rodas, size_t quantas, float escala) {
    for (size_t k = 0; k < quantas && k < rodas.size(); ++k)
        if (eng::GameObject* raiz = raizRoda(*rodas[k])) raiz->transform().setLocalScale(eng::Vec3(escala, escala, escala));
}

void pintarAros(const RenderersRodas& renderers, const eng::Color& cor, float brilho, float metalico) {
    for (const auto& r : renderers) {
        eng::Material* m = r ? r->material() : nullptr;
        if (!m) continue;
        m->SetColor("_CorRoda", cor);
        m->SetFloat("_Brilho", brilho);
        m->SetFloat("_Metalico", metalico);
    }
}

void aplicarTexturasCaixa(eng::SkinnedMeshRenderer* caixa, int caixaNum, int corneta, int twister, int altoFalante) {
    const TexturasSom* ts = TexturasSom::Instance();
    if (!caixa || !ts) return;
    auto por = [&](int numero, bool alto, eng::Material& m) {
        if (alto ? ts->temAltoFalante(numero) : ts->temTextura(numero))
            m.SetTexture("_MainTex", alto ? ts->texturaAltoFalante(numero) : ts->textura(numero));
    };
    for (eng::Material& m : caixa->materials()) {
        const std::string& n = m.name();
        if (n == kCorCaixa) por(caixaNum, false, m);
        else if (n == kCorCorneta) por(corneta, false, m);
        else if (n == kCorTwister) por(twister, false, m);
        else if (n == kAltoFalante) por(altoFalante, true, m);
    }
}

void aplicarVarianteSom(eng::GameObject* sons, int qtdSons, int selecionado, const eng::Color& corLed, RenderersSom saida) {
    for (int i = 0; i <= qtdSons; ++i) ativar(filho(sons, i), false);
    ativar(filho(sons, selecionado), true);
    eng::GameObject* variante = filho(sons, selecionado == 0 ? 1 : selecionado);
    eng::GameObject* fita = filho(variante, 1);
    saida.caixa = rendererDe<eng::SkinnedMeshRenderer>(filho(variante, 0));
    saida.leds = fita ? fita->GetComponent<eng::MeshRenderer>() : nullptr;
    pintarPrimeiro(saida.leds.get(), corLed);
    eng::GameObject* luzObj = filho(fita, 0);
    saida.luz = luzObj ? luzObj->GetComponent<eng::Light>() : nullptr;
}

void instalarLedSom(eng::MeshRenderer* leds, eng::Light* luz, bool instalado, const eng::Color& corLed, bool& ligado,
                    const std::function<void()>& aplicarLed) {
    if (leds) leds->setEnabled(instalado);
    ligado = instalado;
    if (aplicarLed) aplicarLed();
    if (luz) {
        luz->setEnabled(instalado);
        luz->color = instalado ? corLed : eng::Color::black();
    }
}

void aplicarLedSom(eng::MeshRenderer* leds, eng::Light* luz, bool ligado, const eng::Color& corLed, bool& rgb) {
    if (ligado) {
        pintarPrimeiro(leds, corLed);
        if (luz) {
            luz->setEnabled(true);
            luz->color = corLed;
        }
    } else {
        pintarPrimeiro(leds, eng::Color::black());
        if (luz) luz->setEnabled(false);
        rgb = false;
    }
}

void cicloLedSom(const eng::Gradient& gradiente, float duracao, eng::Color& corLed, eng::MeshRenderer* leds, eng::Light* luz) {
    const double q = duracao > 0 ? triangulo(eng::Time::timeAsDouble() / duracao) : 0.0;
    corLed = gradiente.Evaluate(static_cast<float>(q));
    pintarPrimeiro(leds, corLed);
    if (luz) luz->color = corLed;
}

void definirFloatRodas(const std::array<eng::Animator*, 4>& animators, int32_t id, float valor) {
    for (eng::Animator* a : animators)
        if (a) a->SetFloat(id, valor);
}

void ativarAnimatorsRodas(const std::array<eng::Animator*, 4>& animators, bool on) {
    for (eng::Animator* a : animators)
        if (a) a->setEnabled(on);
}

ParteTexturaSom parteTexturaSom(std::string_view tipo, const std::array<int*, 4>& campos) {
    static constexpr std::string_view kTipos[] = {"CorCaixa", "CorCorneta", "CorTwister", "AltoFalante"};
    for (int i = 0; i < 4; ++i)
        if (tipo == kTipos[i]) return {campos[static_cast<size_t>(i)], i};
    return {};
}
