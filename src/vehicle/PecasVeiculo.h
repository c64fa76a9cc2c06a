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
#include "engine/render/Renderer.h"

#include <string_view>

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
