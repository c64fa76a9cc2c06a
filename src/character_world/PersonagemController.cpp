#include "character_world/PersonagemController.h"

ENG_REGISTER_COMPONENT(PersonagemController, "PersonagemController")

eng::Ref<PersonagemController> PersonagemController::instance_;

void PersonagemController::Personagem::reflect(eng::RecordBuilder<Personagem>& r) {
    r.field("player", &Personagem::player)
        .field("playerAnimator", &Personagem::playerAnimator)
        .field("numMeshSkinEscolhido", &Personagem::numMeshSkinEscolhido);
}

void PersonagemController::reflect(eng::ComponentBuilder<PersonagemController>& r) {
    r.field("idPlayer", &PersonagemController::idPlayer).field("personagem", &PersonagemController::personagem);
}

PersonagemController* PersonagemController::Instance() { return instance_.get(); }

void PersonagemController::SetInstance(PersonagemController* p) { instance_ = p; }

// A later character replaces an earlier one.
void PersonagemController::Awake() { SetInstance(this); }
