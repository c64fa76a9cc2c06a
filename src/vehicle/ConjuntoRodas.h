#pragma once
// The wheel set of the car and the trailer: four wheel slots with their rim variants and wheel
// animators, the tyre size, the rim colour with its finishes, and the table of tyre sizes.
//
// Wheel layout: child 0 of each wheel object is its model root. It carries the wheel animator (floats
// "aro" rim size, "fora" offset, "tala" rim width) and has the rim variants as children in rim-number
// order, followed by one more child that is not a rim. The root's uniform scale is the tyre size.
//
// Each vehicle's `rodas` record is built on ConjuntoRodas and registers its fields under the vehicle's
// names; the vehicle's operations forward here with the vehicle's GuardaPecas, which stores the
// choices under the vehicle's own keys.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "vehicle/PecasVeiculo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class SkinnedMeshRenderer;
class WheelCollider;
}  // namespace eng

class GuardaPecas;

// For tyre size n: the visual scale of the wheel model and the radius of the wheel colliders. The car
// has thirteen sizes; the trailer the first nine, with the same values in a new record.
struct TabelaPneus {
    float tamPneu_0 = 0.8f, tamCollPneu_0 = 0.3212714f;
    float tamPneu_1 = 0.85f, tamCollPneu_1 = 0.3413509f;
    float tamPneu_2 = 0.9f, tamCollPneu_2 = 0.3614303f;
    float tamPneu_3 = 0.95f, tamCollPneu_3 = 0.3815098f;
    float tamPneu_4 = 1.0f, tamCollPneu_4 = 0.4015893f;
    float tamPneu_5 = 1.05f, tamCollPneu_5 = 0.4216687f;
    float tamPneu_6 = 1.1f, tamCollPneu_6 = 0.441f;
    float tamPneu_7 = 1.15f, tamCollPneu_7 = 0.4614f;
    float tamPneu_8 = 1.2f, tamCollPneu_8 = 0.4819072f;
    float tamPneu_9 = 1.25f, tamCollPneu_9 = 0.501f;
    float tamPneu_10 = 1.3f, tamCollPneu_10 = 0.5220661f;
    float tamPneu_11 = 1.4f, tamCollPneu_11 = 0.563f;
    float tamPneu_12 = 1.5f, tamCollPneu_12 = 0.604f;

    // The vehicle's number of sizes.
    int quantos() const { return quantos_; }
    // Size n's (scale, radius); n must be 0..quantos()-1.
    std::pair<float, float> par(int n) const;
    // Every size of the vehicle needs a positive scale and radius.
    void verificarConteudo(std::vector<std::string>& problemas) const;

protected:
    explicit TabelaPneus(int quantos) : quantos_(quantos) {}
    template <class R>
    static void campos(eng::RecordBuilder<R>& r, int quantos) {
        for (int n = 0; n < quantos; ++n) {
            const auto [escala, raio] = membros()[static_cast<size_t>(n)];
            r.field("tamPneu_" + std::to_string(n), campoDe<R>(escala));
            r.field("tamCollPneu_" + std::to_string(n), campoDe<R>(raio));
        }
    }

private:
    using Par = std::pair<float TabelaPneus::*, float TabelaPneus::*>;
    static const std::array<Par, 13>& membros();
    int quantos_;
};

// A vehicle's table of N tyre sizes (13 on the car, 9 on the trailer).
template <int N>
struct TamanhoRodasN : TabelaPneus {
    static_assert(N >= 1 && N <= 13);
    static constexpr int kTamanhos = N;
    TamanhoRodasN() : TabelaPneus(N) {}
    static void reflect(eng::RecordBuilder<TamanhoRodasN>& r) { campos(r, N); }
};

class ConjuntoRodas {
public:
    eng::Ref<eng::GameObject> FL, FR, RL, RR;
    int tamanhoPneu = 0;  // tyre size index; the template's value is the stored default
    eng::Ref<eng::Animator> flAnimator, frAnimator, rlAnimator, rrAnimator;
    int rodaSelecionada = 0;
    int qtdAros = 0;  // highest rim number: child count of FL's model root minus 2
    eng::Color corRoda;
    eng::Vec3 vectorCorRoda{0, 0, 0};
    float corRoda_Glossiness = 0;
    float corRoda_Metallic = 0;
    // Renderers of the selected rim on FL, FR, RL, RR; all four take the rim colour.
    std::array<eng::Ref<eng::SkinnedMeshRenderer>, 4> skineedMeshRendererRodas;
    float tamanhoRoda = 1.0f;            // current visual tyre scale (size 4 until a size is applied)
    float tamanhoRodaColl = 0.4015893f;  // current wheel-collider radius

