// The snapping list, the scroll-bar list and the drag threshold, on small lists built in code: drags
// released short of, past and far past the snap fraction, the glide and its easing, a drag that stops a
// glide, the bar pulled onto the nearest item, next and previous, and the threshold by screen width.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerActions.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "workshop_ui/DragSensitivity.h"
#include "workshop_ui/DragSnapper.h"
#include "workshop_ui/SwiperController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using json = nlohmann::json;

namespace {

// Runs three pieces of list handling on small scenes: a list that glides to an item after a drag,
// a list whose scroll bar is pulled to an item frame by frame, and a drag threshold worked out
// from the screen width. Base owns the engine and steps it by 1/60 s, so glide times come out as
// numbers of frames. With five items the positions are 0, 0.25, 0.5, 0.75 and 1, so item i sits at
// i * 0.25. The snapper tests call its drag handlers directly, except the one that goes through
// the event system.
json objeto(const std::string& nome, json componentes = json::array(), json filhos = json::array()) {
    return {{"name", nome}, {"components", std::move(componentes)}, {"children", std::move(filhos)}};
}

json itens(int n) {
    json f = json::array();
    for (int i = 0; i < n; ++i) f.push_back(objeto("Item" + std::to_string(i), {{{"type", "RectTransform"}}}));
    return f;
}

struct Base : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture logged;
    Base() { eng::log::setEcho(false); }
    // The pointer is set by a static call and is not part of this engine, so it is released here;
    // a test that holds it could otherwise leave it pressed for the next.
    ~Base() override { eng::Input::setPointer({0, 0}, false); }
    void frame(float dt = 1.0f / 60) { engine.step(dt); }
    void segundos(float s) {
        // The 0.5 rounds to the nearest frame: 0.05 s gives 3.5, cut to 3. Without it a product
        // just under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) frame();
    }
    bool escrito(const std::string& texto) const { return logged.contains(texto); }
};

// ---- DragSnapper: five items, 0.25 apart ----

struct Snapper : Base {
    DragSnapper* d = nullptr;
    eng::ScrollRect* scroll = nullptr;

    // Unrestricted movement without inertia leaves the list where a drag put it, so later movement
    // comes from the snapper. The final frame lets it start and go to startItem.
    void criar(json campos, int n = 5) {
        json lista = objeto("Lista",
                            {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 50}}}}},
                             {{"type", "ScrollRect"}, {"fields", {{"content", "Container"}, {"movementType", "Unrestricted"}, {"inertia", false}}}},
                             {{"type", "DragSnapper"}, {"fields", std::move(campos)}}},
                            {objeto("Container", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {500, 250}}}}}}, itens(n))});
        d = eng::InstantiateJson(lista)->GetComponent<DragSnapper>();
        scroll = d->gameObject().GetComponent<eng::ScrollRect>();
        frame();
    }
    float pos() const { return d->direction == DragSnapper::Direction::Vertical ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition(); }
    // A drag that leaves the list `itens` items from where it was, then the release.
    void arrastar(float itens) {
        eng::PointerEventData e;
        d->OnBeginDrag(e);
        // itens is a share of the 0.25 between items and counts from the present position, so 0.3
        // from item 2 ends at 0.5 + 0.075 = 0.575.
        const float para = pos() + itens * 0.25f;
        if (d->direction == DragSnapper::Direction::Vertical) scroll->setVerticalNormalizedPosition(para);
        else scroll->setHorizontalNormalizedPosition(para);
        d->OnEndDrag(e);
    }
    // Three seconds outlast the glides here: the longest in the table below, from 1.25 back to
    // 0.75 at 0.5 a second, takes one.
    void assentar() { segundos(3); }
};

TEST_F(Snapper, StartsOnItsItemAlongItsOwnAxis) {
    criar({{"startItem", 3}});
    EXPECT_EQ(d->totalItens, 5);
    EXPECT_EQ(d->itemAtual, 3);
    EXPECT_NEAR(pos(), 0.75f, 1e-4);
    EXPECT_FLOAT_EQ(d->ultimaPosicao, pos());
    EXPECT_TRUE(scroll->horizontal());
    EXPECT_FALSE(scroll->vertical());
}

