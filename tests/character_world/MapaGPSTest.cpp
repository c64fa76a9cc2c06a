// The GPS: destinations and their markers, the route to the chosen one, clearing, and the map view.
#include "character_world/MapaGPS.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using eng::Vec3;

namespace {

// Six destinations along one straight road, each with its marker; the player at the road's start.
struct Gps : ::testing::Test {
    eng::Engine engine;
    // The capture lives as long as the fixture, so it holds messages from the fixture's own set-up
    // as well as from the test body.
    eng::log::Capture logged;
    MapaGPS* gps = nullptr;
    pkg::Navigator* nav = nullptr;
    pkg::MapView* view = nullptr;
    eng::Image* icone = nullptr;
    std::array<eng::GameObject*, 6> marcadores{};

    // Wires the whole scene by hand before any frame runs. The road is a single edge of 100 along
    // z.
    Gps() {
        eng::log::setEcho(false);
        eng::GameObject* ruas = engine.createObject("GPS");
        auto* graph = ruas->AddComponent<pkg::RoadGraph>();
        graph->nodes = {{0, 0, 0}, {0, 0, 100}};
        graph->edges = {{0, 1}};
        nav = ruas->AddComponent<pkg::Navigator>();
        nav->roadGraph = graph;
        nav->player = &engine.createObject("Cursor")->transform();
        view = ruas->AddComponent<pkg::MapView>();
        view->panel = engine.createObject("Mapa")->AddComponent<eng::RectTransform>();
        icone = engine.createObject("targetIcon")->AddComponent<eng::Image>();
        gps = engine.createObject("MapaGPS")->AddComponent<MapaGPS>();
        gps->navigator = nav;
        gps->map = view;
        gps->targetIcon = icone;
        for (size_t i = 0; i < marcadores.size(); ++i) {
            eng::GameObject* destino = engine.createObject("Destino" + std::to_string(i));
            // Destination i stands 3 to the side of the road at z = 10 * (i + 1), so index 3 is at
            // z 40 and index 5 at z 60, the points the route test compares with.
            destino->transform().setPosition({3, 0, 10.0f * static_cast<float>(i + 1)});
            marcadores[i] = engine.createObject("Marcador");
            marcadores[i]->transform().SetParent(&destino->transform());
            // Markers start hidden, so one that is active later was shown by the GPS or by the
            // test itself.
            marcadores[i]->SetActive(false);
            gps->targets.emplace_back(&destino->transform());
        }
        // The step comes last, so whatever the components do in their first frame finds every
        // reference and all six destinations in place.
        engine.step(0.02f);
    }
    int mostrados() const {
        int n = 0;
        for (auto* m : marcadores) n += m->activeSelf();
        return n;
    }
};

}  // namespace

TEST_F(Gps, AtStartTheIconIsClearAndThereIsNoRoute) {
    // The icon is hidden through its alpha, not by deactivating its object; the markers use the
    // active flag instead.
    EXPECT_FLOAT_EQ(icone->color().a, 0);
    EXPECT_FALSE(nav->isNavigating);
    EXPECT_EQ(mostrados(), 0);
    EXPECT_EQ(MapaGPS::Instance(), gps);
}

TEST_F(Gps, ChoosingThreeThenFiveMovesTheMarkerAndTheRouteToFive) {
    gps->SetDestino(3);
    EXPECT_TRUE(marcadores[3]->activeSelf());
    EXPECT_EQ(icone->color(), eng::Color::white());
    EXPECT_EQ(nav->targetPoint, Vec3(3, 0, 40));

    gps->SetDestino(5);
    // The second choice must undo the first, otherwise two markers would be on and the count below
    // would be 2.
    EXPECT_FALSE(marcadores[3]->activeSelf());
    EXPECT_TRUE(marcadores[5]->activeSelf());
    EXPECT_EQ(mostrados(), 1);
    // An assertion that ends the test, because back() on an empty route is undefined.
    ASSERT_FALSE(nav->route.empty());
    // The route ends at the destination itself, not at the nearest point of the road, which would
    // be (0, 0, 60).
    EXPECT_EQ(nav->route.back(), Vec3(3, 0, 60));
    EXPECT_TRUE(nav->isNavigating);
}

TEST_F(Gps, ClearingTwiceStopsAndHidesTheSameMarkerAgainAndNothingElse) {
    gps->SetDestino(2);
    marcadores[4]->SetActive(true);  // shown by something else: not the GPS's to hide
    // The second pass clears a GPS that is already clear; the pass number in the messages tells
    // which of the two failed.
    for (int vez = 0; vez < 2; ++vez) {
        gps->LimparGPS();
        EXPECT_FALSE(nav->isNavigating) << vez;
        EXPECT_TRUE(nav->route.empty()) << vez;
        EXPECT_FALSE(marcadores[2]->activeSelf()) << vez;
        EXPECT_TRUE(marcadores[4]->activeSelf()) << vez;
        EXPECT_FLOAT_EQ(icone->color().a, 0) << vez;
    }
}

// Before any choice the GPS behaves as if destination 0 were the previous one, so a marker it
// never showed is still switched off.
TEST_F(Gps, TheFirstChoiceHidesTheMarkerOfDestinationZeroWhateverItsState) {
    marcadores[0]->SetActive(true);
    gps->SetDestino(4);
    EXPECT_FALSE(marcadores[0]->activeSelf());
    EXPECT_TRUE(marcadores[4]->activeSelf());
}

TEST_F(Gps, AnIndexWithNoDestinationClearsTheGpsAndIsReported) {
    gps->SetDestino(1);
    // With six destinations 6 is the first index past the end and -1 the first below the start.
    // The first bad call has marker 1 to hide, the second has nothing shown.
    for (int bad : {6, -1}) {
        gps->SetDestino(bad);
        EXPECT_TRUE(logged.contains("there is no destination " + std::to_string(bad)));
    }
    EXPECT_EQ(mostrados(), 0);
    EXPECT_FALSE(nav->isNavigating);
    gps->SetDestino(0);  // the last good destination's marker was hidden; the GPS still works
    EXPECT_TRUE(marcadores[0]->activeSelf());
}

TEST_F(Gps, OpeningAndClosingTheMapSwitchTheView) {
    gps->AbrirMapa();
    EXPECT_EQ(view->mode, pkg::MapViewMode::FullMap);
    // Closing is checked after opening, so Navigator here must come from the call and not from the
    // view's initial mode.
    gps->FecharMapa();
    EXPECT_EQ(view->mode, pkg::MapViewMode::Navigator);
}
