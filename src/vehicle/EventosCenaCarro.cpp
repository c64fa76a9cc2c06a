/*
 * Turns trigger contacts into the zone's enter and exit events, chosen by the other collider's tag
 * and by the flags that say what the zone serves. Entering a workshop zone also depends on the
 * current car's state, while leaving depends on tag and flag alone. The gate branch hands the
 * parent's animator to the game controller and keeps it enabled until a delayed call after the
 * exit. Refuelling stands apart and reaches the car through the driving camera.
 */
#include "vehicle/EventosCenaCarro.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/GameController.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(EventosCenaCarro, "EventosCenaCarro")

void EventosCenaCarro::reflect(eng::ComponentBuilder<EventosCenaCarro>& r) {
    r.field("oficinaCarroEposto", &EventosCenaCarro::oficinaCarroEposto)
        .field("oficinaCarretinha", &EventosCenaCarro::oficinaCarretinha)
        .field("portaoConstrucao", &EventosCenaCarro::portaoConstrucao)
        .field("CarEnterEvent", &EventosCenaCarro::CarEnterEvent)
        .field("CarExitEvent", &EventosCenaCarro::CarExitEvent);
    r.method("Abastecer", &EventosCenaCarro::Abastecer).method("DesligarAnimatorPortao", &EventosCenaCarro::DesligarAnimatorPortao);
}

EventosCenaCarro::EventosCenaCarro() {
    CarEnterEvent.setOwner(*this, "CarEnterEvent");
    CarExitEvent.setOwner(*this, "CarExitEvent");
}

namespace {

// Gives null for a zone without a parent or a parent without an animator, so callers test the
// result.
eng::Animator* animatorDoPai(const eng::Component& c) {
    eng::Transform* pai = c.transform().parent();
    return pai ? pai->gameObject().GetComponent<eng::Animator>() : nullptr;
}

bool carroOuPlayer(const eng::Collider& other) {
    return other.gameObject().CompareTag("ColisorCarro") || other.gameObject().CompareTag("Player");
}

}  // namespace

void EventosCenaCarro::Abastecer() { AbastecerCarroDoJogador(); }

void EventosCenaCarro::AbastecerCarroDoJogador() {
    // Without a camera or a target car nothing happens. The level is assigned, not added: a
    // 45-litre tank ends at 45, an 80-litre one at 62.
    const auto* camera = eng::FindObjectOfType<pkg::DrivingCamera>(true);
    // 62 litres, but never more than the tank holds.
    if (auto* cc = camera ? camera->targetController.get() : nullptr) cc->fuelTank = std::min(62.0f, cc->fuelTankCapacity);
}

void EventosCenaCarro::DesligarAnimatorPortao() {
    if (auto* a = animatorDoPai(*this)) a->setEnabled(false);
}

void EventosCenaCarro::OnTriggerEnter(eng::Collider& other) {
    const Carro* carro = Carro::Instance();
    if (other.gameObject().CompareTag("ColisorCarro") && oficinaCarroEposto && carro && carro->carro.playerDentroCarro)
        CarEnterEvent.Invoke();
    if (carroOuPlayer(other) && portaoConstrucao) {
        CarEnterEvent.Invoke();
        eng::Animator* portao = animatorDoPai(*this);
        // Stored even when null, which replaces the gate recorded before.
        if (GameController* gc = GameController::Instance()) gc->animatorPortao = portao;
        if (portao) portao->setEnabled(true);
    }
    if (other.gameObject().CompareTag("Carretinha") && oficinaCarretinha && carro && carro->carretinhaEngatada)
        CarEnterEvent.Invoke();
}

void EventosCenaCarro::OnTriggerExit(eng::Collider& other) {
    // Neither driver nor tow is asked for here, so a car the player has got out of still raises
    // the exit event when it leaves.
    if (other.gameObject().CompareTag("ColisorCarro") && oficinaCarroEposto) CarExitEvent.Invoke();
    if (carroOuPlayer(other) && portaoConstrucao) {
        CarExitEvent.Invoke();
        // The string is the name registered in reflect; rename both together.
        Invoke("DesligarAnimatorPortao", 1.0f);
    }
    if (other.gameObject().CompareTag("Carretinha") && oficinaCarretinha) CarExitEvent.Invoke();
}

void EventosCenaCarro::CheckContent(std::vector<std::string>& problems) const {
    CarEnterEvent.CheckContent(problems);
    CarExitEvent.CheckContent(problems);
}
