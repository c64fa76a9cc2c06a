#pragma once

// Small helpers shared by the car (Carro) and the trailer (Carretinha): walking a vehicle's
// object tree by child index, switching variant objects on and off, finding a wheel's model
// root and its animator, the LED colour wave, and painting a variant's first material.
// Both vehicles are built the same way (variants are children picked by index, wheels keep
// their model as child 0), so one copy of these serves both.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/animation/Gradient.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include <string_view>
#include <tuple>

// Material-instance names of the sound-system parts; the car and the trailer carry the same
// cabinet, horn, tweeter and speaker materials.
inline constexpr const char* kCorCaixa = "CorCaixa (Instance)";
inline constexpr const char* kCorCorneta = "CorCorneta (Instance)";
inline constexpr const char* kCorTwister = "CorTwister (Instance)";
inline constexpr const char* kAltoFalante = "AltoFalante (Instance)";

// Child `i` of an object, or nullptr (no object, or no such child).
eng::GameObject* filho(const eng::GameObject* pai, int i);

// Number of children of an object; 0 when there is no object.
int qtdFilhos(const eng::GameObject* pai);

// Switches an object on or off; does nothing when there is no object.
void ativar(eng::GameObject* go, bool on);

// The wheel model root of a wheel object: its child 0 (nullptr when missing).
eng::GameObject* raizRoda(const eng::Ref<eng::GameObject>& roda);

// The animator on a wheel's model root, or nullptr when the wheel or its root is missing.
eng::Animator* animatorDe(const eng::Ref<eng::GameObject>& roda);

// A triangle wave over a period of 2: 0 at even x, 1 at odd x, linear between.
double triangulo(double x);

// The renderer on a variant object: on the object itself, else the first below it.
template <class R>
R* rendererDe(eng::GameObject* go) {
    if (!go) return nullptr;
    if (auto* r = go->GetComponent<R>()) return r;
    return go->GetComponentInChildren<R>(true);
}

// Sets the colour of a renderer's first material; does nothing without renderer or material.
void pintarPrimeiro(eng::Renderer* r, const eng::Color& c);

// Who a warning about a stored number is about: "<classe> "<nome>" (<tipo> <id>)", e.g.
// Carro "X" (car 3) or Carretinha "Y" (trailer 1).
struct VeiculoNoAviso {
    const char* classe;
    const char* tipo;
    std::string_view nome;
    int id;
};

// A stored variant number checked against the template's 0..maximo. In range: returned as is.
// Out of range: one warning line and the template's default (`padrao` when it is itself in range,
// else 0). A template with no variants at all (maximo < 0) gives 0 without a warning; the content
// check reports that case.
int conferirNumeroVariante(const VeiculoNoAviso& quem, int numero, int maximo, int padrao, const char* oque);

// A stored sound-system texture number checked against the store of textures (speaker list when
// `altoFalante`, else the cabinet list). Without a store, or with an empty list, there is nothing to
// check against and the number is kept. Unknown: one warning line and `padrao` when known, else 0.
int conferirNumeroTextura(const VeiculoNoAviso& quem, int numero, bool altoFalante, int padrao, const char* tipo);

// A stored tyre size checked against 0..quantos-1 (the vehicle's number of sizes). Out of range:
// one warning line and the template's size when that is valid, else size 4.
int conferirNumeroTamanhoPneu(const VeiculoNoAviso& quem, int tamanho, int quantos, int tamanhoTemplate);

// ---- wheels, sound system and LEDs, applied the same way on the car and the trailer ----

// The four wheel slots in the order FL, FR, RL, RR.
using RodasVeiculo = std::array<const eng::Ref<eng::GameObject>*, 4>;
using RenderersRodas = std::array<eng::Ref<eng::SkinnedMeshRenderer>, 4>;

// Shows rim `selecionado` on the first `quantas` wheels (2 or 4), hiding rims 0..qtdAros, and keeps
// each shown rim's renderer in its slot of `renderers`.
void aplicarAros(const RodasVeiculo& rodas, size_t quantas, int qtdAros, int selecionado, RenderersRodas& renderers);

// Looks tyre size `tamanho` up in the vehicle's table (9 sizes on the trailer, 13 on the car). A size
// outside the table keeps the previous scale and radius.
template <class Tabela>
void lerTamanhoPneu(const Tabela& tabela, int tamanho, float& escala, float& raio) {
    if (tamanho >= 0 && tamanho < Tabela::kTamanhos) std::tie(escala, raio) = tabela.par(tamanho);
}

// Scales the model root of the first `quantas` wheels to `escala` on every axis.
void escalarRodas(const RodasVeiculo& rodas, size_t quantas, float escala);

// Sets the rim colour, gloss and metalness on the first material of every filled wheel slot.
void pintarAros(const RenderersRodas& renderers, const eng::Color& cor, float brilho, float metalico);

// Puts the chosen sound-system textures on every matching material of a speaker box (a box may
// carry several horns or speakers). A number the store of textures does not know leaves it as is.
void aplicarTexturasCaixa(eng::SkinnedMeshRenderer* caixa, int caixaNum, int corneta, int twister, int altoFalante);

// The renderers of a sound-system variant that the LED and texture code works on.
struct RenderersSom {
    eng::Ref<eng::SkinnedMeshRenderer>& caixa;
    eng::Ref<eng::MeshRenderer>& leds;
    eng::Ref<eng::Light>& luz;
};

// Shows sound-system variant `selecionado` of `sons` (hiding 0..qtdSons) and picks up its speaker box,
// LED strip (painted `corLed`) and LED light. "No sound system" (0) borrows the renderers of system 1,
// which stay hidden with it.
void aplicarVarianteSom(eng::GameObject* sons, int qtdSons, int selecionado, const eng::Color& corLed, RenderersSom saida);

// Turns the LED strip and light on (installed) or off after a variant change: sets `ligado`, runs the
// vehicle's own LED apply, then lights the LED in `corLed` or turns it off and black.
void instalarLedSom(eng::MeshRenderer* leds, eng::Light* luz, bool instalado, const eng::Color& corLed, bool& ligado,
                    const std::function<void()>& aplicarLed);

// The LED strip and light on (colour `corLed`) or off (strip black, light off, RGB cycle stopped).
void aplicarLedSom(eng::MeshRenderer* leds, eng::Light* luz, bool ligado, const eng::Color& corLed, bool& rgb);

// One step of the RGB LED cycle: the gradient at the triangle wave of time/duracao (0 when duracao is
// not above 0) becomes the LED colour on the strip and the light.
void cicloLedSom(const eng::Gradient& gradiente, float duracao, eng::Color& corLed, eng::MeshRenderer* leds, eng::Light* luz);

// Sets a float parameter (by id) on every wheel animator that is there.
void definirFloatRodas(const std::array<eng::Animator*, 4>& animators, int32_t id, float valor);

// Switches every wheel animator that is there on or off.
void ativarAnimatorsRodas(const std::array<eng::Animator*, 4>& animators, bool on);

// The sound-system texture part a texture type names: "CorCaixa" 0, "CorCorneta" 1, "CorTwister" 2,
// "AltoFalante" 3 (the speaker list), with the vehicle's number field for it (cabinet, horn, tweeter,
// speaker, in that order). Any other type: no field and part -1.
struct ParteTexturaSom {
    int* campo = nullptr;
    int parte = -1;
    bool altoFalante() const { return parte == 3; }
};
ParteTexturaSom parteTexturaSom(std::string_view tipo, const std::array<int*, 4>& campos);
