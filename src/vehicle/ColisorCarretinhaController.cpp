/*
 * Trigger zones make their own trailer the current Carretinha instance and switch the matching
 * on-screen buttons. Two reflected flags, which may both be set, decide whether a zone answers to
 * the tag EngateCarro, Player or both. Start must have resolved the trailer before an entry can
 * select it.
 */
#include "vehicle/ColisorCarretinhaController.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "vehicle/Carretinha.h"
#include "vehicle/EngatarCarretaSom.h"
#include "workshop_ui/FuncaoCarroUI.h"

ENG_REGISTER_COMPONENT(ColisorCarretinhaController, "ColisorCarretinhaController")

void ColisorCarretinhaController::reflect(eng::ComponentBuilder<ColisorCarretinhaController>& r) {
    r.field("carretinhaEngatar", &ColisorCarretinhaController::carretinhaEngatar)
        .field("painelCarretinha", &ColisorCarretinhaController::painelCarretinha);
}

namespace {
void mostrar(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* go = o.get()) go->SetActive(on);
}
}  // namespace

void ColisorCarretinhaController::Start() {
    // Climbs to the topmost ancestor, so the zone may sit at any depth, but the Carretinha must be
    // on that root object; otherwise entering leaves the current instance unchanged.
    eng::Transform* raiz = &transform();
    while (raiz->parent()) raiz = raiz->parent();
    carretinhaInstanciaNova = raiz->gameObject().GetComponent<Carretinha>();
}

// A null engate skips only the buttons; the trailer is still selected and the panel options still
// refreshed.
void ColisorCarretinhaController::OnTriggerEnter(eng::Collider& other) {
    EngatarCarretaSom* engate = EngatarCarretaSom::Instance();
    const std::string& tag = other.gameObject().tag();
    if (carretinhaEngatar && tag == "EngateCarro") {
        if (Carretinha* t = carretinhaInstanciaNova.get()) Carretinha::SetInstance(t);
        if (engate) mostrar(engate->btnEngatar, true);
    }
    if (painelCarretinha && tag == "Player") {
        if (Carretinha* t = carretinhaInstanciaNova.get()) Carretinha::SetInstance(t);
        if (engate) {
            mostrar(engate->bntAbrirPainelCarretinha, true);
            mostrar(engate->bntTirarOculos, false);
        }
        if (FuncaoCarroUI* painel = FuncaoCarroUI::Instance()) painel->AtivarOpDisponiveisCarretinha();
    }
}

// Leaving reverses the button changes only; the selected trailer stays selected.
void ColisorCarretinhaController::OnTriggerExit(eng::Collider& other) {
    EngatarCarretaSom* engate = EngatarCarretaSom::Instance();
    if (!engate) return;
    const std::string& tag = other.gameObject().tag();
    if (carretinhaEngatar && tag == "EngateCarro") mostrar(engate->btnEngatar, false);
    if (painelCarretinha && tag == "Player") {
        mostrar(engate->bntAbrirPainelCarretinha, false);
        mostrar(engate->bntTirarOculos, true);
    }
}
