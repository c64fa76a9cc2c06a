#pragma once
// The on-foot character: the walking player in the driving scene and the menu's display character.
// It is the one place through which the rest of the game reaches the character's parts, and it owns
// the character's look: which body (skin, one of five meshes) and which clothing (one of seven body
// textures per skin) is worn. Both are stored per character and applied again on the next start.
//
// The one registered last is the single instance (set on creation, never searched for). Each
// character reads and writes the keys of its own `idPlayer` and skin, so the menu's character and a
// playable one in the same scene never write each other's choices.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Mesh.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "packages/rigging/TwoBoneIKConstraint.h"
#include "shared/AlvosIK.h"

#include <vector>

namespace TrqCharacter {
class Character;
}

namespace eng {
class Animator;
}  // namespace eng

class PersonagemController : public eng::Component {
    ENG_COMPONENT(PersonagemController, eng::Component)

    // IK target and pole of each hand and leg (field `ik`).
    using IK = AlvosIK;

    // The rig's two-bone constraints (field `ikRig`); getting in and out of the car sets their weights.
    struct IKRig {
        eng::Ref<pkg::TwoBoneIKConstraint> HandIKL, HandIKR, LegIKL, LegIKR;
        static void reflect(eng::RecordBuilder<IKRig>& r);
    };

    // Follow and look-at points of the two on-foot camera views (field `cameraAux`).
    struct CameraAux {
        eng::Ref<eng::Transform> seguir01, focus01, seguir02, focus02;
        static void reflect(eng::RecordBuilder<CameraAux>& r);
    };

    // The ground shadow (field `sombra`).
    struct Sombra {
        eng::Ref<eng::Transform> sombraPlayer;
        eng::Ref<eng::Projector> projetorSombra;
        static void reflect(eng::RecordBuilder<Sombra>& r);
    };

    // The character's own parts and its look (field `personagem`).
    struct Personagem {
        eng::Ref<eng::GameObject> player;          // the character object
        eng::Ref<eng::Animator> playerAnimator;    // the character's animator
        eng::Ref<eng::CharacterController> playerCharacterController;
        eng::Ref<TrqCharacter::Character> playerCharacter;
        eng::Ref<eng::SkinnedMeshRenderer> personagemSkined;  // the body
        eng::Ref<eng::BoxCollider> boxColliderPlayer;
        int numMeshSkinEscolhido = 0;  // chosen body (skin); each body keeps its own stored clothing
        int numRoupaEscolhida = 0;     // chosen clothing
        static void reflect(eng::RecordBuilder<Personagem>& r);
    };

    // Body meshes by skin number (field `meshSkins`).
    struct MeshSkins {
        std::vector<const eng::Mesh*> skin;
        static void reflect(eng::RecordBuilder<MeshSkins>& r);
    };

    // Body textures by clothing number, for skins 0, 1 and 2 (field `texturaSkin`).
    struct TexturaSkin {
        std::vector<const eng::Texture*> skin0, skin1, skin2;
        static void reflect(eng::RecordBuilder<TexturaSkin>& r);
    };

    static constexpr int kSkins = 5;
    static constexpr int kRoupas = 7;

    int idPlayer = 0;  // which playable character this is (0 or 1); part of its stored keys
    bool personagemMenu = false;
    eng::Ref<eng::GameObject> playerIKs;
    IK ik;
    IKRig ikRig;
    CameraAux cameraAux;
    Sombra sombra;
    Personagem personagem;
    MeshSkins meshSkins;
    TexturaSkin texturaSkin;

    // The character all others address; nullptr until a character is created.
    static PersonagemController* Instance();
    static void SetInstance(PersonagemController* p);

    // Stores the skin, reads this skin's stored clothing, and shows both.
    void TrocarSkinPersonagem(int skin);
    // Stores the clothing for the current skin and shows it.
    void TrocarRoupaPersonagem(int roupa);

    void Awake() override;
    void Start() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    void AplicarSkin();
    void AplicarRoupa();

    static eng::Ref<PersonagemController> instance_;
};
