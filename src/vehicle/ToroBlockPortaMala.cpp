/*
 * Blocks and releases the boot controls as the player enters and leaves the trigger, asking the
 * scene for them at each event.
 */
#include "vehicle/ToroBlockPortaMala.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

ENG_REGISTER_COMPONENT(ToroBlockPortaMala, "ToroBlockPortaMala")

ControlesPortaMala (*ToroBlockPortaMala::controlesDaCena)() = nullptr;

void ToroBlockPortaMala::reflect(eng::ComponentBuilder<ToroBlockPortaMala>&) {}

void ToroBlockPortaMala::OnTriggerEnter(eng::Collider& other) {
    if (!controlesDaCena || !other.gameObject().CompareTag("Player")) return;
    const ControlesPortaMala c = controlesDaCena();
    if (c.slide) c.slide->SetActive(false);
    if (c.botao) c.botao->setInteractable(false);
}

void ToroBlockPortaMala::OnTriggerExit(eng::Collider& other) {
    if (!controlesDaCena || !other.gameObject().CompareTag("Player")) return;
    // Fetched anew rather than kept from the entry, because mostrarSlide may have changed while
    // the player stood in the zone.
    const ControlesPortaMala c = controlesDaCena();
    if (c.slide) c.slide->SetActive(c.mostrarSlide);
    if (c.botao) c.botao->setInteractable(true);
}
