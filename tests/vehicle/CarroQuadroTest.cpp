// The per-frame work (neon pulse, LED colour cycle, every second frame only) and the tow-deck zone.
#include "CarFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "vehicle/Carretinha.h"

#include <gtest/gtest.h>

using namespace carfix;

namespace {

struct CarroQuadro : ::testing::Test {
    Ambiente a;
    Carro* c = nullptr;
    CarroQuadro() {
        a.engine.time().maximumDeltaTime = 10;  // frames of a whole second
        a.montarCena();
        c = a.criar();
    }
    float intensidade() const { return c->neonCarro.neon->intensity; }
};

// Frames of 0 s and 1 s put whole seconds of game time on even and odd frame numbers at will.
TEST_F(CarroQuadro, TheNeonPulsesBetween20And100OnEvenFramesOnly) {
    c->neonCarro.oscNeonCarro = true;
    a.frame(0.0f);  // frame 0, t = 0
    EXPECT_FLOAT_EQ(intensidade(), 20);
    a.frame(1.0f);  // frame 1, t = 1: an odd frame changes nothing
    EXPECT_FLOAT_EQ(intensidade(), 20);
    a.frame(0.0f);  // frame 2, t = 1
    EXPECT_FLOAT_EQ(intensidade(), 100);
    a.frame(0.5f);  // frame 3
    EXPECT_FLOAT_EQ(intensidade(), 100);
    a.frame(0.0f);  // frame 4, t = 1.5
    EXPECT_FLOAT_EQ(intensidade(), 60);
    a.frame(0.5f);
    a.frame(0.0f);  // frame 6, t = 2
    EXPECT_FLOAT_EQ(intensidade(), 20);

    c->neonCarro.oscNeonCarro = false;  // the pulse stops where it is
    a.frame(1.0f);
    a.frame(0.0f);
    EXPECT_FLOAT_EQ(intensidade(), 20);
    c->NeonCarro(false);
    c->NeonCarro(true);
    EXPECT_FLOAT_EQ(intensidade(), 20);
}

TEST_F(CarroQuadro, TheLedCycleFollowsTheGradientAndStopsInItsLastColour) {
    SaveController::Instance()->SetCor(3, 5, {0, 1, 0, 1});  // the stored LED colour
    a.frame(0.0f);
    c->sonsCarro.ledSomInstalado = true;
    c->MudarSomPortaMala(1);
    c->LedRGBOnOff();
    ASSERT_TRUE(c->sonsCarro.rgbLedSom);
    a.frame(1.0f);  // odd frame
    EXPECT_EQ(c->sonsCarro.ledsSomMeshRender->material()->color(), (eng::Color{0, 1, 0, 1}));
    a.frame(0.0f);  // t = 1: half a rise of 2 s, halfway along the gradient
    const eng::Color meio{0.5f, 0, 0.5f, 1};
    EXPECT_EQ(c->sonsCarro.corLedSom, meio);
    EXPECT_EQ(c->sonsCarro.ledsSomMeshRender->material()->color(), meio);
    EXPECT_EQ(c->sonsCarro.LedSom_PointLight->color, meio);

    c->LedRGBOnOff();
    EXPECT_EQ(c->sonsCarro.corLedSom, (eng::Color{0, 1, 0, 1})) << "back to the stored colour";
    a.frame(1.0f);
    a.frame(0.0f);
    EXPECT_EQ(c->sonsCarro.ledsSomMeshRender->material()->color(), meio) << "shown only at the next apply";
    c->LedSomCarroAplicar();
    EXPECT_EQ(c->sonsCarro.ledsSomMeshRender->material()->color(), (eng::Color{0, 1, 0, 1}));
}

TEST_F(CarroQuadro, TheTowDeckRegistersTheFirstCarAndAnyCarLeavingEmptiesIt) {
    a.frame();
    Opcoes o;
    o.nome = "Outro";
    Carro* outro = a.criar(o);
    eng::GameObject* reboque = eng::InstantiateJson(
        objeto("Reboque", {{{"type", "Carretinha"}}},
               {{{"name", "Deck"}, {"tag", "CarroNoReboque"}, {"components", {{{"type", "BoxCollider"}, {"fields", {{"isTrigger", true}}}}}}},
                {{"name", "Outra"}, {"tag", "Untagged"}, {"components", {{{"type", "BoxCollider"}}}}}}));
    auto* carretinha = reboque->GetComponent<Carretinha>();
    eng::Collider& zona = *reboque->transform().Find("Deck")->gameObject().GetComponent<eng::Collider>();
    eng::Collider& parede = *reboque->transform().Find("Outra")->gameObject().GetComponent<eng::Collider>();

    c->OnTriggerEnter(parede);
    EXPECT_FALSE(carretinha->carroEmCimaReboque);
    c->OnTriggerEnter(zona);
    EXPECT_EQ(carretinha->carroEmCimaReboque.get(), c);
    outro->OnTriggerEnter(zona);
    EXPECT_EQ(carretinha->carroEmCimaReboque.get(), c) << "a second car does not replace the first";
    outro->OnTriggerExit(zona);
    EXPECT_FALSE(carretinha->carroEmCimaReboque);
    outro->OnTriggerEnter(zona);
    EXPECT_EQ(carretinha->carroEmCimaReboque.get(), outro);
    c->OnTriggerExit(parede);
    EXPECT_EQ(carretinha->carroEmCimaReboque.get(), outro);
}

}  // namespace
