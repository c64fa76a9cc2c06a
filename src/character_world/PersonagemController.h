#pragma once
// The on-foot character: the walking player in the driving scene and the menu's display character.
// The one registered last is the single instance (set on creation, never searched for).
#include "engine/core/Component.h"

namespace eng {
class Animator;
}  // namespace eng

class PersonagemController : public eng::Component {
    ENG_COMPONENT(PersonagemController, eng::Component)

    // The character's own parts and its look (field `personagem`).
    struct Personagem {
        eng::Ref<eng::GameObject> player;          // the character object
        eng::Ref<eng::Animator> playerAnimator;    // the character's animator
        int numMeshSkinEscolhido = 0;  // chosen body (skin); each body keeps its own stored clothing
        static void reflect(eng::RecordBuilder<Personagem>& r);
    };

    int idPlayer = 0;  // which playable character this is (0 or 1); part of its stored keys
    Personagem personagem;

    // The character all others address; nullptr until a character is created.
    static PersonagemController* Instance();
    static void SetInstance(PersonagemController* p);

    void Awake() override;

private:
    static eng::Ref<PersonagemController> instance_;
};
