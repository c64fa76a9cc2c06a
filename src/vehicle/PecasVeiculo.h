#pragma once
// Small helpers of the car, the trailer and their shared parts: walking a vehicle's object tree by
// child index, switching variant objects on and off, finding a wheel's model root and its animator,
// the colour wave of the LEDs and the neon, and painting a variant's first material. Both vehicles
// are built the same way (variants are children picked by index, wheels keep their model as child
// 0), so one copy of these serves both.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace eng {
class Animator;
class Renderer;
}  // namespace eng

#include <string>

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

// The workshop's change effect on a vehicle's animator: "rodas" fires "efeitoMudarRoda", "som" fires
// "efeitoMudarSom"; other kinds, or no animator, do nothing.
void efeitoMudar(eng::Animator* a, const std::string& tipo);

// A field of a shared part, seen from the vehicle's record that is built on it: the car and the
// trailer register the shared fields under their own record (and, where their names differ, their
// own names), so content and scripts keep the paths they know.
template <class Registro, class F, class Parte>
constexpr F Registro::*campoDe(F Parte::*campo) {
    return static_cast<F Registro::*>(campo);
}

// The operations the car and the trailer offer under the same names, each a forward to the vehicle's
// wheel set or sound system; scenes, widgets and scripts call them by these names on either vehicle.
template <class Veiculo>
void registrarOperacoesComuns(eng::ComponentBuilder<Veiculo>& r) {
    r.method("Init", &Veiculo::Init)
        .method("ConvertColorToVector3", &Veiculo::ConvertColorToVector3)
        .method("MudarTamanhoRoda", &Veiculo::MudarTamanhoRoda)
        .method("TamanhoAro", &Veiculo::TamanhoAro)
        .method("TalaRoda", &Veiculo::TalaRoda)
        .method("AtivarAnimatorRodas", &Veiculo::AtivarAnimatorRodas)
        .method("DesativarAnimatorRodas", &Veiculo::DesativarAnimatorRodas)
        .method("MudarCorRoda", &Veiculo::MudarCorRoda)
        .method("ChangerColorLedsSom", &Veiculo::ChangerColorLedsSom)
        .method("LedRGBOnOff", &Veiculo::LedRGBOnOff)
        .method("DesativarRGBLedSom", &Veiculo::DesativarRGBLedSom)
        .method("AtivarMeshRenderLedSom", &Veiculo::AtivarMeshRenderLedSom)
        .method("DesativarMeshRenderLedSom", &Veiculo::DesativarMeshRenderLedSom);
}
