// Routes on a road graph, the navigator that follows the player, and the map view's two layouts.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "packages/navigation/MapPicture.h"
#include "packages/navigation/MapView.h"
#include "packages/navigation/Navigator.h"
#include "packages/navigation/RoadGraph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::Vec3;

namespace {

// A town of two streets crossing at (0, 0, 100): an avenue from z = 0 to 200 along x = 0 and a cross
// street from x = -100 to 100, plus a stretch that leads nowhere from the rest (far away, east).
struct Ruas : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture logged;
    pkg::RoadGraph* graph = nullptr;

    Ruas() {
        eng::log::setEcho(false);
        graph = engine.createObject("Ruas")->AddComponent<pkg::RoadGraph>();
        graph->nodes = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {-100, 0, 100}, {100, 0, 100}, {500, 0, 0}, {500, 0, 50}};
        graph->edges = {{0, 1}, {1, 2}, {1, 3}, {1, 4}, {5, 6}};
    }
};

bool near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-3f; }

}  // namespace

TEST_F(Ruas, ARouteJoinsTheRoadsFollowsThemAndLeavesThemForItsGoal) {
    const auto route = graph->FindRoute({5, 0, 20}, {-60, 0, 108});
    ASSERT_EQ(route.size(), 5u);
    EXPECT_TRUE(near(route[0], {5, 0, 20}));     // the start
    EXPECT_TRUE(near(route[1], {0, 0, 20}));     // onto the avenue
    EXPECT_TRUE(near(route[2], {0, 0, 100}));    // the crossing
    EXPECT_TRUE(near(route[3], {-60, 0, 100}));  // off the cross street
    EXPECT_TRUE(near(route[4], {-60, 0, 108}));  // the goal
}

TEST_F(Ruas, OfTwoWaysRoundABlockTheShorterIsTaken) {
    // A ring: from the crossing to (100, 0, 100) straight, or round by (0, 0, 200) and (100, 0, 200).
    graph->nodes.push_back({100, 0, 200});
    graph->edges.push_back({2, 7});
    graph->edges.push_back({7, 4});
    auto route = graph->FindRoute({0, 0, 190}, {100, 0, 190});
    ASSERT_EQ(route.size(), 4u);
    EXPECT_TRUE(near(route[1], {0, 0, 200}));
    EXPECT_TRUE(near(route[2], {100, 0, 200}));
    route = graph->FindRoute({0, 0, 110}, {100, 0, 110});
    ASSERT_EQ(route.size(), 4u);
    EXPECT_TRUE(near(route[1], {0, 0, 100}));
    EXPECT_TRUE(near(route[2], {100, 0, 100}));
}

TEST_F(Ruas, OnOneStretchTheRouteGoesStraightAlongIt) {
    const auto route = graph->FindRoute({0, 0, 130}, {0, 0, 180});
    ASSERT_EQ(route.size(), 2u);  // the road points are the start and goal themselves
    EXPECT_TRUE(near(route[0], {0, 0, 130}));
    EXPECT_TRUE(near(route[1], {0, 0, 180}));
}