TEST_F(Snapper, AVerticalListStartsOnItsItemVertically) {
    criar({{"startItem", 3}, {"direction", "Vertical"}});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-4) << "the other axis is left alone";
    EXPECT_FLOAT_EQ(d->ultimaPosicao, scroll->verticalNormalizedPosition());
    EXPECT_TRUE(scroll->vertical());
    EXPECT_FALSE(scroll->horizontal());
    arrastar(-0.3f);
    assentar();
    EXPECT_EQ(d->itemAtual, 2);
    EXPECT_NEAR(pos(), 0.5f, 1e-4);
}

TEST_F(Snapper, ADragMovesOneItemAtMostAndAShortOneGoesBack) {
    struct Caso {
        int de;
        float itens;
        int para;
    };
    const Caso casos[] = {
        {2, 0.3f, 3},  {2, 3.0f, 3},   // past the snap fraction: one item, however far
        {2, 0.1f, 2},  {2, -0.1f, 2},  // short of it: back
        {2, -0.3f, 1}, {2, -1.7f, 1},  // the other way
        {0, -0.5f, 0}, {4, 0.6f, 4},   // beyond the ends: back onto them
    };
    criar({{"startItem", 2}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "from " << c.de << " by " << c.itens);
        scroll->setHorizontalNormalizedPosition(c.de * 0.25f);
        // The snapper measures a drag from ultimaPosicao, so it has to move with the scroll
        // position; otherwise the row would start from where the last one ended.
        d->ultimaPosicao = c.de * 0.25f;
        arrastar(c.itens);
        EXPECT_EQ(d->itemAtual, c.para);
        assentar();
        EXPECT_NEAR(pos(), c.para * 0.25f, 1e-5) << "lands on the item";
        EXPECT_FLOAT_EQ(d->ultimaPosicao, c.para * 0.25f);
    }
}

TEST_F(Snapper, TheReferenceItemRoundsHalvesToTheEvenItem) {
    criar({});
    // Half-up rounding would give 3 for 0.625; rounding to even gives 2 for both. The zero drag
    // leaves the reference item to decide alone.
    const float de[] = {0.375f, 0.625f};  // 1.5 and 2.5 items
    for (float p : de) {
        scroll->setHorizontalNormalizedPosition(p);
        d->ultimaPosicao = p;
        arrastar(0);
        assentar();
        EXPECT_EQ(d->itemAtual, 2) << p;
    }
}

