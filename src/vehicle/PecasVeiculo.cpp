/*
 * Small helpers for vehicle parts: reaching child objects, switching and tinting them, firing
 * animator triggers, and a triangle wave. Those that take an object, renderer or animator accept
 * null and then do nothing or return null or 0, so lookups can be chained unchecked, as animatorDe
 * does through raizRoda and filho.
 */
#include "vehicle/PecasVeiculo.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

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

// Rises from 0 to 1 and falls back over a period of 2: 0.5 gives 0.5, 1 gives 1 and 1.5 gives 0.5.
double triangulo(double x) {
    double f = std::fmod(x, 2.0);
    // fmod keeps the sign of x, so -0.5 is moved to 1.5 and gives 0.5.
    if (f < 0) f += 2.0;
    return 1.0 - std::abs(f - 1.0);
}

void pintarPrimeiro(eng::Renderer* r, const eng::Color& c) {
    if (!r) return;
    if (auto* m = r->material()) m->setColor(c);
}

void efeitoMudar(eng::Animator* a, const std::string& tipo) {
    static constexpr int32_t kRoda = eng::animatorParamId("efeitoMudarRoda");
    static constexpr int32_t kSom = eng::animatorParamId("efeitoMudarSom");
    if (!a) return;
    // The match is exact, and any other text fires no trigger.
    if (tipo == "rodas") a->SetTrigger(kRoda);
    else if (tipo == "som") a->SetTrigger(kSom);
}
