// The clothing shop in the driving scene, worked through its buttons: the style and clothing picks
// reach the character and the store at once, each style keeps its own clothing, the banner is away
// while the shop is open, and the style buttons show the current character's looks.
#include "character_world/LojaDeRoupa.h"

#include "../game/CidadeFixture.h"
#include "ads_links/AnunciosController.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "packages/ads/AdService.h"
#include "packages/ads/BannerView.h"

namespace {

constexpr const char* kLoja = "LojaDeRoupas/CanvasLojaRoupas/PainelLoja";

struct Loja : Cidade {
    Loja() {
        pkg::ads::AdService::resetSettings();
        pkg::ads::AdService::settings().loadDelay = 0.1f;
    }
    ~Loja() override { pkg::ads::AdService::resetSettings(); }

    void abrir() {
        // The shop's walk-in area shows the entry panel while the player stands at the door.
        obj("LojaDeRoupas/CanvasLojaRoupas/PainelEntrada")->SetActive(true);
        apertar("LojaDeRoupas/CanvasLojaRoupas/PainelEntrada/bntEntrarLojaRoupas");
    }
    void apertar(const std::string& path) {
        eng::GameObject* go = obj(path);
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->GetComponent<eng::Button>()->Press()) << path;
    }
    void botao(const std::string& nome) { apertar(std::string(kLoja) + "/" + nome); }
    bool bannerVisivel() { return AnunciosController::Instance()->bannerView->IsShown(); }
    PersonagemController& p() { return *PersonagemController::Instance(); }
    std::string textura() {
        const eng::Texture* t = p().personagem.personagemSkined->material()->GetTexture("_MainTex");
        return t ? t->name() : "none";
    }
    std::string look(const char* bnt) {
        const eng::Sprite* s = obj(std::string(kLoja) + "/" + bnt)->GetComponent<eng::Image>()->sprite();
        return s ? s->name() : "none";
    }
};

}  // namespace

TEST_F(Loja, PicksApplyAndStoreAtOnceAndEachStyleComesBackWithItsClothing) {
    carregar();
    frames(20);
    ASSERT_TRUE(bannerVisivel());
    abrir();
    EXPECT_TRUE(ativo(kLoja));
    EXPECT_FALSE(ativo("LojaDeRoupas/CanvasLojaRoupas/PainelEntrada"));
    EXPECT_FALSE(ativo("CanvasPlayer")) << "the on-foot controls are put away in the shop";
    EXPECT_FALSE(bannerVisivel());
    EXPECT_FALSE(character().enabled()) << "the character stands still in the shop";

    botao("roupa3");
    EXPECT_EQ(textura(), "leo_skin0_roupa3");
    EXPECT_EQ(store->GetInt("RoupaPersonagem_00"), 3);
    botao("bntEstilo1");
    EXPECT_EQ(p().personagem.numMeshSkinEscolhido, 1);
    EXPECT_EQ(textura(), "leo_skin1_roupa0");
    botao("roupa6");
    EXPECT_EQ(store->GetInt("RoupaPersonagem_01"), 6);
    botao("bntEstilo0");
    EXPECT_EQ(p().personagem.numRoupaEscolhida, 3);
    EXPECT_EQ(textura(), "leo_skin0_roupa3");
    EXPECT_EQ(store->GetInt("SkinPersonagem_0"), 0);

    botao("bntSairLoja");
    EXPECT_FALSE(ativo(kLoja));
    EXPECT_TRUE(ativo("LojaDeRoupas/CanvasLojaRoupas/PainelEntrada"));
    EXPECT_TRUE(ativo("CanvasPlayer"));
    EXPECT_TRUE(bannerVisivel());
    EXPECT_TRUE(character().enabled());

    // Movement that was already off (a dance) is left off on the way out.
    character().setEnabled(false);
    abrir();
    botao("bntSairLoja");
    EXPECT_FALSE(character().enabled());
}

TEST_F(Loja, TheStyleButtonsShowTheLooksOfTheCharacterAtEachOpening) {
    carregar();
    const struct {
        int idPlayer;
        const char *look0, *look1;
    } casos[] = {{0, "LookLeo0", "LookLeo1"}, {1, "LookLeticia0", "LookLeticia1"}, {0, "LookLeo0", "LookLeo1"}};
    for (const auto& k : casos) {
        p().idPlayer = k.idPlayer;
        abrir();
        EXPECT_EQ(look("bntEstilo0"), k.look0) << k.idPlayer;
        EXPECT_EQ(look("bntEstilo1"), k.look1) << k.idPlayer;
        botao("bntSairLoja");
    }
}
