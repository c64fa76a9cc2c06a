/*
 * Filters trigger contacts down to those of objects tagged "Player" and passes them on as scene
 * events. Entry depends on the area's flags and, for the LED area, on the trailer's state at that
 * moment; exit depends on the tag alone.
 */
#include "character_world/EventosCenaPersonagem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "vehicle/Carretinha.h"

ENG_REGISTER_COMPONENT(EventosCenaPersonagem, "EventosCenaPersonagem")

void EventosCenaPersonagem::reflect(eng::ComponentBuilder<EventosCenaPersonagem>& r) {
    r.field("ligarLedCarretinha", &EventosCenaPersonagem::ligarLedCarretinha)
        .field("lojaDeRoupa", &EventosCenaPersonagem::lojaDeRoupa)
        .field("rodaviaVeiculos", &EventosCenaPersonagem::rodaviaVeiculos)
        .field("PersonagemEnterEvent", &EventosCenaPersonagem::PersonagemEnterEvent)
        .field("PersonagemExitEvent", &EventosCenaPersonagem::PersonagemExitEvent);
}

EventosCenaPersonagem::EventosCenaPersonagem() {
    PersonagemEnterEvent.setOwner(*this, "PersonagemEnterEvent");
    PersonagemExitEvent.setOwner(*this, "PersonagemExitEvent");
}

void EventosCenaPersonagem::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const Carretinha* carretinha = Carretinha::Instance();
    // The checks are independent: with `lojaDeRoupa` and `rodaviaVeiculos` both set, one entry
    // invokes the event twice.
    if (ligarLedCarretinha && carretinha && carretinha->som.ledSomInstalado) PersonagemEnterEvent.Invoke();
    if (lojaDeRoupa) PersonagemEnterEvent.Invoke();
    if (rodaviaVeiculos) PersonagemEnterEvent.Invoke();
}

void EventosCenaPersonagem::OnTriggerExit(eng::Collider& other) {
    // An exit can come without an entry event before it, as in an LED area entered with no trailer
    // present, so its listeners must tolerate that.
    if (other.gameObject().CompareTag("Player")) PersonagemExitEvent.Invoke();
}

void EventosCenaPersonagem::CheckContent(std::vector<std::string>& problems) const {
    PersonagemEnterEvent.CheckContent(problems);
    PersonagemExitEvent.CheckContent(problems);
}
