/*
 * Exposes the variant's flags by name and finds the shared instance lazily, on a request rather
 * than at start-up.
 */
#include "vehicle/ComponenteSom.h"

#include "engine/core/Engine.h"

ENG_REGISTER_COMPONENT(ComponenteSom, "ComponenteSom")

eng::Ref<ComponenteSom> ComponenteSom::instance_;

void ComponenteSom::reflect(eng::ComponentBuilder<ComponenteSom>& r) {
    r.field("semSom", &ComponenteSom::semSom)
        .field("corCaixa", &ComponenteSom::corCaixa)
        .field("corCorneta", &ComponenteSom::corCorneta)
        .field("corTwister", &ComponenteSom::corTwister)
        .field("TexturaFundoAltoFalante", &ComponenteSom::TexturaFundoAltoFalante);
}

ComponenteSom* ComponenteSom::Instance() {
    // With no current engine the search is skipped, so an empty record gives a null result.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<ComponenteSom>();
    return instance_.get();
}
