/*
 * Holds the current character and dresses it from the stored choices. Awake makes it the current
 * instance and publishes the source of the clothing key; Start then loads the body number. A body
 * change runs through TrocarSkinPersonagem, AplicarSkin, TrocarRoupaPersonagem and AplicarRoupa in
 * that order, while a clothing change enters at the third step. The two chosen numbers in
 * `personagem` are the state these steps share, and they keep the number as picked even where the
 * display falls back to entry 0.
 */
#include "character_world/PersonagemController.h"

#include "character_world/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/animation/Animator.h"
#include "game/ChavesAtuais.h"
#include "game/SaveController.h"

ENG_REGISTER_COMPONENT(PersonagemController, "PersonagemController")

eng::Ref<PersonagemController> PersonagemController::instance_;

void PersonagemController::IKRig::reflect(eng::RecordBuilder<IKRig>& r) {
    r.field("HandIKL", &IKRig::HandIKL).field("HandIKR", &IKRig::HandIKR).field("LegIKL", &IKRig::LegIKL).field("LegIKR", &IKRig::LegIKR);
}

void PersonagemController::CameraAux::reflect(eng::RecordBuilder<CameraAux>& r) {
    r.field("seguir01", &CameraAux::seguir01)
        .field("focus01", &CameraAux::focus01)
        .field("seguir02", &CameraAux::seguir02)
        .field("focus02", &CameraAux::focus02);
}

void PersonagemController::Sombra::reflect(eng::RecordBuilder<Sombra>& r) {
    r.field("sombraPlayer", &Sombra::sombraPlayer).field("projetorSombra", &Sombra::projetorSombra);
}

// The two chosen numbers can be loaded with the object, but Start replaces both with what the
// prefs hold.
void PersonagemController::Personagem::reflect(eng::RecordBuilder<Personagem>& r) {
    r.field("player", &Personagem::player)
        .field("playerAnimator", &Personagem::playerAnimator)
        .field("playerCharacterController", &Personagem::playerCharacterController)
        .field("playerCharacter", &Personagem::playerCharacter)
        .field("personagemSkined", &Personagem::personagemSkined)
        .field("boxColliderPlayer", &Personagem::boxColliderPlayer)
        .field("numMeshSkinEscolhido", &Personagem::numMeshSkinEscolhido)
        .field("numRoupaEscolhida", &Personagem::numRoupaEscolhida);
}

void PersonagemController::MeshSkins::reflect(eng::RecordBuilder<MeshSkins>& r) { r.field("skin", &MeshSkins::skin); }

void PersonagemController::TexturaSkin::reflect(eng::RecordBuilder<TexturaSkin>& r) {
    r.field("skin0", &TexturaSkin::skin0).field("skin1", &TexturaSkin::skin1).field("skin2", &TexturaSkin::skin2);
}

void PersonagemController::reflect(eng::ComponentBuilder<PersonagemController>& r) {
    r.field("idPlayer", &PersonagemController::idPlayer)
        .field("personagemMenu", &PersonagemController::personagemMenu)
        .field("playerIKs", &PersonagemController::playerIKs)
        .field("ik", &PersonagemController::ik)
        .field("ikRig", &PersonagemController::ikRig)
        .field("cameraAux", &PersonagemController::cameraAux)
        .field("sombra", &PersonagemController::sombra)
        .field("personagem", &PersonagemController::personagem)
        .field("meshSkins", &PersonagemController::meshSkins)
        .field("texturaSkin", &PersonagemController::texturaSkin);
    r.method("TrocarSkinPersonagem", &PersonagemController::TrocarSkinPersonagem)
        .method("TrocarRoupaPersonagem", &PersonagemController::TrocarRoupaPersonagem);
}

// Does not search the scene: it gives the character last passed to `SetInstance`, and nullptr
// before the first one or once that one is destroyed.
PersonagemController* PersonagemController::Instance() { return instance_.get(); }

void PersonagemController::SetInstance(PersonagemController* p) {
    instance_ = p;
    // The stored clothing is keyed by the current character's number and body.
    ChavesAtuais::PublicarPersonagem(p, [](const eng::Component& c) {
        // The numbers are read whenever the callback runs, not captured now, so a later change of
        // body is seen without publishing again. The cast requires the component to be a
        // PersonagemController.
        const auto& atual = static_cast<const PersonagemController&>(c);
        return ChavesPersonagem{atual.idPlayer, atual.personagem.numMeshSkinEscolhido};
    });
}

// A later character replaces an earlier one.
void PersonagemController::Awake() { SetInstance(this); }

void PersonagemController::Start() {
    // The shadow stays on the ground instead of moving with the body's hierarchy.
    if (eng::Transform* shadow = sombra.sombraPlayer.get()) shadow->SetParent(nullptr);
    // With nothing stored the body is 0, and the call below then writes that 0 to the prefs.
    personagem.numMeshSkinEscolhido = eng::prefs().GetInt(SaveController::ChaveSkinPersonagem(idPlayer), 0);
    TrocarSkinPersonagem(personagem.numMeshSkinEscolhido);
    // Other bodies and capsules pass through the walking character; its own moves still collide.
    if (!personagemMenu)
        if (auto* capsule = personagem.playerCharacterController.get()) capsule->setDetectCollisions(false);
}

