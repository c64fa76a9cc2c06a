// The scene trigger volumes: which tag raises which event for each role, the banner hidden while the
// car or trailer stands in a workshop entrance, and where the driving scene uses them.
#include "game/EventosCenas.h"

#include "CidadeFixture.h"
#include "ads_links/AnunciosController.h"
#include "character_world/MapaGPS.h"
#include "engine/physics/BoxCollider.h"
#include "packages/ads/AdService.h"
#include "packages/ads/BannerView.h"
#include "packages/navigation/Navigator.h"

namespace {

// The ad settings are reached through static calls and outlast one test, so they are reset on the
// way in and on the way out; otherwise the shortened load delay would leak into tests run later.
struct Eventos : Cidade {
    Eventos() {
        pkg::ads::AdService::resetSettings();
        pkg::ads::AdService::settings().loadDelay = 0.1f;
    }
    ~Eventos() override { pkg::ads::AdService::resetSettings(); }

    void carregarComBanner() {
        carregar();
        frames(20);
        ASSERT_TRUE(banner() && banner()->IsShown());
    }
    pkg::ads::BannerView* banner() { return AnunciosController::Instance()->bannerView.get(); }
    // The tests hand this collider to OnTriggerEnter and OnTriggerExit themselves, so the tag
    // decides the outcome and no physics overlap has to be staged.
    eng::BoxCollider* colisor(const char* tag) {
        eng::GameObject* go = engine.createObject(std::string("Contato") + tag);
        go->setTag(tag);
        go->transform().setPosition(eng::Vec3(0, 50, 500));
        return go->AddComponent<eng::BoxCollider>();
    }
    // Zones made here all add to the same two counters, so a test that makes several has to clear
    // them between zones.
    EventosCenas* zona(bool oficina, bool carretinha, bool portao, bool destino) {
        auto* z = engine.createObject("Zona")->AddComponent<EventosCenas>();
        z->oficinaCarroEposto = oficina;
        z->oficinaCarretinha = carretinha;
        z->portaoConstrucao = portao;
        z->destinoGPS = destino;
        z->EnterEvent.AddListener(*z, [this] { ++entradas; });
        z->ExitEvent.AddListener(*z, [this] { ++saidas; });
        return z;
    }
    int entradas = 0, saidas = 0;
};

}  // namespace

TEST_F(Eventos, EachRoleAnswersItsOwnTagAndTheWorkshopEntrancesHideTheBanner) {
    carregarComBanner();
    // entra and sai count how often each event is raised, because the roles are tested one by one.
    // In the row with two roles, ColisorCarro matches both the workshop and the destination: entry
    // gives 1 + 1 = 2, exit gives 1 + 0 = 1.
    struct Caso {
        bool oficina, carretinha, portao, destino;
        const char* tag;
        int entra, sai;
        bool bannerDentro;  // the banner while the collider is inside
    } casos[] = {
        {true, false, false, false, "ColisorCarro", 1, 1, false},
        {true, false, false, false, "Carretinha", 0, 0, true},
        {true, false, false, false, "Player", 0, 0, true},
        {false, true, false, false, "Carretinha", 1, 1, false},
        {false, true, false, false, "ColisorCarro", 0, 0, true},
        {false, false, true, false, "CarroInteragir", 1, 1, true},
        {false, false, true, false, "ColisorCarro", 0, 0, true},
        {false, false, false, true, "ColisorCarro", 1, 0, true},  // a destination raises only the entry
        {false, false, false, true, "CarroInteragir", 0, 0, true},
        {true, false, false, true, "ColisorCarro", 2, 1, false},  // several roles: each one raises
        {false, false, false, false, "ColisorCarro", 0, 0, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << k.tag << " " << k.oficina << k.carretinha << k.portao << k.destino);
        // Zones and colliders of earlier rows stay in the scene; only the counters start again.
        entradas = saidas = 0;
        EventosCenas* z = zona(k.oficina, k.carretinha, k.portao, k.destino);
        eng::BoxCollider* c = colisor(k.tag);
        z->OnTriggerEnter(*c);
        EXPECT_EQ(entradas, k.entra);
        EXPECT_EQ(banner()->IsShown(), k.bannerDentro);
        z->OnTriggerExit(*c);
        EXPECT_EQ(saidas, k.sai);
        // This also sets up the next row, which expects a shown banner where its tag does not
        // match.
        EXPECT_TRUE(banner()->IsShown()) << "shown again on the way out";
    }
}

TEST_F(Eventos, WithoutAnAdvertServiceTheEventsStillRunAndNoneIsCreated) {
    // The test loads no town, so no advert controller exists. One zone holds both workshop roles:
    // the car enters through the first, the trailer leaves through the second, and each raises one
    // event.
    EventosCenas* z = zona(true, true, false, false);
    z->OnTriggerEnter(*colisor("ColisorCarro"));
    z->OnTriggerExit(*colisor("Carretinha"));
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(saidas, 1);
    EXPECT_EQ(eng::FindObjectOfType<AnunciosController>(true), nullptr);
}

TEST_F(Eventos, TheTownsWorkshopEntrancesHideTheBannerAndReachingTheChosenDestinationEndsTheRoute) {
    carregarComBanner();
    auto* posto = obj("ZonaOficinaPosto")->GetComponent<EventosCenas>();
    auto* reboque = obj("ZonaOficinaCarretinha")->GetComponent<EventosCenas>();
    ASSERT_TRUE(posto && reboque);
    eng::BoxCollider* carroCol = colisor("ColisorCarro");
    eng::BoxCollider* carretinhaCol = colisor("Carretinha");
    posto->OnTriggerEnter(*carroCol);
    EXPECT_FALSE(banner()->IsShown());
    // The car has to leave first: its exit brings the banner back, so the hidden banner checked
    // next is the trailer zone's doing.
    posto->OnTriggerExit(*carroCol);
    reboque->OnTriggerEnter(*carretinhaCol);
    EXPECT_FALSE(banner()->IsShown());
    reboque->OnTriggerExit(*carretinhaCol);
    EXPECT_TRUE(banner()->IsShown());

    MapaGPS* gps = MapaGPS::Instance();
    gps->SetDestino(3);
    frames(1);
    pkg::Navigator* nav = gps->navigator.get();
    ASSERT_TRUE(nav && nav->isNavigating);
    // Another destination's arrival area is off while it is not the chosen one.
    EXPECT_FALSE(ativo("DestinosGPS/OficinaPosto/Marcador/Chegada"));
    ASSERT_TRUE(ativo("DestinosGPS/LojaRoupas/Marcador/Chegada"));
    // Entry alone must end the trip: no exit is sent, in line with the destination row of the
    // table, which raises nothing on leaving. The marker, parent of the area, goes off as well.
    obj("DestinosGPS/LojaRoupas/Marcador/Chegada")->GetComponent<EventosCenas>()->OnTriggerEnter(*carroCol);
    EXPECT_FALSE(nav->isNavigating);
    EXPECT_FALSE(ativo("DestinosGPS/LojaRoupas/Marcador"));
}
