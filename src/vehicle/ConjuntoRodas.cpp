/*
 * Turns the player's rim, tyre and colour choices into changes on the wheel objects. lerEscolhas
 * fills the state fields from GuardaPecas, and the apply steps then push them to models,
 * colliders, animators and materials. The rim count taken from FL's model root governs the wheels
 * in use, so their roots need the same child layout. Showing a rim also records its renderer,
 * which MudarCorRoda paints later; the rim therefore has to be shown before the colour is applied.
 */
#include "vehicle/ConjuntoRodas.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "vehicle/GuardaPecas.h"

#include <algorithm>
#include <tuple>

namespace {

// Ids computed at compile time; the names must match the float parameters of the wheel animators.
constexpr int32_t kAro = eng::animatorParamId("aro");
constexpr int32_t kTala = eng::animatorParamId("tala");

}  // namespace

// ---- tyre sizes ----

const std::array<TabelaPneus::Par, 13>& TabelaPneus::membros() {
    // The position in this array is the tyre size. `campos` builds the field names from the same
    // index, so reordering the rows would load a size's content into another size's members.
    static const std::array<Par, 13> m{{
        {&TabelaPneus::tamPneu_0, &TabelaPneus::tamCollPneu_0},
        {&TabelaPneus::tamPneu_1, &TabelaPneus::tamCollPneu_1},
        {&TabelaPneus::tamPneu_2, &TabelaPneus::tamCollPneu_2},
        {&TabelaPneus::tamPneu_3, &TabelaPneus::tamCollPneu_3},
        {&TabelaPneus::tamPneu_4, &TabelaPneus::tamCollPneu_4},
        {&TabelaPneus::tamPneu_5, &TabelaPneus::tamCollPneu_5},
        {&TabelaPneus::tamPneu_6, &TabelaPneus::tamCollPneu_6},
        {&TabelaPneus::tamPneu_7, &TabelaPneus::tamCollPneu_7},
        {&TabelaPneus::tamPneu_8, &TabelaPneus::tamCollPneu_8},
        {&TabelaPneus::tamPneu_9, &TabelaPneus::tamCollPneu_9},
        {&TabelaPneus::tamPneu_10, &TabelaPneus::tamCollPneu_10},
        {&TabelaPneus::tamPneu_11, &TabelaPneus::tamCollPneu_11},
        {&TabelaPneus::tamPneu_12, &TabelaPneus::tamCollPneu_12},
    }};
    return m;
}

std::pair<float, float> TabelaPneus::par(int n) const {
    // Clamping keeps the index inside this vehicle's sizes: on a nine-size table, -1 reads size 0
    // and 12 reads size 8. It needs at least one size, which TamanhoRodasN asserts.
    const auto [escala, raio] = membros()[static_cast<size_t>(std::clamp(n, 0, quantos_ - 1))];
    return {this->*escala, this->*raio};
}

void TabelaPneus::verificarConteudo(std::vector<std::string>& problemas) const {
    // The negated comparisons reject NaN as well as zero and negative values, which a plain `<= 0`
    // would let through.
    for (int n = 0; n < quantos_; ++n)
        if (!(par(n).first > 0) || !(par(n).second > 0))
            problemas.push_back("tamanhoRodas: tyre size " + std::to_string(n) + " needs a positive scale and radius");
}

// ---- start-up ----

void ConjuntoRodas::lerAnimators() {
    // Slot order must match rodas(), since both are indexed by the same k.
    eng::Ref<eng::Animator>* slots[] = {&flAnimator, &frAnimator, &rlAnimator, &rrAnimator};
    for (size_t k = 0; k < emUso() && k < 4; ++k) *slots[k] = animatorDe(*rodas()[k]);
}

// Gives the highest rim number, not the number of rims: seven children are rims 0..5 plus the
// extra child, and 7 - 2 = 5.
void ConjuntoRodas::contarAros() { qtdAros = qtdFilhos(raizRoda(FL)) - 2; }