TEST_F(Ruas, NoRouteWhereNoRoadLeadsOrThereAreNoUsableRoads) {
    EXPECT_TRUE(graph->FindRoute({0, 0, 10}, {500, 0, 30}).empty());
    EXPECT_TRUE(graph->FindRoute({0, 0, 10}, {NAN, 0, 30}).empty());
    graph->edges = {{0, 0}, {2, 99}, {-1, 1}};
    EXPECT_TRUE(graph->FindRoute({0, 0, 10}, {0, 0, 30}).empty());
    std::vector<std::string> problems;
    graph->CheckContent(problems);
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(Ruas, TheNavigatorLeadsFromThePlayerReroutesAsTheyMoveAndStops) {
    eng::GameObject* player = engine.createObject("Jogador");
    player->transform().setPosition({0, 0, 10});
    eng::GameObject* linha = engine.createObject("Rota");
    auto* nav = engine.createObject("GPS")->AddComponent<pkg::Navigator>();
    nav->roadGraph = graph;
    nav->player = &player->transform();
    nav->routeLine = &linha->transform();
    nav->rerouteFrames = 5;

    nav->SetTargetPoint({100, 0, 100});
    EXPECT_TRUE(nav->isNavigating);
    EXPECT_FLOAT_EQ(nav->RouteLength(), 190);
    ASSERT_EQ(linha->transform().childCount(), 2);  // one strip per stretch
    const eng::GameObject& strip = linha->transform().GetChild(1)->gameObject();
    EXPECT_TRUE(near(strip.transform().position(), {50, nav->lineHeight, 100}));
    EXPECT_FLOAT_EQ(strip.shape.size.z, 100 + nav->lineWidth);

    player->transform().setPosition({0, 0, 90});
    for (int i = 0; i < 5; ++i) engine.step(0.02f);  // a frame whose count is a multiple of 5 passes
    EXPECT_FLOAT_EQ(nav->RouteLength(), 110);

    nav->StopNavigation();
    EXPECT_FALSE(nav->isNavigating);
    EXPECT_TRUE(nav->route.empty());
    for (eng::Transform* t : linha->transform().children()) EXPECT_FALSE(t->gameObject().activeSelf());
    player->transform().setPosition({0, 0, 10});
    for (int i = 0; i < 5; ++i) engine.step(0.02f);
    EXPECT_TRUE(nav->route.empty());  // stopped: no rerouting
}

TEST_F(Ruas, ATargetThatIsNotAPlaceOrCannotBeReachedIsReportedOnce) {
    eng::GameObject* player = engine.createObject("Jogador");
    auto* nav = engine.createObject("GPS")->AddComponent<pkg::Navigator>();
    nav->roadGraph = graph;
    nav->player = &player->transform();
    nav->rerouteFrames = 1;

    nav->SetTargetPoint({std::numeric_limits<float>::infinity(), 0, 0});
    EXPECT_FALSE(nav->isNavigating);
    EXPECT_TRUE(logged.contains("is not a place"));

    nav->SetTargetPoint({500, 0, 20});
    for (int i = 0; i < 4; ++i) engine.step(0.02f);
    EXPECT_TRUE(nav->isNavigating);
    EXPECT_TRUE(nav->route.empty());
    EXPECT_EQ(logged.count("no road leads"), 1u);
}

TEST(Mapa, TheViewLaysThePanelOutAsTheFullMapOrTheNavigator) {
    eng::log::setEcho(false);
    eng::Engine engine;
    eng::GameObject* go = engine.createObject("Mapa");
    auto* panel = go->AddComponent<eng::RectTransform>();
    auto* view = go->AddComponent<pkg::MapView>();
    view->panel = panel;
    engine.step(0.02f);  // the first frame lays out the scene's mode: the navigator
    EXPECT_EQ(panel->anchorMin(), eng::Vec2(1, 1));
    EXPECT_EQ(panel->sizeDelta(), view->navigatorView.sizeDelta);

    view->ShowFullMap();
    EXPECT_EQ(view->mode, pkg::MapViewMode::FullMap);
    EXPECT_EQ(panel->anchorMin(), eng::Vec2(0, 0));
    EXPECT_EQ(panel->anchorMax(), eng::Vec2(1, 1));
    EXPECT_EQ(panel->sizeDelta(), eng::Vec2(0, 0));

    view->ShowNavigator();
    EXPECT_EQ(view->mode, pkg::MapViewMode::Navigator);
    EXPECT_EQ(panel->anchoredPosition(), view->navigatorView.anchoredPosition);
}

namespace {

// A 400 x 200 pixel drawing on a 1920 x 1080 screen, showing the test town.
struct Desenho : Ruas {
    eng::RectTransform* layer = nullptr;
    pkg::MapView* view = nullptr;
    pkg::MapPicture* mapa = nullptr;
    eng::GameObject* cursor = nullptr;

    Desenho() {
        eng::GameObject* panel = engine.createObject("Mapa");
        layer = panel->AddComponent<eng::RectTransform>();
        layer->setAnchorMin({0, 0});
        layer->setAnchorMax({0, 0});
        layer->setPivot({0, 0});
        layer->setSizeDelta({400, 200});
        view = panel->AddComponent<pkg::MapView>();
        view->mode = pkg::MapViewMode::FullMap;
        cursor = engine.createObject("Cursor");
        cursor->transform().setPosition({0, 0, 50});
        mapa = panel->AddComponent<pkg::MapPicture>();
        mapa->view = view;
        mapa->drawing = layer;
        mapa->roadGraph = graph;
        mapa->cursor = &cursor->transform();
        mapa->worldMin = {-100, 0};
        mapa->worldMax = {100, 200};  // fits the height: 1 pixel a metre, centred across
        mapa->roadWidth = 10;
        engine.step(0.02f);
    }
    static bool same(const eng::Rect& a, const eng::Rect& b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
               std::abs(a.height - b.height) < 1e-3f;
    }
    bool drawn(const eng::Rect& r) const {
        for (const eng::Rect& p : mapa->pieces())
            if (same(p, r)) return true;
        return false;
    }
};

}  // namespace

TEST_F(Desenho, TheFullMapShowsTheWholeAreaNorthUpWithTheRoadsAndTheCursor) {
    EXPECT_EQ(mapa->MapPoint({0, 0, 100}), eng::Vec2(200, 100));
    EXPECT_EQ(mapa->MapPoint({100, 0, 200}), eng::Vec2(300, 200));
    EXPECT_TRUE(drawn({195, 0, 10, 105}));    // the avenue's south half, cut at the bottom edge
    EXPECT_TRUE(drawn({95, 95, 110, 10}));    // the cross street's west half
    EXPECT_TRUE(drawn({194, 44, 12, 12}));    // the cursor
    EXPECT_EQ(mapa->pieces().size(), 5u);     // four stretches (the far one is outside) and the cursor
    for (const eng::Rect& p : mapa->pieces()) EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.xMax() <= 400 && p.yMax() <= 200);
}

TEST_F(Desenho, TheNavigatorFollowsTheCursorAndTheRouteAndTargetAreDrawnOnlyWhileNavigating) {
    auto* nav = engine.createObject("GPS")->AddComponent<pkg::Navigator>();
    nav->roadGraph = graph;
    nav->player = &cursor->transform();
    mapa->navigator = nav;
    view->mode = pkg::MapViewMode::Navigator;
    mapa->navigatorRange = 100;  // 4 pixels a metre
    engine.step(0.02f);
    EXPECT_EQ(mapa->MapPoint({0, 0, 50}), eng::Vec2(200, 100));
    const size_t roads = mapa->pieces().size();

    nav->SetTargetPoint({0, 0, 70});
    engine.step(0.02f);
    EXPECT_EQ(mapa->pieces().size(), roads + 2);  // the route's one stretch and the target
    EXPECT_TRUE(drawn({180, 160, 40, 40}));        // the target, 80 pixels north of the cursor
    nav->StopNavigation();
    engine.step(0.02f);
    EXPECT_EQ(mapa->pieces().size(), roads);
    size_t shown = 0;
    for (eng::Transform* t : layer->transform().children()) shown += t->gameObject().activeSelf();
    EXPECT_EQ(shown, roads);  // the pieces no longer needed are hidden, not left behind
}
