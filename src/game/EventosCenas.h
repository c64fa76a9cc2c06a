#pragma once
// A trigger volume of the driving scene that raises scene-set events when the car, the trailer or the
// car's interaction collider comes in or goes out. Its role flags say which: a car workshop or gas
// station entrance (the car's body), a trailer workshop entrance (the trailer), a construction gate (the
// car's interaction collider) or a navigation destination (the car's body; entry only). In the two
// workshop entrances the banner advert is hidden while the car or trailer stands in them. What the
// events do is scene content.
#include "engine/core/Component.h"
#include "engine/ui/WidgetEvent.h"

class EventosCenas : public eng::Component {
    ENG_COMPONENT(EventosCenas, eng::Component)

    bool oficinaCarroEposto = false;
    bool oficinaCarretinha = false;
    bool portaoConstrucao = false;
    bool destinoGPS = false;
    eng::WidgetEvent<> EnterEvent;
    eng::WidgetEvent<> ExitEvent;

    EventosCenas();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void CheckContent(std::vector<std::string>& problems) const override;
};
