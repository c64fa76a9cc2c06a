// One frame of the animate step for 100 animators, each with 10 parameters and a two-state
// controller (a door: closed and opening, with a clip moving two child objects). Half the animators
// are mid-transition on a bool, the rest idle in the open state, so transitions, sampling and pose
// writes all take part. Target: under 50 us per frame.
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

namespace {

const char* kController = R"({
  "parameters": [
    {"name": "aberta", "type": "bool"}, {"name": "p1", "type": "float"}, {"name": "p2", "type": "float"},
    {"name": "p3", "type": "float"}, {"name": "p4", "type": "int"}, {"name": "p5", "type": "int"},
    {"name": "p6", "type": "bool"}, {"name": "p7", "type": "bool"}, {"name": "p8", "type": "trigger"},
    {"name": "p9", "type": "trigger"}],
  "clips": {
    "Fechada": {"length": 1, "curves": [{"path": "porta", "property": "localEulerAngles.y", "keys": [[0, 0]]},
                                        {"path": "porta/vidro", "property": "localPosition.y", "keys": [[0, 0]]}]},
    "Abrir": {"length": 0.6, "loop": true,
              "curves": [{"path": "porta", "property": "localEulerAngles.y", "keys": [[0, 0, 0, 0], [0.3, 40], [0.6, 65, 0, 0]]},
                         {"path": "porta/vidro", "property": "localPosition.y", "keys": [[0, 0], [0.6, -0.3]]}],
              "events": [{"time": 0.55, "function": "NaoUsado"}]}},
  "layers": [{"name": "Porta", "states": [{"name": "Fechada", "clip": "Fechada"}, {"name": "Aberta", "clip": "Abrir"}],
              "transitions": [{"from": "Fechada", "to": "Aberta", "conditions": [{"parameter": "aberta", "mode": "true"}], "duration": 0.2},
                              {"from": "Aberta", "to": "Fechada", "conditions": [{"parameter": "aberta", "mode": "false"}], "duration": 0.2}]}]
})";

void BM_AnimateStep100(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine;
    const eng::AnimatorController* c = eng::AnimatorController::declare("BenchPorta", eng::json::parse(kController));
    std::vector<eng::Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        eng::GameObject* car = engine.createObject("Carro" + std::to_string(i));
        eng::GameObject* door = engine.createObject("porta");
        door->transform().SetParent(&car->transform());
        eng::GameObject* glass = engine.createObject("vidro");
        glass->transform().SetParent(&door->transform());
        auto* a = car->AddComponent<eng::Animator>();
        a->controller = c;
        a->SetBool("aberta", true);
        animators.push_back(a);
    }
    eng::AnimationSystem* sys = engine.system<eng::AnimationSystem>();
    engine.step(1.0f / 60);  // binds every animator and enters the states
    int frame = 0;
    for (auto _ : state) {
        // Every 30 frames half of the doors toggle, so some animators are always cross-fading.
        if (++frame % 30 == 0)
            for (int i = 0; i < 100; i += 2) animators[i]->SetBool(eng::animatorParamId("aberta"), (frame / 30) % 2 == 0);
        sys->animate(1.0f / 60);
    }
    state.counters["animators"] = static_cast<double>(sys->animatorCount());
}
BENCHMARK(BM_AnimateStep100)->Unit(benchmark::kMicrosecond);

}  // namespace
