#include "character_world/PersonagemController.h"

#include "engine/animation/Animator.h"
#include "game/ChavesAtuais.h"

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

void PersonagemController::SetInstance(PersonagemController* p) {
    instance_ = p;
    // The stored clothing is keyed by the current character's number and body.
    ChavesAtuais::PublicarPersonagem(p, [](const eng::Component& c) {
        const auto& atual = static_cast<const PersonagemController&>(c);
        return ChavesPersonagem{atual.idPlayer, atual.personagem.numMeshSkinEscolhido};
    });
}

// A later character replaces an earlier one.
void PersonagemController::Awake() { SetInstance(this); }
