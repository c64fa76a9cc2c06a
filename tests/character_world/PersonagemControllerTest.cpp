// The character's look: stored skin and clothing per character, what each applies, the capsule's
// collisions on the playable and menu characters, and the guards against short template tables.
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "CharacterFixture.h"

using namespace chartest;

namespace {

// Reads the look from the renderer itself, its shared mesh and main texture, so a controller that
// only updates its chosen numbers would not pass.
struct Look : Mundo {
    // Runs one frame before returning, so the controller has started and applied the stored look.
    // Keys a test wants read at the start must therefore be in the store before this call.
    PersonagemController* criar(const std::string& path = "Player/Leo") {
        PersonagemController* p = instanciar(path)->GetComponent<PersonagemController>();
        frames(1);
        return p;
    }
    static const eng::Mesh* malha(PersonagemController* p) { return p->personagem.personagemSkined->sharedMesh; }
    static const eng::Texture* textura(PersonagemController* p) {
        return p->personagem.personagemSkined->material()->GetTexture("_MainTex");
    }
    // A missing texture becomes the name "none", so a comparison fails with a readable message
    // instead of dereferencing null.
    static std::string nome(const eng::Texture* t) { return t ? t->name() : "none"; }
};

}  // namespace

TEST_F(Look, AFirstStartShowsSkinZeroAndClothingZeroForBothCharacters) {
    for (const char* path : {"Player/Leo", "Player/Leticia"}) {
        PersonagemController* p = criar(path);
        EXPECT_EQ(p->personagem.numMeshSkinEscolhido, 0) << path;
        EXPECT_EQ(p->personagem.numRoupaEscolhida, 0) << path;
        EXPECT_EQ(malha(p), p->meshSkins.skin[0]) << path;
        EXPECT_EQ(textura(p), p->texturaSkin.skin0[0]) << path;
        EXPECT_EQ(p->sombra.sombraPlayer->parent(), nullptr) << path;  // the shadow left the body
    }
    // The default of -1 stands for a missing key, so reading 0 proves that the start wrote its
    // choice to the store. In the clothing key below, the digits are character 1 and skin 0.
    EXPECT_EQ(store->GetInt("SkinPersonagem_1", -1), 0);
    EXPECT_EQ(store->GetInt("RoupaPersonagem_10", -1), 0);
}

// Clothing is stored per character and skin. Skin 1 gets clothing 4 and skin 0 gets clothing 2;
// going back to skin 1 must bring 4 back with no further clothing call.
TEST_F(Look, EverySkinRemembersItsOwnClothing) {
    PersonagemController* p = criar();
    p->TrocarSkinPersonagem(1);
    p->TrocarRoupaPersonagem(4);
    p->TrocarSkinPersonagem(0);
    p->TrocarRoupaPersonagem(2);
    p->TrocarSkinPersonagem(1);
    EXPECT_EQ(p->personagem.numRoupaEscolhida, 4);
    EXPECT_EQ(nome(textura(p)), "leo_skin1_roupa4");
    EXPECT_EQ(malha(p)->name(), "leo_corpo1");
    p->TrocarSkinPersonagem(0);
    EXPECT_EQ(nome(textura(p)), "leo_skin0_roupa2");
    // The first digit is the character and the second the skin: 01 is skin 1 of character 0, 00
    // its skin 0.
    EXPECT_EQ(store->GetInt("RoupaPersonagem_01"), 4);
    EXPECT_EQ(store->GetInt("RoupaPersonagem_00"), 2);
    EXPECT_EQ(store->GetInt("SkinPersonagem_0"), 0);
}

TEST_F(Look, SkinsAndClothingOutsideTheirTablesFallBackAsTheyShould) {
    PersonagemController* p = criar();
    // A clothing other than 0, so a texture that was wrongly reset to entry 0 would show in its
    // name.
    p->TrocarRoupaPersonagem(3);
    struct Caso {
        int skin, roupa;
        const char* mesh;
        const char* tex;  // expected body texture afterwards
    };
    // The rows share one character and their order matters. The first four expect the texture set
    // just above to survive, although clothing 0 is asked for each time; the skin 2 rows replace
    // that texture, so they come last.
    const Caso casos[] = {
        {3, 0, "leo_corpo3", "leo_skin0_roupa3"},  // skins 3 and 4 change the mesh only
        {4, 0, "leo_corpo4", "leo_skin0_roupa3"},
        {9, 0, "leo_corpo0", "leo_skin0_roupa3"},  // unknown skin: mesh 0, texture left alone
        {-1, 0, "leo_corpo0", "leo_skin0_roupa3"},
        {2, 8, "leo_corpo2", "leo_skin2_roupa0"},  // unknown clothing: entry 0 of the table
        {2, -3, "leo_corpo2", "leo_skin2_roupa0"},
    };
    for (const Caso& k : casos) {
        // Skin first: the clothing call picks from the table of the skin chosen at that moment.
        p->TrocarSkinPersonagem(k.skin);
        p->TrocarRoupaPersonagem(k.roupa);
        EXPECT_EQ(malha(p)->name(), k.mesh) << k.skin << "/" << k.roupa;
        EXPECT_EQ(nome(textura(p)), k.tex) << k.skin << "/" << k.roupa;
    }
}

