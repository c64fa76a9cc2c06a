/*
 * Switches one panel on or off by the tag of the collider that enters or leaves the trigger; a
 * collider with another tag, or an empty panel reference, changes nothing.
 */
#include "workshop_ui/OficinaEntrar.h"

#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(OficinaEntrar, "OficinaEntrar")

void OficinaEntrar::reflect(eng::ComponentBuilder<OficinaEntrar>& r) { r.field("painelOficina", &OficinaEntrar::painelOficina); }

void OficinaEntrar::OnTriggerEnter(eng::Collider& other) {
    if (other.gameObject().tag() == "ColisorCarro")
        if (eng::GameObject* p = painelOficina.get()) p->SetActive(true);
}

void OficinaEntrar::OnTriggerExit(eng::Collider& other) {
    if (other.gameObject().tag() == "ColisorCarro")
        if (eng::GameObject* p = painelOficina.get()) p->SetActive(false);
}
