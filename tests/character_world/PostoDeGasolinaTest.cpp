// The gas station in the shipped town: the keypad and its displays, buying, the pump's 10-cent steps
// into the car's tank, a tank that fills first, and leaving or clearing while the pump runs.
#include "character_world/PostoDeGasolina.h"

#include "../game/CidadeFixture.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

struct Posto : Cidade {
    PostoDeGasolina* posto = nullptr;

    // The car in the town with `litros` in its tank, its engine off (an idling engine burns fuel),
    // and the station's screen opened.
    void abrir(float litros) {
        carregar();
        controlador().KillEngine();
        controlador().fuelTank = litros;
        obj("Posto")->SetActive(true);
        posto = obj("Posto")->GetComponent<PostoDeGasolina>();
        ASSERT_TRUE(posto);
        frames(1);
    }
    void teclar(std::initializer_list<int> digitos) {
        for (int d : digitos) posto->Botoes(d);
    }
    std::string dinheiro() { return obj("Posto/Painel/Visor/Dinheiro")->GetComponent<eng::Text>()->text(); }
    std::string litros() { return obj("Posto/Painel/Visor/Litros")->GetComponent<eng::Text>()->text(); }
    float tanque() { return controlador().fuelTank; }
};

TEST_F(Posto, OpeningReadsTheTankAndStartsClear) {
    abrir(40);
    EXPECT_FLOAT_EQ(posto->precoGasolina, 5);
    EXPECT_FLOAT_EQ(posto->capacidadeTotal, 45);  // the first start's car, Carro0
    EXPECT_FLOAT_EQ(posto->capacidadeAtual, 40);
    EXPECT_FLOAT_EQ(posto->pegaQtsLitros, 5);
    EXPECT_EQ(dinheiro(), "");
    EXPECT_EQ(litros(), "");
    EXPECT_NEAR(obj("Posto/Painel/Tanque/Gasolina")->GetComponent<eng::Image>()->fillAmount(), 40.0f / 45, 1e-4);
}

TEST_F(Posto, FiftyBuysTenLitresInFiveHundredSteps) {
    abrir(30);
    teclar({5, 0});
    EXPECT_EQ(dinheiro(), "$B: 50");
    EXPECT_EQ(litros(), "10.00 LT");
    EXPECT_FLOAT_EQ(posto->litroEmML, 20);
    EXPECT_FLOAT_EQ(posto->valorPagarCentavos, 5000);

    posto->Comprar();
    frames(2);  // one step
    EXPECT_EQ(dinheiro(), "$B: 49.90");
    EXPECT_EQ(litros(), "0.02 LT");
    EXPECT_NEAR(tanque(), 30.02f, 1e-4);
    frames(996);
    EXPECT_TRUE(posto->abastecer) << "499 steps in";
    frames(2);
    EXPECT_FALSE(posto->abastecer);
    EXPECT_EQ(dinheiro(), "$B: 0.00");
    EXPECT_EQ(litros(), "10.00 LT");
    EXPECT_NEAR(tanque(), 40, 2e-3);
    EXPECT_NEAR(posto->pegaQtsLitros, 5, 2e-3);
    EXPECT_FLOAT_EQ(posto->valor, 0);
    auto* gauge = obj("Posto/Painel/Tanque/Gasolina")->GetComponent<eng::Image>();
    EXPECT_NEAR(gauge->fillAmount(), 40.0f / 45, 1e-4);
    EXPECT_EQ(gauge->color(), eng::Color(0, 1, 0, 1));

    teclar({1});  // the keypad is free again after a fill
    EXPECT_EQ(dinheiro(), "$B: 1");
}

TEST_F(Posto, OnlyThreeKeysCountAndBuyingNothingPumpsNothing) {
    abrir(10);
    posto->Comprar();
    frames(4);
    EXPECT_FALSE(posto->abastecer);
    EXPECT_FLOAT_EQ(tanque(), 10);

    teclar({1, 2, 3, 4, 5});
    EXPECT_EQ(dinheiro(), "$B: 123");
    EXPECT_FLOAT_EQ(posto->valor, 123);
    posto->Corrigir();
    teclar({0, 7});
    EXPECT_EQ(dinheiro(), "$B: 07");
    EXPECT_EQ(litros(), "1.40 LT");
    EXPECT_FLOAT_EQ(posto->valor, 7);

    posto->Botoes(12);  // a key that is no digit is ignored and does not count
    teclar({1});
    EXPECT_EQ(dinheiro(), "$B: 071");
}

TEST_F(Posto, ATankThatFillsFirstStopsFullAndNeverOverflows) {
    abrir(44);
    teclar({5, 0});
    posto->Comprar();
    frames(98);
    EXPECT_TRUE(posto->abastecer) << "49 steps: 0.98 l";
    frames(2);
    EXPECT_FALSE(posto->abastecer);
    EXPECT_FLOAT_EQ(tanque(), 45);
    EXPECT_EQ(dinheiro(), "$B: 45.00");
    EXPECT_EQ(litros(), "1.00 LT");
    EXPECT_FLOAT_EQ(posto->pegaQtsLitros, 0);

    // Full already: buying ends at the first step with nothing poured.
    teclar({9});
    posto->Comprar();
    frames(4);
    EXPECT_FALSE(posto->abastecer);
    EXPECT_FLOAT_EQ(tanque(), 45);
}

TEST_F(Posto, LeavingKeepsWhatWasPumpedAndClearingEndsTheFill) {
    abrir(20);
    teclar({5});
    posto->Comprar();
    frames(20);  // ten steps: 0.2 l
    posto->Sair();
    obj("Posto")->SetActive(false);
    frames(10);
    EXPECT_NEAR(tanque(), 20.2f, 1e-4);

    obj("Posto")->SetActive(true);  // what was left to pay is dropped
    frames(1);
    EXPECT_FLOAT_EQ(posto->valorPagarCentavos, 0);
    EXPECT_NEAR(posto->capacidadeAtual, 20.2f, 1e-4);
    posto->Comprar();
    EXPECT_FALSE(posto->abastecer);

    teclar({5});
    posto->Comprar();
    frames(4);
    posto->Corrigir();  // mid-fill: nothing more is poured
    frames(4);
    EXPECT_FALSE(posto->abastecer);
    EXPECT_NEAR(tanque(), 20.24f, 1e-4);
}

TEST_F(Posto, TheStationButtonOpensTheScreenAndItsOwnButtonClosesIt) {
    carregar();
    gc().EntrarCarro();
    evento("Entrar");
    // The quick fill fills the driving camera's car with 62 litres, or to the brim of a smaller tank.
    controlador().fuelTank = 3;
    obj("Posto")->GetComponent<PostoDeGasolina>()->Abastecer();
    EXPECT_FLOAT_EQ(controlador().fuelTank, 45);
    controlador().fuelTankCapacity = 80;
    obj("Posto")->GetComponent<PostoDeGasolina>()->Abastecer();
    EXPECT_FLOAT_EQ(controlador().fuelTank, 62);

    obj("Canvas/PainelCarro/bntEntrarPosto")->SetActive(true);  // as the station's zone does
    EXPECT_TRUE(obj("Canvas/PainelCarro/bntEntrarPosto")->GetComponent<eng::Button>()->Press());
    EXPECT_TRUE(ativo("Posto"));
    EXPECT_FALSE(ativo("Canvas/PainelCarro"));
    EXPECT_TRUE(obj("Posto/Painel/bntSair")->GetComponent<eng::Button>()->Press());
    EXPECT_FALSE(ativo("Posto"));
    EXPECT_TRUE(ativo("Canvas/PainelCarro"));
}

}  // namespace
