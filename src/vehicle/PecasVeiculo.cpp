#include "vehicle/PecasVeiculo.h"

#include "engine/core/Log.h"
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
