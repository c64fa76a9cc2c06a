// Paint, skins, glass tint and mirrors, in both material schemes.
#include "CarFixture.h"

#include "engine/ui/Slider.h"
#include "vehicle/IntensidadeCorVidros.h"

#include <gtest/gtest.h>

using namespace carfix;

namespace {

// Paint and glass are materials of this one renderer, as is the mirror, so the tests tell them
// apart by name or by slot.
eng::SkinnedMeshRenderer* corpo(Carro* c) { return acha(c, "Corpo")->GetComponent<eng::SkinnedMeshRenderer>(); }

// The newer scheme keeps paint and skin as named properties of one vehicle material. The older one
// uses the plain colour and main texture of a separate paint material, which is why each check
// exists twice.
TEST(CarroPintura, ASkinPaintsWhiteWithItsTextureInBothSchemes) {
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "newer scheme" : "older scheme");
        Ambiente a;
        a.montarCena();
        Opcoes o;
        o.jeitoNovo = novo;
        o.skinItem = false;
        Carro* c = a.criar(o);
        a.frame();
        // The fields are set directly and applied with MudarCorCarro, so the store plays no part
        // in what follows.
        c->carro.corCarro = {0.8f, 0.1f, 0.1f, 1};
        c->carro.corCarro_Metallic = 0.6f;
        c->carroSkin.numSkin = 1;
        c->MudarCorCarro();
        if (novo) {
            eng::Material* m = corpo(c)->findMaterial("MaterialVeiculos (Instance)");
            for (const char* p : {"_CorVeiculo", "_CorVeiculo2", "_CorVeiculo3"}) EXPECT_EQ(m->GetColor(p), eng::Color::white()) << p;
            EXPECT_EQ(m->GetTexture("_Skin")->name(), "teste_skin1");
            EXPECT_FLOAT_EQ(m->GetFloat("_Metalico"), 0.6f);
        } else {
            eng::Material* m = corpo(c)->findMaterial("CorCarro (Instance)");
            EXPECT_EQ(m->color(), eng::Color::white());
            EXPECT_EQ(m->mainTexture()->name(), "teste_skin1");
            EXPECT_FLOAT_EQ(m->GetFloat("_Metallic"), 0.6f);
        }
        // The vector holds the chosen paint, not the white that the skin puts on the material. The
        // paint survives in corCarro and returns when the skin is removed.
        EXPECT_EQ(c->carro.vectorCorCarro, eng::Vec3(0.8f, 0.1f, 0.1f));

        // Going back to skin 0 must also clear the texture, otherwise the old skin would remain
        // over the paint.
        c->carroSkin.numSkin = 0;
        c->MudarCorCarro();
        if (novo) {
            eng::Material* m = corpo(c)->findMaterial("MaterialVeiculos (Instance)");
            EXPECT_EQ(m->GetTexture("_Skin"), nullptr);
            EXPECT_EQ(m->GetColor("_CorVeiculo"), (eng::Color{0.8f, 0.1f, 0.1f, 1}));
            EXPECT_EQ(m->GetColor("_CorVeiculo2"), eng::Color::white()) << "only the first paint colour takes the paint";
        } else {
            eng::Material* m = corpo(c)->findMaterial("CorCarro (Instance)");
            EXPECT_EQ(m->mainTexture(), nullptr);
            EXPECT_EQ(m->color(), (eng::Color{0.8f, 0.1f, 0.1f, 1}));
        }
    }
}