void ConjuntoRodas::lerEscolhas(const GuardaPecas& g, int rodaPadrao, const TabelaPneus& tabela, int tamanhoTemplate) {
    using Cor = GuardaPecas::Cor;
    corRoda = g.lerCor(Cor::Roda);
    vectorCorRoda = {corRoda.r, corRoda.g, corRoda.b};
    corRoda_Glossiness = g.lerBrilho(Cor::Roda);
    corRoda_Metallic = g.lerMetalico(Cor::Roda);
    // Must run before the stored rim is checked, because qtdAros is the limit passed to that
    // check.
    contarAros();
    rodaSelecionada = g.conferirVariante(g.ler(GuardaPecas::Numero::Roda), qtdAros, rodaPadrao, "stored rim");
    tamanhoPneu = g.conferirTamanhoPneu(g.ler(GuardaPecas::Numero::TamanhoPneu), tabela.quantos(), tamanhoTemplate);
}

// Call after lerAnimators: definirFloat skips empty animator slots, so the stored values would
// otherwise reach no wheel.
void ConjuntoRodas::aplicarAjustesGuardados(const GuardaPecas& g) {
    TamanhoAro(g.ler(GuardaPecas::Ajuste::TamanhoAro));
    TalaRoda(g.ler(GuardaPecas::Ajuste::TalaRoda));
}

// ---- operations ----

void ConjuntoRodas::MudarRoda(const GuardaPecas& g, int roda, int padrao) {
    contarAros();
    rodaSelecionada = g.conferirVariante(roda, qtdAros, padrao, "rim");
    MostrarRodaLida(g);
}

// Storing the checked number also replaces an out-of-range stored rim with the one that stands in
// for it.
void ConjuntoRodas::MostrarRodaLida(const GuardaPecas& g) {
    g.guardar(GuardaPecas::Numero::Roda, rodaSelecionada);
    aplicarRoda();
}

void ConjuntoRodas::aplicarRoda() {
    for (size_t k = 0; k < emUso() && k < 4; ++k) {
        eng::GameObject* raiz = raizRoda(*rodas()[k]);
        // The inclusive bound hides each rim and leaves the extra child alone: with qtdAros 5,
        // children 0..5 go off and child 6 keeps its state.
        for (int i = 0; i <= qtdAros; ++i) ativar(filho(raiz, i), false);
        eng::GameObject* aro = filho(raiz, rodaSelecionada);
        ativar(aro, true);
        // The slot must follow the visible rim, or MudarCorRoda would go on painting the one just
        // hidden.
        skineedMeshRendererRodas[k] = rendererDe<eng::SkinnedMeshRenderer>(aro);
    }
}

void ConjuntoRodas::MudarTamanhoRoda(const GuardaPecas& g, int tamanho, const TabelaPneus& tabela,
                                     const std::array<eng::WheelCollider*, 4>& colisores) {
    tamanhoPneu = tamanho;
    g.guardar(GuardaPecas::Numero::TamanhoPneu, tamanho);
    aplicarTamanhoPneu(tabela, colisores);
}

// The range test has to precede `par`, which clamps: on a nine-size table, size 10 would otherwise
// take size 8's values instead of keeping the current ones.
void ConjuntoRodas::aplicarTamanhoPneu(const TabelaPneus& tabela, const std::array<eng::WheelCollider*, 4>& colisores) {
    // A size outside the table keeps the previous scale and radius (and puts them on again).
    if (tamanhoPneu >= 0 && tamanhoPneu < tabela.quantos()) std::tie(tamanhoRoda, tamanhoRodaColl) = tabela.par(tamanhoPneu);
    for (size_t k = 0; k < emUso() && k < 4; ++k) {
        // Scaling the model root covers the rim variants beneath it, so changing the rim later
        // needs no rescaling.
        if (eng::GameObject* raiz = raizRoda(*rodas()[k]))
            raiz->transform().setLocalScale(eng::Vec3(tamanhoRoda, tamanhoRoda, tamanhoRoda));
        // `colisores` must be in FL, FR, RL, RR order, like rodas(); a null entry is skipped.
        if (colisores[k]) colisores[k]->setRadius(tamanhoRodaColl);
    }
}

