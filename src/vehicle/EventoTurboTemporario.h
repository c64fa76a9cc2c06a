#pragma once
// A hidden zone with surprises for particular car models (by the current car's `idCarro`): a sticker,
// a turbo with all-wheel drive, a special skin. Each flag set on the zone is checked in turn when a
// collider enters; several may fire for one entry. Nothing here is stored: the surprises last until the
// car starts again.
#include "engine/core/Component.h"
#include "engine/ui/WidgetEvent.h"

class EventoTurboTemporario : public eng::Component {
    ENG_COMPONENT(EventoTurboTemporario, eng::Component)

    bool eggDoisCarros = false;
    bool SaveiroCros = false;
    bool GolQuadrado = false;
    bool SaveiroG4 = false;
    bool Amarok = false;
    bool Golf = false;
    bool L200 = false;
    bool SaveiroQuadrada = false;
    int numEasterEgg = 1;  // which of the two model-0 surprises this is
    eng::WidgetEvent<> CarEnterEvent;

    EventoTurboTemporario();

    void OnTriggerEnter(eng::Collider& other) override;
    void CheckContent(std::vector<std::string>& problems) const override;
};