TEST(CarroPintura, WithoutASkinOnlyTheFirstPaintColourChanges) {
    Ambiente a;
    a.montarCena();
    Carro* c = a.criar();
    a.frame();
    eng::Material* m = corpo(c)->findMaterial("MaterialVeiculos (Instance)");
    EXPECT_EQ(m->GetColor("_CorVeiculo"), eng::Color::red()) << "the store's default paint";
    // These two are the template's own colours, and without a skin the start-up leaves them alone.
    EXPECT_EQ(m->GetColor("_CorVeiculo2"), (eng::Color{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(m->GetColor("_CorVeiculo3"), (eng::Color{0.3f, 0.2f, 0.1f, 1}));
}

TEST(CarroPintura, TheSkinItemShowsWithSkinTwoAndHidesWithSkinOneOrNone) {
    Ambiente a;
    a.montarCena();
    Opcoes o;
    o.skins = 4;
    Carro* c = a.criar(o);
    a.frame();
    eng::GameObject* item = acha(c, "SkinItem");
    // The order of the steps matters. Skin 3 appears twice with different results: it leaves the
    // item as the previous skin had it, shown after skin 2 and hidden after skin 1.
    const std::pair<int, bool> passos[] = {{2, true}, {3, true}, {0, false}, {2, true}, {1, false}, {3, false}};
    for (auto [skin, mostrado] : passos) {
        c->carroSkin.numSkin = skin;
        c->MudarCorCarro();
        EXPECT_EQ(item->activeSelf(), mostrado) << "skin " << skin;
    }
}

TEST(CarroPintura, GlassTakesItsColourOnTheFirstGlassMaterialOfEachRenderer) {
    Ambiente a;
    a.montarCena();
    Opcoes o;
    o.doisVidros = true;
    Carro* c = a.criar(o);
    a.frame();
    c->carro.corVidro = {0.1f, 0.2f, 0.3f, 0.6f};
    c->MudarCorVidro();
    auto& mats = corpo(c)->materials();
    // An ASSERT, because the next lines index the list and must not run on a shorter one.
    ASSERT_EQ(mats.size(), 3u);
    EXPECT_EQ(mats[1].color(), (eng::Color{0.1f, 0.2f, 0.3f, 0.6f}));
    // White here means untouched: slot 2 is a second glass material, and the search stops at the
    // first one, in slot 1.
    EXPECT_EQ(mats[2].color(), eng::Color::white());
    // The vector has no alpha, so the 0.6 is found only in the colour itself.
    EXPECT_EQ(c->carro.vectorCorVidro, eng::Vec3(0.1f, 0.2f, 0.3f));
}

TEST(CarroPintura, TheMirrorShowsTheWorkingMirrorAndItsTextureWhenRealistic) {
    for (bool novo : {true, false}) {
        SCOPED_TRACE(novo ? "newer scheme" : "older scheme");
        Ambiente a;
        a.montarCena();
        Opcoes o;
        o.jeitoNovo = novo;
        Carro* c = a.criar(o);
        a.frame();
        // In the newer scheme the mirror picture is a property of the vehicle material; in the
        // older one it is the main texture of a mirror material.
        eng::Material* espelho = corpo(c)->findMaterial(novo ? "MaterialVeiculos (Instance)" : "RetrovisorFuncional (Instance)");
        const char* prop = novo ? "_RetrovisorTextura" : "_MainTex";
        EXPECT_FALSE(acha(c, "Retrovisor")->activeSelf()) << "every car starts with the still mirror";
        EXPECT_EQ(espelho->GetTexture(prop)->name(), "teste_retro_fake");
        // Two things change together: the working mirror object is switched on and the picture on
        // the body is exchanged.
        c->Retrovisor(true);
        EXPECT_TRUE(acha(c, "Retrovisor")->activeSelf());
        EXPECT_EQ(espelho->GetTexture(prop)->name(), "teste_retro_real");
        c->Retrovisor(false);
        EXPECT_EQ(espelho->GetTexture(prop)->name(), "teste_retro_fake");
    }
}

// The tint slider of the workshop.
struct Tinta : ::testing::Test {
    Ambiente a;
    Carro* c = nullptr;
    IntensidadeCorVidros* tinta = nullptr;
    eng::Slider* slider = nullptr;
    // The order counts: the tint is stored first so that the car loads it, and the slider is
    // created after the car it reads from. The pointers are null until a test calls this.
    void montar(float alfaGuardado) {
        a.montarCena();
        a.prefs().SetFloat("alfa_3_0", alfaGuardado);
        c = a.criar();
        eng::GameObject* go = eng::InstantiateJson(
            objeto("Tinta", {{{"type", "Slider"}, {"fields", {{"value", 0}}}}, {{"type", "IntensidadeCorVidros"}, {"fields", {{"slider", "."}}}}}));
        tinta = go->GetComponent<IntensidadeCorVidros>();
        slider = go->GetComponent<eng::Slider>();
        a.frame();
    }
};

TEST_F(Tinta, TheFirstFrameShowsTheStoredTintAndSetsItsValueWithoutStoring) {
    // The slider is created at 0, so a reading of 0.7 must have come from the car.
    montar(0.7f);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    EXPECT_FLOAT_EQ(tinta->valor, 0.7f) << "a colour picked now keeps the car's tint";
    EXPECT_FALSE(a.prefs().HasKey("corVidro3_0")) << "showing the tint stores nothing";
    EXPECT_EQ(IntensidadeCorVidros::Instance(), tinta);
}

TEST_F(Tinta, MovingTheSliderChangesOnlyTheAlphaAndStoresColourAndTint) {
    montar(0.5f);
    // The 2 is the glass colour, read back below through coresPeca.vidro. It is stored after the
    // car has started, so Init is needed to load it.
    SaveController::Instance()->SetCor(3, 2, {0.2f, 0.4f, 0.6f, 1});
    c->Init();
    slider->setValue(0.25f);
    // The test calls the handler itself once the slider has moved. The new 0.25 replaces the
    // alpha, while red, green and blue stay as loaded.
    tinta->AtualizarValor();
    EXPECT_EQ(c->carro.corVidro, (eng::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(corpo(c)->findMaterial("CorVidro (Instance)")->color(), c->carro.corVidro);
    SaveController* s = SaveController::Instance();
    // The stored colour carries the new alpha as well, so it agrees with the separately stored
    // tint.
    EXPECT_EQ(s->GetCor(3, s->coresPeca.vidro), c->carro.corVidro);
    EXPECT_FLOAT_EQ(s->GetAlfaVidro(3), 0.25f);
}

TEST(TintaSemCarro, WithoutACarTheSliderDoesNothing) {
    Ambiente a;
    a.montarCena();
    eng::GameObject* go = eng::InstantiateJson(
        objeto("Tinta", {{{"type", "Slider"}, {"fields", {{"value", 0.4}}}}, {{"type", "IntensidadeCorVidros"}, {"fields", {{"slider", "."}}}}}));
    a.frame();
    auto* tinta = go->GetComponent<IntensidadeCorVidros>();
    EXPECT_FLOAT_EQ(go->GetComponent<eng::Slider>()->value(), 0.4f);
    // Without a car the call must end before it takes over the slider's 0.4, so valor keeps its
    // initial 0.
    tinta->AtualizarValor();
    EXPECT_FLOAT_EQ(tinta->valor, 0.0f);
    // Only the scene's character has written (its skin and clothing, again on its first frame) and the
    // scene state (the music source it starts the scene on).
    EXPECT_EQ(a.prefs().keys(), (std::vector<std::string>{"RoupaPersonagem_00", "SkinPersonagem_0", "numPlayerMusica"}));
}

}  // namespace