// The two objects have only the store in common. Skin 2 and clothing 5 differ from the first-start
// zeros, so defaults cannot pass for restored values.
TEST_F(Look, TheStoredLookComesBackOnTheNextStart) {
    {
        PersonagemController* p = criar("Player/Leticia");
        p->TrocarSkinPersonagem(2);
        p->TrocarRoupaPersonagem(5);
        eng::Destroy(&p->gameObject());
        // A frame for the destruction to take effect before the second character is created.
        frames(1);
    }
    PersonagemController* p = criar("Player/Leticia");
    EXPECT_EQ(p->personagem.numMeshSkinEscolhido, 2);
    EXPECT_EQ(p->personagem.numRoupaEscolhida, 5);
    EXPECT_EQ(nome(textura(p)), "leticia_skin2_roupa5");
}

TEST_F(Look, TheMenuCharacterKeepsItsCollisionsAndThePlayableOneLosesThem) {
    PersonagemController* menu = criar("Player/LeoMenu");
    // Created second on purpose: the instance check at the end needs the playable character to be
    // the later one.
    PersonagemController* jogavel = criar("Player/Leo");
    EXPECT_TRUE(menu->personagem.playerCharacterController->detectCollisions());
    EXPECT_FALSE(jogavel->personagem.playerCharacterController->detectCollisions());
    EXPECT_EQ(PersonagemController::Instance(), jogavel);  // the later one
}

TEST_F(Look, TwoCharactersInOneSceneKeepTheirOwnKeys) {
    // Set before the characters are created, because the look is read at their start. The clothing
    // key is for character 1 with skin 1.
    store->SetInt("SkinPersonagem_1", 1);
    store->SetInt("RoupaPersonagem_11", 6);
    PersonagemController* menu = criar("Player/LeoMenu");        // character 0
    PersonagemController* leticia = criar("Player/Leticia");     // character 1, now the instance
    // The calls go to the character that is not the current instance, so a controller that took
    // its number from Instance() would write Leticia's keys.
    menu->TrocarSkinPersonagem(2);
    menu->TrocarRoupaPersonagem(3);
    EXPECT_EQ(store->GetInt("SkinPersonagem_0"), 2);
    EXPECT_EQ(store->GetInt("RoupaPersonagem_02"), 3);
    EXPECT_EQ(store->GetInt("SkinPersonagem_1"), 1);
    EXPECT_EQ(store->GetInt("RoupaPersonagem_11"), 6);
    EXPECT_EQ(leticia->personagem.numRoupaEscolhida, 6);
    // This key would combine Leticia's number, 1, with the skin 2 chosen on the other character.
    EXPECT_FALSE(store->HasKey("RoupaPersonagem_12"));
}

TEST_F(Look, ShortTemplateTablesAreNeverReadPastTheirEnd) {
    PersonagemController* p = criar();
    // Leaves meshes 0 and 1 and, for skin 1, clothing 0 to 2, so mesh 3 and clothing 5 requested
    // below lie past the end and must fall back to entry 0. The cut comes after the start, which
    // has already applied a look from full tables.
    p->meshSkins.skin.resize(2);
    p->texturaSkin.skin1.resize(3);
    eng::log::Capture logged;
    p->TrocarSkinPersonagem(3);  // a body the template lacks
    EXPECT_EQ(malha(p), p->meshSkins.skin[0]);
    p->TrocarSkinPersonagem(1);
    p->TrocarRoupaPersonagem(5);  // clothing the table lacks
    EXPECT_EQ(textura(p), p->texturaSkin.skin1[0]);
    EXPECT_TRUE(logged.contains("no mesh for skin 3"));
    EXPECT_TRUE(logged.contains("no texture for clothing 5 of skin 1"));
    // Kept before the table is emptied: with no entry 0 left to fall back on, the texture on the
    // body has to stay this one.
    const eng::Texture* shown = textura(p);
    p->texturaSkin.skin1.clear();
    p->TrocarRoupaPersonagem(1);  // an empty table changes nothing
    EXPECT_EQ(textura(p), shown);
}

TEST_F(Look, TheShippedCharactersPassTheirContentCheck) {
    for (const char* path : {"Player/Leo", "Player/Leticia", "Player/LeoMenu", "Player/LeticiaMenu"}) {
        eng::GameObject* go = instanciar(path);
        // A fresh list for each character, so a problem is reported under the path it belongs to.
        std::vector<std::string> problems;
        for (eng::Component* c : go->GetComponentsInChildren<eng::Component>(true)) c->CheckContent(problems);
        EXPECT_TRUE(problems.empty()) << path << ": " << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(go->tag(), "Player");
        // The ragdoll under the hips holds neither the capsule nor the box collider.
        auto* hips = go->transform().Find("Modelo/Quadril");
        // The lines below dereference the hips. A failure here ends the whole test, so the
        // remaining characters are not checked.
        ASSERT_TRUE(hips) << path;
        EXPECT_FALSE(hips->GetComponentInChildren<eng::CharacterController>(true));
        EXPECT_TRUE(hips->GetComponentInChildren<eng::Rigidbody>(true));
    }
}
