// The car zones of the driving scene, fed contacts directly: a collider of each tag walking or driving
// into and out of them.
#include "CidadeFixture.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "packages/vehicle/DrivingCamera.h"
#include "vehicle/EntrarSairCarro.h"
#include "vehicle/EventoTurboTemporario.h"
#include "vehicle/EventosCenaCarro.h"

#include <nlohmann/json.hpp>
#include "packages/vehicle/CarController.h"

namespace {

// Adds event counters to the city fixture. Each listener shares ownership of its integer, so a
// counter stays valid while the vector grows or if an event fires after the calling scope has
// ended.
struct Zonas : Cidade {
    // Returns the new counter's index, to be handed to visto. Earlier listeners stay attached and
    // go on counting into their own integers, so a zone used in several rounds still starts each
    // one from zero.
    template <class Zona>
    int contar(eng::WidgetEvent<>& evento, Zona& zona) {
        auto n = std::make_shared<int>(0);
        evento.AddListener(zona, [n] { ++*n; });
        contadores.push_back(n);
        return static_cast<int>(contadores.size()) - 1;
    }
    // The index is not range checked; it must come from contar on the same fixture.
    int visto(int contador) const { return *contadores[static_cast<size_t>(contador)]; }
    std::vector<std::shared_ptr<int>> contadores;
};

TEST_F(Zonas, TheCarZoneMakesItsCarCurrentAndOffersTheEnterButton) {
    carregar();
    Carro& primeiro = carro();
    eng::GameObject* outro = eng::Instantiate(*eng::Resources::Load("Carros/Carro1"), eng::Vec3(30, 0, 0));
    frames(1);
    auto* zona = outro->transform().Find("ZonaEntrar")->gameObject().GetComponent<EntrarSairCarro>();
    eng::Button* bnt = gc().auxCarro.bntEntrarCarro.get();
    eng::GameObject& objBnt = bnt->gameObject();
    // Puts the first car back as the current one, so that a later change can come only from the
    // zone.
    Carro::SetInstance(&primeiro);

    // Another tag does nothing.
    zona->OnTriggerEnter(*colisor("ColisorCarro"));
    EXPECT_EQ(Carro::Instance(), &primeiro);

    // With its driver's door open the car becomes current, the button keeps its state.
    Carro* segundo = outro->GetComponent<Carro>();
    segundo->portas.portaFL = true;
    // Starting from false makes both outcomes visible: entering with the door open leaves it
    // false, entering with the door closed turns it true.
    bnt->setInteractable(false);
    eng::BoxCollider* pe = colisor("Player");
    zona->OnTriggerEnter(*pe);
    EXPECT_EQ(Carro::Instance(), segundo);
    // Becoming current also redirects the controller: its player position is now the second car's
    // outside spot, and the right hand's IK target hangs under that car.
    EXPECT_EQ(gc().posPlayer.get(), segundo->player.posPlayerFora.get());
    EXPECT_EQ(gc().ik.HandIKR->transform().parent(), &segundo->ik.HandIKR->transform());
    EXPECT_FALSE(bnt->interactable());
    segundo->portas.portaFL = false;
    zona->OnTriggerEnter(*pe);
    EXPECT_TRUE(bnt->interactable());

    zona->OnTriggerStay(*pe);
    EXPECT_TRUE(objBnt.activeSelf());
    zona->OnTriggerExit(*pe);
    EXPECT_FALSE(objBnt.activeSelf());
}

TEST_F(Zonas, SceneZonesFireByTagRoleAndTheCurrentCar) {
    carregar();
    auto* oficina = obj("ZonaOficinaPosto")->GetComponent<EventosCenaCarro>();
    auto* reboque = obj("ZonaOficinaCarretinha")->GetComponent<EventosCenaCarro>();
    auto* portao = obj("Portao/ZonaPortao")->GetComponent<EventosCenaCarro>();
    // Columns: zone, tag, player in the car, trailer coupled, then the expected enter and exit
    // counts. ZonaOficinaPosto fires on entry only with the player inside, but on exit either way.
    // ZonaPortao takes the car or the player on foot and ignores the trailer.
    // ZonaOficinaCarretinha takes only the trailer: coupled it counts 1 and 1, uncoupled 0 and 1.
    struct Caso {
        EventosCenaCarro* zona;
        const char* tag;
        bool dentro, engatada;
        int entra, sai;
    } casos[] = {
        {oficina, "ColisorCarro", true, false, 1, 1},  {oficina, "ColisorCarro", false, false, 0, 1},
        {oficina, "Player", true, false, 0, 0},        {portao, "ColisorCarro", false, false, 1, 1},
        {portao, "Player", false, false, 1, 1},        {portao, "Carretinha", false, true, 0, 0},
        {reboque, "Carretinha", false, true, 1, 1},    {reboque, "Carretinha", false, false, 0, 1},
        {reboque, "ColisorCarro", true, true, 0, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.zona->gameObject().name() << " " << k.tag);
        // Both flags live on the one car shared by the rows, so each row sets them before its
        // contacts.
        carro().carro.playerDentroCarro = k.dentro;
        carro().carretinhaEngatada = k.engatada;
        const int entra = contar(k.zona->CarEnterEvent, *k.zona), sai = contar(k.zona->CarExitEvent, *k.zona);
        eng::BoxCollider* c = colisor(k.tag);
        k.zona->OnTriggerEnter(*c);
        k.zona->OnTriggerExit(*c);
        EXPECT_EQ(visto(entra), k.entra);
        EXPECT_EQ(visto(sai), k.sai);
    }
    // The workshop zone's events show and hide its entry buttons.
    carro().carro.playerDentroCarro = true;
    gc().canvasCarro->SetActive(true);
    oficina->OnTriggerEnter(*colisor("ColisorCarro"));
    EXPECT_TRUE(ativo("Canvas/PainelCarro/bntEntrarOficina"));
    EXPECT_TRUE(ativo("Canvas/PainelCarro/bntEntrarPosto"));
}

TEST_F(Zonas, TheGateAnimatorRunsUntilASecondAfterEachExit) {
    carregar();
    auto* zona = obj("Portao/ZonaPortao")->GetComponent<EventosCenaCarro>();
    eng::Animator* animator = obj("Portao")->GetComponent<eng::Animator>();
    ASSERT_FALSE(animator->enabled());
    const int entra = contar(zona->CarEnterEvent, *zona);
    eng::BoxCollider* carroCol = colisor("ColisorCarro");
    eng::BoxCollider* pe = colisor("Player");
    zona->OnTriggerEnter(*carroCol);
    zona->OnTriggerEnter(*pe);
    // The zone does not track who is already inside: the car and then the player each fire the
    // enter event.
    EXPECT_EQ(visto(entra), 2);
    EXPECT_EQ(gc().animatorPortao.get(), animator);
    EXPECT_TRUE(animator->enabled());
    zona->OnTriggerExit(*carroCol);
    frames(30);
    zona->OnTriggerExit(*pe);
    // This is 62 frames after the first exit but only 32 after the second, so the switch-off
    // belongs to the first one, and the later exit did not postpone it.
    frames(32);
    EXPECT_FALSE(animator->enabled()) << "1 s after the first exit";
    // Switched on again by hand, since otherwise the second exit's own switch-off could not be
    // seen. It comes within the next 30 frames, 62 after that exit.
    animator->setEnabled(true);
    frames(30);
    EXPECT_FALSE(animator->enabled()) << "and again 1 s after the second";
}

TEST_F(Zonas, RefuellingFillsTheDrivingCamerasCarTo62LitresOrToTheBrim) {
    carregar();
    controlador().fuelTank = 3;
    gc().EntrarCarro();  // the driving camera follows the car the player sits in
    obj("ZonaOficinaPosto")->GetComponent<EventosCenaCarro>()->Abastecer();
    EXPECT_FLOAT_EQ(controlador().fuelTank, controlador().fuelTankCapacity) << "a tank under 62 litres is filled, not overfilled";
    // The level ends at the smaller of 62 and the capacity. With 80 litres of room it must stop at
    // 62, where filling to the brim would give 80.
    controlador().fuelTankCapacity = 80;
    obj("ZonaOficinaPosto")->GetComponent<EventosCenaCarro>()->Abastecer();
    EXPECT_FLOAT_EQ(controlador().fuelTank, 62);
}

TEST_F(Zonas, HiddenZonesSurpriseTheModelsTheyName) {
    carregar();
    // campos holds the zone's fields as JSON, modelo the idCarro given to the car, disparos the
    // enter events expected over one entry and one exit. SaveiroCros answers to model 0 and not to
    // 3, and numEasterEgg decides about the sticker: 1 shows it, 2 does not. With two flags set,
    // matching one is enough. eggDoisCarros doubles the count to 2. SaveiroQuadrada reacts to the
    // player on foot, not to the car's collider.
    struct Caso {
        const char* campos;
        const char* tag;
        int modelo;
        int disparos;
        bool adesivo;
    } casos[] = {
        {R"({"SaveiroCros": true, "numEasterEgg": 1})", "ColisorCarro", 0, 1, true},
        {R"({"SaveiroCros": true, "numEasterEgg": 2})", "ColisorCarro", 0, 1, false},
        {R"({"SaveiroCros": true, "numEasterEgg": 1})", "ColisorCarro", 3, 0, false},
        {R"({"SaveiroCros": true, "numEasterEgg": 1})", "Player", 0, 0, false},
        {R"({"GolQuadrado": true})", "ColisorCarro", 19, 1, false},
        {R"({"SaveiroG4": true, "Amarok": true})", "ColisorCarro", 23, 1, false},
        {R"({"Golf": true, "L200": true})", "ColisorCarro", 25, 1, false},
        {R"({"SaveiroCros": true, "eggDoisCarros": true})", "ColisorCarro", 0, 2, true},
        {R"({"SaveiroQuadrada": true})", "Player", 2, 1, false},
        {R"({"SaveiroQuadrada": true})", "ColisorCarro", 2, 0, false},
    };
    Carro& c = carro();
    // The rows overwrite the car's model number, so it is kept here and put back after the loop.
    const int modeloOriginal = c.carro.idCarro;
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.campos << " " << k.tag << " model " << k.modelo);
        // The same car serves all rows; without this reset a sticker, skin or muted sound from one
        // row would show up in the next.
        c.carro.adesivoEasterEgg->SetActive(false);
        c.sonsCarro.sons->SetActive(true);
        c.carroSkin.numSkin = 0;
        eng::GameObject* go = eng::InstantiateJson(nlohmann::json::parse(std::string(R"({"name": "Surpresa", "components": [
            {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "EventoTurboTemporario", "fields": )") + k.campos + "}]}"));
        auto* zona = go->GetComponent<EventoTurboTemporario>();
        const int n = contar(zona->CarEnterEvent, *zona);
        c.carro.idCarro = k.modelo;
        eng::BoxCollider* col = colisor(k.tag);
        zona->OnTriggerEnter(*col);
        zona->OnTriggerExit(*col);
        EXPECT_EQ(visto(n), k.disparos);
        EXPECT_EQ(c.carro.adesivoEasterEgg->activeSelf(), k.adesivo);
        // The zone object stays active unless its fields mention eggDoisCarros, which the test
        // finds by searching the JSON text.
        EXPECT_EQ(go->activeSelf(), std::string(k.campos).find("eggDoisCarros") == std::string::npos) << "a two-car zone is gone";
        // Only model 2 gets a skin, and only if the zone fired: the Player row ends with numSkin 2
        // and the sounds off, the ColisorCarro row with 0 and the sounds on.
        const bool skin = k.modelo == 2 && k.disparos > 0;
        EXPECT_EQ(c.carroSkin.numSkin, skin ? 2 : 0);
        EXPECT_EQ(c.sonsCarro.sons->activeSelf(), !skin);
        if (k.modelo == 19) {
            // The turbo is the first child of the selected roar, so the roar's index has to be
            // valid before its child can be read.
            eng::Transform* roar = c.ronco.roncos->transform().GetChild(c.ronco.roncoSelecionado);
            ASSERT_TRUE(roar && roar->GetChild(0));
            EXPECT_TRUE(roar->GetChild(0)->gameObject().activeSelf()) << "the turbo";
            EXPECT_EQ(controlador().driveType, pkg::WheelDrive::All);
        }
        eng::Destroy(go);
    }
    c.carro.idCarro = modeloOriginal;
    // None of the surprises is stored.
    EXPECT_FALSE(store->HasKey("skinCarro2"));
}

}  // namespace
