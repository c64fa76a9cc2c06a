#include "game/EventosCenas.h"

#include "ads_links/AnunciosController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(EventosCenas, "EventosCenas")

void EventosCenas::reflect(eng::ComponentBuilder<EventosCenas>& r) {
    r.field("oficinaCarroEposto", &EventosCenas::oficinaCarroEposto)
        .field("oficinaCarretinha", &EventosCenas::oficinaCarretinha)
        .field("portaoConstrucao", &EventosCenas::portaoConstrucao)
        .field("destinoGPS", &EventosCenas::destinoGPS)
        .field("EnterEvent", &EventosCenas::EnterEvent)
        .field("ExitEvent", &EventosCenas::ExitEvent);
}

EventosCenas::EventosCenas() {
    EnterEvent.setOwner(*this, "EnterEvent");
    ExitEvent.setOwner(*this, "ExitEvent");
}

namespace {

// The roles in the order they are checked (several can apply to one collider): the flag, the tag it
// answers, whether the banner is away while that collider is inside, and whether leaving raises the
// exit event (leaving a navigation destination raises nothing).
struct Papel {
    bool EventosCenas::*ligado;
    const char* tag;
    bool escondeBanner;
    bool avisaSaida;
};
constexpr Papel kPapeis[] = {
    {&EventosCenas::oficinaCarroEposto, "ColisorCarro", true, true},
    {&EventosCenas::portaoConstrucao, "CarroInteragir", false, true},
    {&EventosCenas::oficinaCarretinha, "Carretinha", true, true},
    {&EventosCenas::destinoGPS, "ColisorCarro", false, false},
};

// The banner is left alone when the scene has no advert service; none is created for it.
void banner(bool mostrar) {
    auto* ads = eng::FindObjectOfType<AnunciosController>();
    if (!ads) return;
    if (mostrar) ads->ShowBanner();
    else ads->HideBanner();
}

}  // namespace

void EventosCenas::OnTriggerEnter(eng::Collider& other) {
    for (const Papel& p : kPapeis) {
        if (!(this->*p.ligado) || !other.gameObject().CompareTag(p.tag)) continue;
        EnterEvent.Invoke();
        if (p.escondeBanner) banner(false);
    }
}

void EventosCenas::OnTriggerExit(eng::Collider& other) {
    for (const Papel& p : kPapeis) {
        if (!p.avisaSaida || !(this->*p.ligado) || !other.gameObject().CompareTag(p.tag)) continue;
        ExitEvent.Invoke();
        if (p.escondeBanner) banner(true);
    }
}

void EventosCenas::CheckContent(std::vector<std::string>& problems) const {
    EnterEvent.CheckContent(problems);
    ExitEvent.CheckContent(problems);
}
