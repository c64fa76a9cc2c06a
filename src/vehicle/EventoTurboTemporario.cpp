/*
 * Runs one-off effects when a tagged collider enters, choosing them by the zone's flags and the
 * current car's model. The tests are independent, not an else chain, and those that match invoke
 * the same CarEnterEvent; some then change the car directly. With no current car nothing happens,
 * whatever entered.
 */
#include "vehicle/EventoTurboTemporario.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(EventoTurboTemporario, "EventoTurboTemporario")

void EventoTurboTemporario::reflect(eng::ComponentBuilder<EventoTurboTemporario>& r) {
    r.field("eggDoisCarros", &EventoTurboTemporario::eggDoisCarros)
        .field("SaveiroCros", &EventoTurboTemporario::SaveiroCros)
        .field("GolQuadrado", &EventoTurboTemporario::GolQuadrado)
        .field("SaveiroG4", &EventoTurboTemporario::SaveiroG4)
        .field("Amarok", &EventoTurboTemporario::Amarok)
        .field("Golf", &EventoTurboTemporario::Golf)
        .field("L200", &EventoTurboTemporario::L200)
        .field("SaveiroQuadrada", &EventoTurboTemporario::SaveiroQuadrada)
        .field("numEasterEgg", &EventoTurboTemporario::numEasterEgg)
        .field("CarEnterEvent", &EventoTurboTemporario::CarEnterEvent);
}

EventoTurboTemporario::EventoTurboTemporario() { CarEnterEvent.setOwner(*this, "CarEnterEvent"); }

namespace {

// Passes a null parent through as null, so lookups can be nested without a check at each level.
eng::GameObject* filho(eng::GameObject* pai, int n) {
    if (!pai) return nullptr;
    eng::Transform* t = pai->transform().GetChild(n);
    return t ? &t->gameObject() : nullptr;
}

}  // namespace

void EventoTurboTemporario::OnTriggerEnter(eng::Collider& other) {
    Carro* carro = Carro::Instance();
    if (!carro) return;
    // The model comes from the current car, not from the collider that entered; `other` supplies
    // only its tag.
    const int modelo = carro->carro.idCarro;
    const bool colisorCarro = other.gameObject().CompareTag("ColisorCarro");

    // numEasterEgg separates the two model-0 cases: 1 also shows the sticker, 2 only raises the
    // event.
    if (colisorCarro && SaveiroCros && numEasterEgg == 1 && modelo == 0) {
        CarEnterEvent.Invoke();
        if (auto* adesivo = carro->carro.adesivoEasterEgg.get()) adesivo->SetActive(true);
    }
    if (colisorCarro && SaveiroCros && numEasterEgg == 2 && modelo == 0) CarEnterEvent.Invoke();
    if (colisorCarro && GolQuadrado && modelo == 19) {
        CarEnterEvent.Invoke();
        // Two levels down: with roncoSelecionado 2, the first child of the third child of `roncos`
        // is switched on.
        if (auto* turbo = filho(filho(carro->ronco.roncos.get(), carro->ronco.roncoSelecionado), 0)) turbo->SetActive(true);
        if (auto* cc = carro->carro.controladorCarro.get()) cc->SetDriveType(2);
    }
    if (colisorCarro && SaveiroG4 && modelo == 21) CarEnterEvent.Invoke();
    if (colisorCarro && Amarok && modelo == 23) CarEnterEvent.Invoke();
    // The one case that ignores the model. It deactivates the zone's own object, so it cannot fire
    // again until something reactivates it.
    if (colisorCarro && eggDoisCarros) {
        CarEnterEvent.Invoke();
        gameObject().SetActive(false);
    }
    if (colisorCarro && Golf && modelo == 13) CarEnterEvent.Invoke();
    if (colisorCarro && L200 && modelo == 25) CarEnterEvent.Invoke();
    // Triggered by the character on foot rather than the car's collider, though the model tested
    // is still the current car's.
    if (other.gameObject().CompareTag("Player") && SaveiroQuadrada && modelo == 2) {
        CarEnterEvent.Invoke();
        if (auto* sons = carro->sonsCarro.sons.get()) sons->SetActive(false);
        // Set before MudarCorCarro so that the call already sees the new skin number.
        carro->carroSkin.numSkin = 2;
        carro->MudarCorCarro();
    }
}

void EventoTurboTemporario::CheckContent(std::vector<std::string>& problems) const { CarEnterEvent.CheckContent(problems); }