// Stores the number as given, without a range check; AplicarSkin handles numbers that have no
// mesh.
void PersonagemController::TrocarSkinPersonagem(int skin) {
    eng::prefs().SetInt(SaveController::ChaveSkinPersonagem(idPlayer), skin);
    personagem.numMeshSkinEscolhido = skin;
    // Clothing is stored per character and body: for character 1 and skin 2 the key is built from
    // (1, 2), with 0 as the default. This read must come before AplicarSkin, which saves
    // `numRoupaEscolhida` under the new body's key. With the former body's number still in the
    // field, that save would overwrite the choice stored for the new body.
    personagem.numRoupaEscolhida = eng::prefs().GetInt(SaveController::ChaveRoupaPersonagem(idPlayer, skin), 0);
    AplicarSkin();
}

// Saves under the body currently chosen, so `numMeshSkinEscolhido` must be up to date before this
// call. The choices of the other bodies are left alone.
void PersonagemController::TrocarRoupaPersonagem(int roupa) {
    personagem.numRoupaEscolhida = roupa;
    eng::prefs().SetInt(SaveController::ChaveRoupaPersonagem(idPlayer, personagem.numMeshSkinEscolhido), roupa);
    AplicarRoupa();
}

// Skin numbers outside the five bodies show body 0. A template with fewer meshes than that shows
// body 0 too, rather than reading past its list.
void PersonagemController::AplicarSkin() {
    const int n = personagem.numMeshSkinEscolhido;
    const auto& meshes = meshSkins.skin;
    if (eng::SkinnedMeshRenderer* body = personagem.personagemSkined.get(); body && !meshes.empty()) {
        // With three meshes, skin 4 is a valid number without a mesh, so it logs a warning and
        // shows mesh 0. Skin 9 or -1 shows mesh 0 without a warning.
        const bool known = n >= 0 && n < kSkins && n < static_cast<int>(meshes.size());
        if (!known && n >= 0 && n < kSkins)
            eng::log::warn("PersonagemController on '{}': no mesh for skin {}; showing skin 0", gameObject().name(), n);
        body->sharedMesh = meshes[known ? static_cast<size_t>(n) : 0];
    }
    // A new mesh needs the texture of its own body, so clothing is applied again even if its
    // number did not change. This also runs when there is no renderer or mesh, and it writes the
    // number back to the prefs.
    TrocarRoupaPersonagem(personagem.numRoupaEscolhida);
}

// Skins 0 to 2 have clothing tables; other skins keep whatever texture the body has. Clothing numbers
// outside the seven (or outside a short table) show entry 0.
void PersonagemController::AplicarRoupa() {
    const std::vector<const eng::Texture*>* table = nullptr;
    switch (personagem.numMeshSkinEscolhido) {
        case 0: table = &texturaSkin.skin0; break;
        case 1: table = &texturaSkin.skin1; break;
        case 2: table = &texturaSkin.skin2; break;
        default: return;
    }
    // The fallback below reads entry 0, so the table must hold at least one texture.
    if (table->empty()) return;
    const int n = personagem.numRoupaEscolhida;
    // With a table of five, clothing 6 warns and shows entry 0, while 7 or -1 shows entry 0
    // without a warning. The stored number is not corrected in either case.
    const bool known = n >= 0 && n < kRoupas && n < static_cast<int>(table->size());
    if (!known && n >= 0 && n < kRoupas)
        eng::log::warn("PersonagemController on '{}': no texture for clothing {} of skin {}; showing clothing 0",
                       gameObject().name(), n, personagem.numMeshSkinEscolhido);
    eng::SkinnedMeshRenderer* body = personagem.personagemSkined.get();
    eng::Material* material = body ? body->material() : nullptr;
    if (material) material->SetTexture("_MainTex", (*table)[known ? static_cast<size_t>(n) : 0]);
}

void PersonagemController::CheckContent(std::vector<std::string>& problems) const {
    const std::string who = "PersonagemController on '" + gameObject().name() + "'";
    // Stricter than the display code: a list that is too long is reported too, although its extra
    // entries are just never shown.
    if (meshSkins.skin.size() != kSkins)
        problems.push_back(who + " has " + std::to_string(meshSkins.skin.size()) + " body meshes; it needs " + std::to_string(kSkins));
    // The order matters, since the index doubles as the skin number in the message.
    const std::vector<const eng::Texture*>* tables[] = {&texturaSkin.skin0, &texturaSkin.skin1, &texturaSkin.skin2};
    for (int i = 0; i < 3; ++i)
        if (tables[i]->size() != kRoupas)
            problems.push_back(who + " has " + std::to_string(tables[i]->size()) + " clothing textures for skin " + std::to_string(i) +
                               "; it needs " + std::to_string(kRoupas));
    if (!personagem.personagemSkined) problems.push_back(who + " has no body renderer (personagem.personagemSkined)");
}
