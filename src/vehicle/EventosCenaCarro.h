#pragma once
// A place in the driving scene that reacts to the car or the character: the car workshop and gas
// station (the current car driven in with the player in it), a construction-site gate (the car or the
// character; its animator on the zone's parent is switched on for the scene state's gate button and
// off again 1 s after each exit), and the trailer workshop (the trailer, while the current car tows
// it). What the enter and exit events do is scene content. It also carries the refuel action.
#include "engine/core/Component.h"
#include "engine/ui/WidgetEvent.h"

class EventosCenaCarro : public eng::Component {
    ENG_COMPONENT(EventosCenaCarro, eng::Component)

    bool oficinaCarroEposto = false;
    bool oficinaCarretinha = false;
    bool portaoConstrucao = false;
    eng::WidgetEvent<> CarEnterEvent;
    eng::WidgetEvent<> CarExitEvent;

    EventosCenaCarro();

    // Fills the driving camera's car to 62 litres, or to the brim of a smaller tank.
    void Abastecer();
    // The same fill, for the other places that offer it (the gas station's quick fill).
    static void AbastecerCarroDoJogador();
    void DesligarAnimatorPortao();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void CheckContent(std::vector<std::string>& problems) const override;
};
