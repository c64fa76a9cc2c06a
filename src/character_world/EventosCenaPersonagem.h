#pragma once
// An area of the driving scene that reacts to the on-foot player walking in or out: the clothing
// shop, the vehicle dealership and the trailer's LED sound strip. Each flag that is set raises the
// entry event once when the player walks in (the LED area only while a trailer with its LED strip
// fitted is in the scene); walking out raises the exit event once, whatever the flags. What the
// events do is scene content.
#include "engine/core/Component.h"
#include "engine/ui/WidgetEvent.h"

class EventosCenaPersonagem : public eng::Component {
    ENG_COMPONENT(EventosCenaPersonagem, eng::Component)

    bool ligarLedCarretinha = false;
    bool lojaDeRoupa = false;
    bool rodaviaVeiculos = false;
    eng::WidgetEvent<> PersonagemEnterEvent;
    eng::WidgetEvent<> PersonagemExitEvent;

    EventosCenaPersonagem();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void CheckContent(std::vector<std::string>& problems) const override;
};
