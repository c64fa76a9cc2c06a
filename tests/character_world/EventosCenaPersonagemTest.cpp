// The on-foot areas of the driving scene: which walkers raise which events, and the shipped
// dealership and trailer LED areas showing their buttons to a character walking in.
#include "character_world/EventosCenaPersonagem.h"

#include "engine/physics/BoxCollider.h"
#include "game/CidadeFixture.h"

namespace {

struct Areas : Cidade {
    // Walks the character to `onde` and lets the physics see it there.
    void levar(const eng::Vec3& onde) {
        player().transform().setPosition(onde);
        frames(3);
    }
};

TEST_F(Areas, EachSetFlagRaisesTheEntryEventAndLeavingAlwaysRaisesTheExit) {
    carregar();
    struct Caso {
        bool led, roupa, loja, ledInstalado;
        const char* tag;
        int entra, sai;
    } casos[] = {
        {false, false, false, false, "Player", 0, 1},      // no flag: only the exit
        {false, false, true, false, "Player", 1, 1},
        {false, true, false, false, "Player", 1, 1},
        {false, true, true, false, "Player", 2, 1},        // two flags: the entry twice
        {true, false, false, false, "Player", 0, 1},       // LED area, no strip fitted
        {true, false, false, true, "Player", 1, 1},
        {true, true, true, true, "Player", 3, 1},
        {true, true, true, true, "ColisorCarro", 0, 0},    // the car, traffic: nothing
        {true, true, true, true, "Untagged", 0, 0},
    };
    for (const Caso& c : casos) {
        eng::GameObject* go = engine.createObject("Area");
        auto* area = go->AddComponent<EventosCenaPersonagem>();
        area->ligarLedCarretinha = c.led;
        area->lojaDeRoupa = c.roupa;
        area->rodaviaVeiculos = c.loja;
        Carretinha::Instance()->som.ledSomInstalado = c.ledInstalado;
        int entra = 0, sai = 0;
        area->PersonagemEnterEvent.AddListener(*area, [&] { ++entra; });
        area->PersonagemExitEvent.AddListener(*area, [&] { ++sai; });
        eng::BoxCollider* quem = colisor(c.tag);
        area->OnTriggerEnter(*quem);
        area->OnTriggerExit(*quem);
        EXPECT_EQ(entra, c.entra) << c.led << c.roupa << c.loja << c.ledInstalado << " " << c.tag;
        EXPECT_EQ(sai, c.sai) << c.led << c.roupa << c.loja << c.ledInstalado << " " << c.tag;
    }
}

TEST_F(Areas, TheLedAreaWithoutATrailerRaisesNoEntry) {
    carregar();
    eng::Destroy(&Carretinha::Instance()->gameObject());
    frames(1);
    auto* area = engine.createObject("Area")->AddComponent<EventosCenaPersonagem>();
    area->ligarLedCarretinha = true;
    int entra = 0;
    area->PersonagemEnterEvent.AddListener(*area, [&] { ++entra; });
    area->OnTriggerEnter(*colisor("Player"));
    EXPECT_EQ(entra, 0);
}

TEST_F(Areas, WalkingIntoTheShippedAreasShowsTheirButtons) {
    carregar();
    const std::string entrarLoja = "RodaviaVeiculos/CanvasEntradaLoja/bntEntrarLoja";
    const std::string led = "AreaLedCarretinha/CanvasLedCarretinha/bntLedCarretinha";
    EXPECT_FALSE(ativo(entrarLoja));
    levar(obj("RodaviaVeiculos/ZonaLoja")->transform().position() - eng::Vec3(0, 1, 0));
    EXPECT_TRUE(ativo(entrarLoja));
    levar(eng::Vec3(7, 0, 4));
    EXPECT_FALSE(ativo(entrarLoja));

    // The trailer's LED area: nothing without the strip fitted, the button with it.
    const eng::Vec3 ladoCarretinha = obj("AreaLedCarretinha/ZonaLed")->transform().position() + eng::Vec3(2, -1, 0);
    levar(ladoCarretinha);
    EXPECT_FALSE(ativo(led));
    levar(eng::Vec3(7, 0, 4));
    Carretinha::Instance()->som.ledSomInstalado = true;
    levar(ladoCarretinha);
    EXPECT_TRUE(ativo(led));
    levar(eng::Vec3(7, 0, 4));
    EXPECT_FALSE(ativo(led));
}

}  // namespace