void ConjuntoRodas::definirFloat(int32_t id, float valor) {
    for (eng::Animator* a : animators())
        if (a) a->SetFloat(id, valor);
}

void ConjuntoRodas::TamanhoAro(float valor) { definirFloat(kAro, valor); }

void ConjuntoRodas::TalaRoda(float valor) { definirFloat(kTala, valor); }

void ConjuntoRodas::AtivarAnimatorRodas(bool on) {
    for (eng::Animator* a : animators())
        if (a) a->setEnabled(on);
}

void ConjuntoRodas::MudarCorRoda() {
    // Visits the four slots whatever emUso() says; a slot with no renderer or material is passed
    // over.
    for (const auto& r : skineedMeshRendererRodas) {
        eng::Material* m = r ? r->material() : nullptr;
        if (!m) continue;
        m->SetColor("_CorRoda", corRoda);
        m->SetFloat("_Brilho", corRoda_Glossiness);
        m->SetFloat("_Metalico", corRoda_Metallic);
    }
    // Keeps the RGB copy in step with corRoda, even when no renderer was painted; alpha is not
    // carried over.
    vectorCorRoda = {corRoda.r, corRoda.g, corRoda.b};
}

std::array<eng::Animator*, 4> ConjuntoRodas::animators() const {
    const eng::Ref<eng::Animator>* slots[] = {&flAnimator, &frAnimator, &rlAnimator, &rrAnimator};
    std::array<eng::Animator*, 4> todos{};
    // Entries past emUso() stay null, so callers must test each pointer before using it.
    for (size_t k = 0; k < emUso() && k < 4; ++k) todos[k] = slots[k]->get();
    return todos;
}

// ---- content checks ----

void ConjuntoRodas::verificarConteudo(std::vector<std::string>& problemas, const TabelaPneus& tabela) const {
    auto problema = [&](const char* nome, const std::string& p) { problemas.push_back(std::string("rodas.") + nome + p); };
    const char* nomes[] = {"FL", "FR", "RL", "RR"};
    int aros = -1;
    for (size_t k = 0; k < emUso() && k < 4; ++k) {
        const char* nome = nomes[k];
        if (!*rodas()[k]) {
            problema(nome, " is empty");
            // Moves on to the next wheel instead of returning, so one run reports the problems of
            // the whole set.
            continue;
        }
        eng::GameObject* raiz = raizRoda(*rodas()[k]);
        if (!raiz) {
            problema(nome, " has no wheel model root (child 0)");
            continue;
        }
        if (!raiz->GetComponent<eng::Animator>()) problema(nome, " wheel model root has no Animator");
        // Same formula as contarAros: a root with a single child gives -1, which means no rim, and
        // n + 1 is the number of rims.
        const int n = qtdFilhos(raiz) - 2;
        if (n < 0) {
            problema(nome, " needs at least one rim and the extra child under its model root");
            continue;
        }
        if (aros < 0) aros = n;
        else if (n != aros) problema(nome, " has " + std::to_string(n + 1) + " rims; FL has " + std::to_string(aros + 1));
        for (int i = 0; i <= n; ++i) {
            auto* r = rendererDe<eng::SkinnedMeshRenderer>(filho(raiz, i));
            if (!r) problema(nome, " rim " + std::to_string(i) + " has no SkinnedMeshRenderer");
            else if (r->sharedMaterials().empty() || !r->sharedMaterials().front())
                problema(nome, " rim " + std::to_string(i) + " has no rim material");
        }
    }
    if (tamanhoPneu < 0 || tamanhoPneu >= tabela.quantos())
        problemas.push_back("rodas.tamanhoPneu " + std::to_string(tamanhoPneu) + " is outside the tyre sizes 0.." +
                            std::to_string(tabela.quantos() - 1));
    tabela.verificarConteudo(problemas);
}