    // The wheels in use, in the order FL, FR, RL, RR: all four unless the vehicle says otherwise.
    virtual size_t emUso() const { return 4; }

    // Registers the shared fields on the vehicle's record R; `nomeQtdAros` is the vehicle's name of
    // the rim count.
    template <class R>
    static void campos(eng::RecordBuilder<R>& r, const char* nomeQtdAros) {
        r.field("FL", campoDe<R>(&ConjuntoRodas::FL))
            .field("FR", campoDe<R>(&ConjuntoRodas::FR))
            .field("RL", campoDe<R>(&ConjuntoRodas::RL))
            .field("RR", campoDe<R>(&ConjuntoRodas::RR))
            .field("tamanhoPneu", campoDe<R>(&ConjuntoRodas::tamanhoPneu))
            .field("flAnimator", campoDe<R>(&ConjuntoRodas::flAnimator))
            .field("frAnimator", campoDe<R>(&ConjuntoRodas::frAnimator))
            .field("rlAnimator", campoDe<R>(&ConjuntoRodas::rlAnimator))
            .field("rrAnimator", campoDe<R>(&ConjuntoRodas::rrAnimator))
            .field("rodaSelecionada", campoDe<R>(&ConjuntoRodas::rodaSelecionada))
            .field("corRoda", campoDe<R>(&ConjuntoRodas::corRoda))
            .field("corRoda_Glossiness", campoDe<R>(&ConjuntoRodas::corRoda_Glossiness))
            .field("corRoda_Metallic", campoDe<R>(&ConjuntoRodas::corRoda_Metallic))
            .field(nomeQtdAros, campoDe<R>(&ConjuntoRodas::qtdAros))
            .field("vectorCorRoda", campoDe<R>(&ConjuntoRodas::vectorCorRoda))
            .field("skineedMeshRendererRodas", campoDe<R>(&ConjuntoRodas::skineedMeshRendererRodas))
            .field("tamanhoRoda", campoDe<R>(&ConjuntoRodas::tamanhoRoda))
            .field("tamanhoRodaColl", campoDe<R>(&ConjuntoRodas::tamanhoRodaColl));
    }

    // ---- start-up ----
    // The animators of the wheels in use, from their model roots.
    void lerAnimators();
    // The rim count, from FL's model root.
    void contarAros();
    // The stored rim colour and finishes, rim and tyre size. The rim is checked against the template
    // (`rodaPadrao` stands in for one out of range), the size against the table (`tamanhoTemplate`).
    void lerEscolhas(const GuardaPecas& g, int rodaPadrao, const TabelaPneus& tabela, int tamanhoTemplate);
    // The stored rim size and rim width on the wheel animators.
    void aplicarAjustesGuardados(const GuardaPecas& g);

    // ---- operations ----
    // Shows rim n on the wheels in use and stores it; a rim the template lacks is logged and `padrao`
    // shows instead. The rim colour is not re-applied (MudarCorRoda).
    void MudarRoda(const GuardaPecas& g, int roda, int padrao);
    // Start-up's half of MudarRoda: stores and shows `rodaSelecionada`, which lerEscolhas has checked.
    void MostrarRodaLida(const GuardaPecas& g);
    // Tyre size n: wheel model scale and wheel-collider radius from the table. A size outside the table
    // is stored as given and keeps the previous scale and radius.
    void MudarTamanhoRoda(const GuardaPecas& g, int tamanho, const TabelaPneus& tabela,
                          const std::array<eng::WheelCollider*, 4>& colisores);
    // Wheel animator parameters, passed unchanged; they show while the wheel animators run.
    void TamanhoAro(float valor);
    void TalaRoda(float valor);
    void AtivarAnimatorRodas(bool on);
    // Puts `corRoda` and its finishes on the selected rims (all four renderer slots).
    void MudarCorRoda();

    // The animators of the wheels in use; the others read nullptr.
    std::array<eng::Animator*, 4> animators() const;

    // The layout above on every wheel in use (each rim with a renderer and a material), the stored
    // default size and the table.
    void verificarConteudo(std::vector<std::string>& problemas, const TabelaPneus& tabela) const;

protected:
    ConjuntoRodas() = default;
    ConjuntoRodas(const ConjuntoRodas&) = default;
    ConjuntoRodas& operator=(const ConjuntoRodas&) = default;
    ~ConjuntoRodas() = default;

private:
    std::array<const eng::Ref<eng::GameObject>*, 4> rodas() const { return {&FL, &FR, &RL, &RR}; }
    void aplicarRoda();
    void aplicarTamanhoPneu(const TabelaPneus& tabela, const std::array<eng::WheelCollider*, 4>& colisores);
    void definirFloat(int32_t id, float valor);
};
