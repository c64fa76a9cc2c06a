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

// The banner is left alone when the scene has no advert service; none is created for it.
void banner(bool mostrar) {
    auto* ads = eng::FindObjectOfType<AnunciosController>();
    if (!ads) return;
    if (mostrar) ads->ShowBanner();
    else ads->HideBanner();
}

}  // namespace

void EventosCenas::OnTriggerEnter(eng::Collider& other) {
    const eng::GameObject& go = other.gameObject();
    if (go.CompareTag("ColisorCarro") && oficinaCarroEposto) {
        EnterEvent.Invoke();
        banner(false);
    }
    if (go.CompareTag("CarroInteragir") && portaoConstrucao) EnterEvent.Invoke();
    if (go.CompareTag("Carretinha") && oficinaCarretinha) {
        EnterEvent.Invoke();
        banner(false);
    }
    if (go.CompareTag("ColisorCarro") && destinoGPS) EnterEvent.Invoke();
}

void EventosCenas::OnTriggerExit(eng::Collider& other) {
    const eng::GameObject& go = other.gameObject();
    if (go.CompareTag("ColisorCarro") && oficinaCarroEposto) {
        ExitEvent.Invoke();
        banner(true);
    }
    if (go.CompareTag("CarroInteragir") && portaoConstrucao) ExitEvent.Invoke();
    if (go.CompareTag("Carretinha") && oficinaCarretinha) {
        ExitEvent.Invoke();
        banner(true);
    }
}

void EventosCenas::CheckContent(std::vector<std::string>& problems) const {
    EnterEvent.CheckContent(problems);
    ExitEvent.CheckContent(problems);
}
