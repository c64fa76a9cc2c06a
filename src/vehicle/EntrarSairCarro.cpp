/*
 * Reacts only to colliders tagged "Player" and works on two levels: visibility of the enter button
 * follows presence in the zone, while its interactable state is set once, on entry. Start resolves
 * the button and the car that the trigger handlers rely on.
 */
#include "vehicle/EntrarSairCarro.h"

#include "engine/core/CallByName.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/GameController.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(EntrarSairCarro, "EntrarSairCarro")

void EntrarSairCarro::reflect(eng::ComponentBuilder<EntrarSairCarro>& r) {
    r.field("bntEntrar", &EntrarSairCarro::bntEntrar).field("carroNovaInstancia", &EntrarSairCarro::carroNovaInstancia);
}

void EntrarSairCarro::Start() {
    if (const GameController* gc = GameController::Instance())
        if (auto* bnt = gc->auxCarro.bntEntrarCarro.get()) bntEntrar = &bnt->gameObject();
    carroNovaInstancia = transform().root().gameObject().GetComponent<Carro>();
}

void EntrarSairCarro::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Comes before the Carro::Instance() lookup below, so the door tested is that of this zone's
    // car.
    if (Carro* carro = carroNovaInstancia.get()) Carro::SetInstance(carro);
    GameController* gc = GameController::Instance();
    if (gc) gc->SetIKCarro();
    eng::CallOnSceneComponent("FuncaoCarroUI", "AtivarOpDisponiveis");
    const Carro* atual = Carro::Instance();
    if (atual && !atual->portas.portaFL && gc)
        if (auto* bnt = gc->auxCarro.bntEntrarCarro.get()) bnt->setInteractable(true);
}

void EntrarSairCarro::OnTriggerStay(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // Repeated during the stay, so the button comes back if something else hides it while the
    // character is inside.
    if (auto* bnt = bntEntrar.get()) bnt->SetActive(true);
}

void EntrarSairCarro::OnTriggerExit(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (auto* bnt = bntEntrar.get()) bnt->SetActive(false);
}