TEST_F(Snapper, TheGlideRunsAtItsSpeedFromTheFrameOfTheRelease) {
    criar({{"startItem", 1}});  // speed 0.5 a second: 0.05 short of item 2 takes 0.1 s
    arrastar(0.8f);
    EXPECT_GT(pos(), 0.45f) << "the first step is taken on release";
    EXPECT_LT(pos(), 0.5f);
    // The release leaves 0.05 to go, six frames at 0.5 a second. After three frames the list is
    // still on its way; after six it has arrived and sits on the item.
    segundos(0.05f);
    EXPECT_LT(pos(), 0.5f);
    segundos(0.05f);
    EXPECT_FLOAT_EQ(pos(), 0.5f);
    frame();
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(Snapper, AReleaseOnTheItemEndsAtOnce) {
    criar({{"startItem", 2}});
    arrastar(0);
    EXPECT_FLOAT_EQ(pos(), 0.5f);
    frame();
    EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(Snapper, TheEasingIsHeldToTheWayBetweenStartAndEnd) {
    // A curve that overshoots to 1.5 half-way and dips below 0 early.
    json chaves = json::array();
    for (auto [t, v] : {std::pair{0.0f, 0.0f}, {0.1f, -1.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}}) chaves.push_back({{"time", t}, {"value", v}});
    criar({{"decelerationCurve", {{"keys", chaves}}}, {"speed", 0.25f}});
    arrastar(0.6f);  // from 0.15 to 0.25 over 0.4 s
    float menor = 1, maior = 0;
    // Thirty frames cover the 24 of the glide. Without the limit, a curve value of 1.5 would reach
    // 0.15 + 0.1 * 1.5 = 0.3 and one of -1 would fall to 0.05.
    for (int i = 0; i < 30; ++i) {
        menor = std::min(menor, pos());
        maior = std::max(maior, pos());
        frame();
    }
    EXPECT_GE(menor, 0.15f - 1e-5f);
    EXPECT_LE(maior, 0.25f + 1e-5f);
    EXPECT_FLOAT_EQ(pos(), 0.25f);
}

TEST_F(Snapper, ANewDragStopsTheGlideAndTheNextReleaseStartsFromThere) {
    criar({{"startItem", 0}, {"speed", 0.1f}});
    arrastar(0.5f);
    segundos(0.5f);
    const float aMeio = pos();
    ASSERT_GT(aMeio, 0.125f);
    ASSERT_LT(aMeio, 0.25f);
    eng::PointerEventData e;
    d->OnBeginDrag(e);
    segundos(0.5f);
    EXPECT_FLOAT_EQ(pos(), aMeio) << "no glide while dragged";
    d->OnEndDrag(e);  // measured from where the last glide step left it: no further drag, back to the nearest
    assentar();
    EXPECT_EQ(d->itemAtual, 1);
    EXPECT_FLOAT_EQ(pos(), 0.25f);
}

// The spacing of n items is 1 / (n - 1), which for one item would divide by zero. The release
// therefore logs its message and leaves position and ultimaPosicao alone, which the NaN check
// guards.
TEST_F(Snapper, WithOneItemTheReleaseOnlyWritesItsLine) {
    criar({}, 1);
    const float antes = pos();
    arrastar(0.4f);
    const float solto = pos();
    assentar();
    EXPECT_TRUE(escrito("Item count must be 2 or more"));
    EXPECT_FLOAT_EQ(pos(), solto);
    EXPECT_FALSE(std::isnan(d->ultimaPosicao));
    EXPECT_FLOAT_EQ(d->ultimaPosicao, antes);
}

// A content width of 500 in a view of 100 leaves 400 to scroll, 100 per item. Dragging 260 pixels
// covers more than two items, and the snapper still moves just from item 1 to item 2.
TEST_F(Snapper, APlayersDragThroughTheEventSystemSnapsOneItem) {
    eng::Screen::setDisplaySize(1920, 1080);
    criar({{"startItem", 1}});
    // The content follows the pointer: 100 pixels of content are one item.
    ASSERT_TRUE(eng::ui::drag(d->gameObject(), -260, 0, 0.2f));
    while (eng::ui::dragRunning()) frame();
    assentar();
    EXPECT_EQ(d->itemAtual, 2);
    EXPECT_FLOAT_EQ(pos(), 0.5f);
}

// ---- SwiperController: five children, 0.25 apart ----

struct Swiper : Base {
    SwiperController* s = nullptr;
    eng::Scrollbar* bar = nullptr;
    Swiper() {
        bar = eng::InstantiateJson(objeto("Barra", {{{"type", "RectTransform"}}, {{"type", "Scrollbar"}}}))->GetComponent<eng::Scrollbar>();
        s = eng::InstantiateJson(objeto("Lista", {{{"type", "SwiperController"}}}, itens(5)))->GetComponent<SwiperController>();
        s->scrollBar = bar;
        frame();
    }
};

TEST_F(Swiper, TheBarIsPulledOntoTheItemWhoseWindowHoldsTheTarget) {
    EXPECT_TRUE(escrito("FILHOS 5"));
    // 0.3 falls in the window of item 1, from 0.125 to 0.375. Each frame closes 15 % of the gap,
    // so the bar goes from 0 to 0.0375 first and then ever more slowly towards 0.25.
    s->scrollPos = 0.3f;
    frame();
    EXPECT_FLOAT_EQ(bar->value(), 0.25f * 0.15f) << "15 % of the way a frame";
    EXPECT_EQ(s->indiceAtual, 1);
    segundos(2);
    EXPECT_NEAR(bar->value(), 0.25f, 1e-4);
}

TEST_F(Swiper, HalfWayBetweenTwoItemsNeitherPulls) {
    bar->setValue(0.4f);
    // 0.125 is the shared border of the windows of items 0 and 1 and belongs to neither, so the
    // bar stays at 0.4.
    s->scrollPos = 0.125f;
    segundos(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.4f);
    EXPECT_EQ(s->indiceAtual, 0);
}

TEST_F(Swiper, WhileThePointerIsHeldTheTargetFollowsTheBar) {
    // The target of 1 is overwritten with the bar's 0.6 while the pointer is down. On release 0.6
    // lies in the window from 0.375 to 0.625, so item 2 pulls the bar to 0.5.
    s->scrollPos = 1;
    bar->setValue(0.6f);
    eng::Input::setPointer({10, 10}, true);
    segundos(0.5f);
    EXPECT_FLOAT_EQ(bar->value(), 0.6f);
    EXPECT_FLOAT_EQ(s->scrollPos, 0.6f);
    eng::Input::setPointer({10, 10}, false);
    segundos(2);
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
    EXPECT_EQ(s->indiceAtual, 2);
}

TEST_F(Swiper, NextAndPrevStopAtTheEnds) {
    s->Prev();
    EXPECT_EQ(s->indiceAtual, 0);
    EXPECT_FLOAT_EQ(s->scrollPos, 0);
    for (int i = 1; i <= 6; ++i) {
        s->Next();
        frame();
        EXPECT_EQ(s->indiceAtual, std::min(i, 4));
        EXPECT_FLOAT_EQ(s->scrollPos, std::min(i, 4) * 0.25f);
    }
    s->Prev();
    EXPECT_EQ(s->indiceAtual, 3);
    EXPECT_FLOAT_EQ(s->scrollPos, 0.75f);
}

TEST_F(Swiper, ChildrenRemovedCountFromTheNextFrameAndPrevStaysInTheList) {
    for (int i = 0; i < 4; ++i) s->Next();
    frame();
    ASSERT_EQ(s->indiceAtual, 4);
    // Last to first, so that removing one child does not shift the index of the next.
    for (int i = 4; i >= 2; --i) eng::Destroy(&s->transform().GetChild(i)->gameObject());
    s->scrollPos = 0.5f;  // half-way between the two left: nothing brings the index back
    frame();
    frame();
    ASSERT_EQ(s->posicoes.size(), 2u);
    ASSERT_EQ(s->indiceAtual, 4);
    // Index 4 lies outside the two positions left, 0 and 1. Prev brings it to the last one, 1, and
    // not to 3.
    s->Prev();
    EXPECT_EQ(s->indiceAtual, 1);
    EXPECT_FLOAT_EQ(s->scrollPos, 1.0f);
    s->Next();
    EXPECT_EQ(s->indiceAtual, 1) << "already the last";
}

// ---- DragSensitivity ----

struct Sensibilidade : Base {};

TEST_F(Sensibilidade, TheThresholdIsTheNextWholePixelOfThePercentOfTheWidth) {
    struct Caso {
        float percent;
        int largura, limiar;
    };
    // 1.5 % of 1080 is 16.2 and gives 17; 1000 comes to exactly 15 and must not be pushed to 16 by
    // float error.
    const Caso casos[] = {{1.5f, 1000, 15}, {1.5f, 1001, 16}, {1.5f, 1080, 17}, {1.5f, 1920, 29}, {2, 800, 16}, {0, 1920, 0}};
    for (const Caso& c : casos) EXPECT_EQ(DragSensitivity::Limiar(c.percent, c.largura), c.limiar) << c.percent << " % of " << c.largura;
}

TEST_F(Sensibilidade, OnTheFirstFrameItSetsTheEventSystemsThreshold) {
    eng::Screen::setDisplaySize(1080, 1920);
    auto* es = engine.createObject("EventSystem")->AddComponent<eng::EventSystem>();
    engine.createObject("Canvas")->AddComponent<DragSensitivity>();
    EXPECT_EQ(es->pixelDragThreshold(), eng::EventSystem::kDefaultDragThreshold);
    frame();
    EXPECT_EQ(es->pixelDragThreshold(), 17);
    // The display size is set by a static call, so it is put back for the tests that follow.
    eng::Screen::setDisplaySize(1920, 1080);
}

TEST_F(Sensibilidade, WithoutAnEventSystemItOnlySaysSo) {
    engine.createObject("Canvas")->AddComponent<DragSensitivity>();
    frame();
    EXPECT_TRUE(escrito("no event system"));
}

}  // namespace
