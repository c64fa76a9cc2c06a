// Pointer events: who takes them, the drag threshold, the event system's hit testing of real
// pointers (on the interface and in the world), scroll views moved by drags, and the script actions
// tap, slide, toggle and drag.
#include "UiFixture.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerActions.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace eng;
using uitest::UiFixture;
using uitest::UiPointerProbe;

namespace {

// Drives pointer input in two ways and checks what each object receives. Scripted actions (tap,
// drag, slide, setToggle) name an object directly, while the mouse and touch tests set the state
// in Input, step the engine and leave the event system to find the object under the point. Probes
// write their callbacks as text into one shared list, so a test can compare the order of events
// across objects, and buttons count clicks through a pointer to the test's own counter. Positions
// are pixels, and a child's centre is measured from its parent's lower left corner.
struct PointerFixture : UiFixture {
    std::vector<std::string> events;
    GameObject* root = nullptr;
    EventSystem* es = nullptr;

    // Each test begins with one canvas and one event system. The system is created before the test
    // body runs, so it comes first in creation order, which the test of the current event system
    // relies on.
    PointerFixture() {
        root = canvas();
        es = engine.createObject("EventSystem")->AddComponent<EventSystem>();
    }
    // The label becomes the prefix of the recorded text, as in "a.down". Several probes may sit on
    // one object, and because they write to the same list their relative order stays visible.
    UiPointerProbe* probe(GameObject* go, const char* label) {
        auto* p = go->AddComponent<UiPointerProbe>();
        p->label = label;
        p->sink = &events;
        return p;
    }
    // A button with an image (so a real pointer can hit it) that counts its clicks.
    Button* button(GameObject* parent, const char* name, Vec2 center, Vec2 size, int* clicks) {
        GameObject* go = rectChild(parent, name, center, size);
        go->AddComponent<Image>();
        auto* b = go->AddComponent<Button>();
        // The lambda copies the pointer, not the count, so the counter must outlive the button's
        // clicks. A null pointer gives a button that counts nothing.
        if (clicks) b->onClick().AddListener(*b, [clicks] { ++*clicks; });
        return b;
    }
    // The cap of 600 frames turns a drag that never finishes into a failure instead of a hang. The
    // ASSERT leaves only this helper, so the calling test still runs on after a failure here.
    void runUntilDragEnds() {
        for (int i = 0; i < 600 && ui::dragRunning(); ++i) engine.step(kFrame);
        ASSERT_FALSE(ui::dragRunning());
    }
    // Presses and releases the real mouse at `p`, a frame each.
    void clickMouse(Vec2 p) {
        // The frame between the two states lets the engine see the press as held before the
        // release arrives. A click needs both.
        Input::setPointer(p, true);
        frames(1);
        Input::setPointer(p, false);
        frames(1);
    }
};

}  // namespace

TEST_F(PointerFixture, EventsGoToEveryTakerOnTheNearestObjectThatTakesThem) {
    GameObject* panel = rectChild(root, "Panel", {400, 300}, {400, 400});
    probe(panel, "panel");
    GameObject* b = rectChild(panel, "B", {200, 200}, {100, 50});
    probe(b, "a");
    probe(b, "b");
    // A disabled probe on the same object as two enabled ones must leave no "off" entries in the
    // list.
    probe(b, "off")->setEnabled(false);
    GameObject* label = rectChild(b, "Label", {50, 25}, {100, 50});
    label->AddComponent<Text>();

    // The tap starts on the label, which has only a Text, and climbs to B. B's two enabled probes
    // each get the down before either gets the up, and the panel further up gets nothing because B
    // has already taken the event.
    ASSERT_TRUE(ui::tap(*label));
    EXPECT_EQ(events, (std::vector<std::string>{"a.down", "b.down", "a.up", "b.up", "a.click", "b.click"}));
}

TEST_F(PointerFixture, ADragBeginsOnlyOnceThePointerHasMovedTheThresholdInPixels) {
    struct Case {
        int threshold;
        Vec2 move;
        bool drags;
    };
    // The distance is the straight length of the move, and reaching the threshold exactly is
    // enough. A move of {6, 8} has length 10 and drags at threshold 10, though neither axis gets
    // there alone, while 9.9 falls short. The sign of the move does not matter.
    const Case cases[] = {{10, {6, 8}, true}, {10, {9.9f, 0}, false}, {10, {0, -10}, true}, {20, {15, 0}, false},
                          {20, {0, 20}, true}, {0, {0.5f, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold << ", move " << c.move.x << "," << c.move.y);
        events.clear();
        es->setPixelDragThreshold(c.threshold);
        GameObject* go = rectChild(root, "Pad", {400, 300}, {200, 200});
        probe(go, "pad");
        ASSERT_TRUE(ui::drag(*go, c.move.x, c.move.y, 0));  // the whole move in one frame
        runUntilDragEnds();
        // The pad takes both the press and the drag, so it still gets its click, between the up
        // and the end of the drag. Where a parent takes the drag instead, the pressed child loses
        // its click, as the list tests show.
        if (c.drags) EXPECT_EQ(events, (std::vector<std::string>{"pad.down", "pad.begin", "pad.drag", "pad.up", "pad.click", "pad.end"}));
        else EXPECT_EQ(events, (std::vector<std::string>{"pad.down", "pad.up", "pad.click"}));
        Destroy(go);
    }
}

TEST_F(PointerFixture, AScriptedDragSpreadsItsMovementOverTheFramesAndMovesTheMouse) {
    GameObject* go = rectChild(root, "Pad", {400, 300}, {200, 200});
    auto* p = probe(go, "pad");
    ASSERT_TRUE(ui::drag(*go, 60, 0, 0.1f));
    // Only one scripted drag can run at a time. The refused call must not disturb the running one,
    // which the frame count and the deltas below confirm.
    EXPECT_FALSE(ui::drag(*go, 1, 1, 0.1f)) << "a second drag while one runs";
    int frameCount = 0;
    std::vector<Vec2> mouse;
    while (ui::dragRunning()) {
        engine.step(kFrame);
        ++frameCount;
        mouse.push_back(Input::mousePosition());
    }
    // 60 pixels over 0.1 seconds take 6 frames of 10 pixels each. The first step already reaches
    // the drag threshold, so all 6 frames report a delta, and the mouse ends at 400 + 60 = 460.
    EXPECT_EQ(frameCount, 6);
    ASSERT_EQ(p->dragDeltas.size(), 6u);
    for (Vec2 d : p->dragDeltas) {
        EXPECT_NEAR(d.x, 10, 1e-3);
        EXPECT_NEAR(d.y, 0, 1e-3);
    }
    EXPECT_NEAR(mouse.back().x, 460, 1e-3);
    // The release shows in Input one frame after the drag has stopped running, so the button state
    // is read after one more step.
    frames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(PointerFixture, DraggingAListMovesItsContentAndTakesTheClickAwayFromTheItemPressed) {
    GameObject* list = rectChild(root, "List", {100, 100}, {200, 100});
    list->AddComponent<Image>();
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = engine.createObject("Content");
    content->transform().SetParent(&list->transform());
    auto* crt = content->AddComponent<RectTransform>();
    // Anchors and pivot both sit at the middle of the left edge, so an anchored x of 0 lines the
    // content up with the view's left side and negative values scroll towards its right end.
    crt->setAnchorMin({0, 0.5f});
    crt->setAnchorMax({0, 0.5f});
    crt->setPivot({0, 0.5f});
    crt->setSizeDelta({1000, 100});
    scroll->setContent(crt);
    // With vertical movement off, the 5 pixels of upward drag below must leave y at 0. With
    // inertia off, the content stays where the pointer left it, so its position can be compared
    // exactly.
    scroll->setVertical(false);
    scroll->setInertia(false);
    int clicks = 0;
    Button* item = button(content, "Item", {50, 50}, {100, 100}, &clicks);

    ASSERT_TRUE(ui::tap(item->gameObject()));
    EXPECT_EQ(clicks, 1);

    ASSERT_TRUE(ui::drag(item->gameObject(), -60, 5, 0.1f));
    runUntilDragEnds();
    frames(1);
    EXPECT_EQ(clicks, 1) << "a drag is not a click";
    EXPECT_FALSE(item->isPointerDown());
    // The content follows the pointer from where the drag began, 10 pixels from the press.
    EXPECT_NEAR(crt->anchoredPosition().x, -50, 1e-3);
    EXPECT_FLOAT_EQ(crt->anchoredPosition().y, 0);
    // The content is 1000 wide and the view 200, which leaves 800 pixels to scroll. Having moved
    // 50 of them gives 50 / 800 = 0.0625, and a normalized position of 1 puts the content at -800.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 50.0f / 800, 1e-5);

    scroll->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(crt->anchoredPosition().x, -800, 1e-3);
}

TEST_F(PointerFixture, AnItemScrolledOutOfTheViewTakesNoPress) {
    int behind = 0, shown = 0, hiddenItem = 0;
    button(root, "Behind", {400, 100}, {200, 100}, &behind);
    GameObject* list = rectChild(root, "List", {100, 100}, {200, 100});
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = rectChild(list, "Content", {0, 50}, {1000, 100});
    content->GetComponent<RectTransform>()->setPivot({0, 0.5f});
    scroll->setContent(content->GetComponent<RectTransform>());
    button(content, "Shown", {100, 50}, {200, 100}, &shown);
    button(content, "Hidden", {300, 50}, {200, 100}, &hiddenItem);  // right of the view, over "Behind"
    // The view spans x 0 to 200, so the first press lands inside it on "Shown" and the second, at
    // x 400, lies outside it.
    clickMouse({100, 100});
    clickMouse({400, 100});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hiddenItem, 0);
    EXPECT_EQ(behind, 1) << "what the player sees there takes the press";
}

TEST_F(PointerFixture, AListPulledPastItsEdgeSpringsBackAndAFlungListGlidesToAStop) {
    GameObject* list = rectChild(root, "List", {100, 100}, {200, 100});
    auto* scroll = list->AddComponent<ScrollRect>();
    GameObject* content = rectChild(list, "Content", {0, 50}, {1000, 100});
    auto* crt = content->GetComponent<RectTransform>();
    crt->setPivot({0, 0.5f});
    scroll->setContent(crt);
    scroll->setVertical(false);

    // The content is placed directly, without a drag, so the spring alone has to bring it back.
    // The velocity must end at exactly zero, not merely a small value, or the list would never
    // count as at rest.
    crt->setAnchoredPosition({100, 50});  // 100 pixels past the left edge
    frames(60);
    EXPECT_NEAR(crt->anchoredPosition().x, 0, 0.5);
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));

    ASSERT_TRUE(ui::drag(*list, -300, 0, 0.1f));
    runUntilDragEnds();
    const float atRelease = crt->anchoredPosition().x;
    // Inertia is left on here, so the leftward speed of the drag survives the release. The glide
    // is then measured from the position at release, which keeps the drag's own movement out of
    // it.
    EXPECT_LT(scroll->velocity().x, 0);
    frames(300);
    EXPECT_LT(crt->anchoredPosition().x, atRelease - 50) << "glides on after the release";
    EXPECT_EQ(scroll->velocity(), Vec2(0, 0));
}

TEST_F(PointerFixture, RealPointersHitTheFrontmostRaycastTarget) {
    int back = 0, front = 0, over = 0;
    button(root, "Back", {400, 300}, {200, 200}, &back);
    Button* frontButton = button(root, "Front", {450, 300}, {200, 200}, &front);
    GameObject* top = canvas("Top", 1);
    button(top, "Over", {100, 100}, {100, 100}, &over);

    struct Step {
        const char* what;
        // Changes stay in force for the later steps: once the front image stops being a raycast
        // target, it remains so to the end of the test.
        std::function<void()> change;
        Vec2 at;
        // Running totals after the step, not clicks made by it. The press at {310, 300} raises
        // back from 0 to 1 while front keeps the 1 from the step before.
        int back, front, over;
    };
    const Step steps[] = {
        {"overlap: the later sibling is in front", [] {}, {420, 300}, 0, 1, 0},
        {"only the back one there", [] {}, {310, 300}, 1, 1, 0},
        {"front no longer a raycast target", [&] { frontButton->gameObject().GetComponent<Image>()->setRaycastTarget(false); }, {420, 300}, 2, 1, 0},
        {"higher sorting order wins", [] {}, {100, 100}, 2, 1, 1},
        {"nothing there", [] {}, {700, 50}, 2, 1, 1},
        {"a disabled canvas takes nothing", [&] { top->GetComponent<Canvas>()->setEnabled(false); }, {100, 100}, 2, 1, 1},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        clickMouse(s.at);
        EXPECT_EQ(back, s.back);
        EXPECT_EQ(front, s.front);
        EXPECT_EQ(over, s.over);
    }
    // Back spans x 300 to 500 and Front 350 to 550, so both cover 420. Front's image was taken out
    // of raycasts above, which leaves Back as the hit.
    EXPECT_EQ(EventSystem::Raycast({420, 300}), &root->transform().Find("Back")->gameObject());
}

TEST_F(PointerFixture, ARealPressMovedPastTheThresholdDragsAndIsNoClick) {
    GameObject* list = rectChild(root, "List", {400, 300}, {400, 400});
    probe(list, "list");
    list->AddComponent<Image>();
    int clicks = 0;
    button(list, "Item", {200, 200}, {100, 100}, &clicks);
    Input::setPointer({400, 300}, true);
    frames(1);
    // No button state is passed here, and the press stays held. The pointer is 7 pixels from where
    // it went down, short of the threshold, and the next move makes it 12.
    Input::setPointer({407, 300});
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{}) << "below the threshold";
    Input::setPointer({412, 300});
    frames(1);
    // The button takes the press, so the list has no "down" entry. The button takes no drags, so
    // the drag goes up to the list, and the release then gives the button no click.
    EXPECT_EQ(events, (std::vector<std::string>{"list.begin", "list.drag"}));
    Input::setPointer({412, 300}, false);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"list.begin", "list.drag", "list.end"}));
    EXPECT_EQ(clicks, 0);

    // A finger works the same way.
    Input::setTouches({{3, {400, 300}}});
    frames(1);
    // A finger is lifted by leaving it out of the list of touches. It did not move, so the release
    // counts as a click.
    Input::setTouches({});
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, TapActsAsAPlayersPressAndRelease) {
    int clicks = 0;
    Button* b = button(root, "Ok", {100, 100}, {80, 40}, &clicks);
    GameObject* caption = rectChild(&b->gameObject(), "Caption", {40, 20}, {80, 40});
    caption->AddComponent<Text>();
    auto* t = rectChild(root, "Check", {300, 100}, {40, 40})->AddComponent<Toggle>();
    GameObject* plain = rectChild(root, "Plain", {500, 100}, {40, 40});

    EXPECT_TRUE(ui::tap(b->gameObject()));
    EXPECT_TRUE(ui::tap(*caption)) << "goes up to the button";
    EXPECT_EQ(clicks, 2);
    b->setInteractable(false);
    // The result says whether something took the press, not whether it had an effect. An inactive
    // object, or one with no taker on it or above it, gives false and a reason.
    EXPECT_TRUE(ui::tap(b->gameObject())) << "a press lands, nothing happens";
    EXPECT_EQ(clicks, 2);
    b->setInteractable(true);
    b->gameObject().SetActive(false);
    auto r = ui::tap(b->gameObject());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "\"Canvas/Ok\" is not active");
    EXPECT_EQ(clicks, 2);

    EXPECT_TRUE(ui::tap(t->gameObject()));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(ui::tap(t->gameObject()));
    EXPECT_FALSE(t->isOn());

    r = ui::tap(*plain);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "nothing on \"Canvas/Plain\" or above it takes a tap");
}

TEST_F(PointerFixture, SlideAndToggleActLikeAPlayerAndSayWhyWhenTheyCannot) {
    auto* s = rectChild(root, "Volume", {100, 100}, {200, 20})->AddComponent<Slider>();
    s->setMaxValue(10);
    s->setWholeNumbers(true);
    std::vector<float> seen;
    s->onValueChanged().AddListener(*s, [&](float v) { seen.push_back(v); });
    EXPECT_TRUE(ui::slide(s->gameObject(), 6.4f));
    EXPECT_TRUE(ui::slide(s->gameObject(), 6.2f));
    EXPECT_TRUE(ui::slide(s->gameObject(), 42));
    // 6.4 rounds to 6 and is reported. 6.2 also rounds to 6, so nothing changes and no listener
    // runs, and 42 is clamped to the maximum of 10. Three successful slides therefore give two
    // notifications.
    EXPECT_EQ(seen, (std::vector<float>{6, 10}));
    s->setInteractable(false);
    auto r = ui::slide(s->gameObject(), 1);
    // Unlike a tap, a slide on a control that is not interactable is refused, and the value stays
    // as it was.
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "the slider on \"Canvas/Volume\" is not interactable");
    EXPECT_FLOAT_EQ(s->value(), 10);

    auto* bar = rectChild(root, "Bar", {100, 200}, {20, 200})->AddComponent<Scrollbar>();
    EXPECT_TRUE(ui::slide(bar->gameObject(), 0.25f));
    EXPECT_FLOAT_EQ(bar->value(), 0.25f);
    EXPECT_FALSE(ui::slide(*rectChild(root, "Nothing", {0, 0}, {1, 1}), 1));

    auto* g = engine.createObject("Group")->AddComponent<ToggleGroup>();
    auto* a = rectChild(root, "A", {300, 300}, {20, 20})->AddComponent<Toggle>();
    auto* b = rectChild(root, "B", {340, 300}, {20, 20})->AddComponent<Toggle>();
    a->setGroup(g);
    b->setGroup(g);
    EXPECT_TRUE(ui::setToggle(a->gameObject(), true));
    EXPECT_TRUE(ui::setToggle(b->gameObject(), true));
    EXPECT_FALSE(a->isOn());
    // Asking for the state a toggle already has succeeds. Turning the group's only active toggle
    // off is refused, since the group keeps one on.
    EXPECT_TRUE(ui::setToggle(b->gameObject(), true)) << "already on";
    r = ui::setToggle(b->gameObject(), false);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.reason, "the group of \"Canvas/B\" keeps it on");
    b->setEnabled(false);
    r = ui::setToggle(b->gameObject(), false);
    // Both the disabled state and the group would stand in the way here, and the disabled state is
    // the one reported.
    EXPECT_EQ(r.reason, "the toggle on \"Canvas/B\" is disabled");
}

// The current event system is remembered between frames, yet follows every change: another enabled,
// one disabled, destroyed or deactivated, and a new engine.
TEST_F(PointerFixture, TheCurrentEventSystemFollowsEnablingDisablingDestroyingAndActivation) {
    EXPECT_EQ(EventSystem::current(), es);
    GameObject* other = engine.createObject("Other");
    auto* second = other->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), es);  // the first in creation order
    es->setEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    es->setEnabled(true);
    // Enabling the first system again puts it back in front, so the order is that of creation and
    // not of enabling. No frame is stepped anywhere in this test: each change must show at once,
    // including the destruction below.
    EXPECT_EQ(EventSystem::current(), es);
    Destroy(&es->gameObject());
    EXPECT_EQ(EventSystem::current(), second);
    other->SetActive(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    other->SetActive(true);
    EXPECT_EQ(EventSystem::current(), second);
    {
        // While the second engine lives, it is the one asked, and it has no event system yet. When
        // the scope ends, the first engine's system is current again.
        Engine another;
        EXPECT_EQ(EventSystem::current(), nullptr);
        auto* third = another.createObject("EventSystem")->AddComponent<EventSystem>();
        EXPECT_EQ(EventSystem::current(), third);
    }
    EXPECT_EQ(EventSystem::current(), second);
}

// A press that no graphic takes goes into the world: along the drawing camera's ray through the
// point where the object is drawn, past an invisible zone the camera stands in, stopped by the first
// solid collider in front.
TEST_F(PointerFixture, APressBesideTheInterfaceReachesTheObjectDrawnUnderItInTheWorld) {
    GameObject* cam = engine.createObject("Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>()->fieldOfView = 50;
    cam->transform().setLocalPosition({1, 1.5f, -2});
    cam->transform().setLocalRotation(glm::angleAxis(glm::radians(15.0f), Vec3(0, 1, 0)));

    GameObject* zone = engine.createObject("Zona");
    zone->AddComponent<BoxCollider>()->setSize({20, 20, 20});
    // The camera stands inside this box. As a trigger with no pointer taker on it, it must let the
    // press through to the horn behind.
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);

    GameObject* horn = engine.createObject("Buzina");
    horn->transform().setLocalPosition({2.4f, 1.1f, 4});
    horn->AddComponent<SphereCollider>()->setRadius(0.1f);
    horn->GetComponent<SphereCollider>()->setIsTrigger(true);
    probe(horn, "buzina");
    frames(1);

    DrawList list;
    // The screen point comes from the view the drawing uses, so the test fails if the press ray
    // and the drawn picture disagree about where the horn is.
    DrawListBuilder().build(list, 800, 600);
    Vec2 at;
    ASSERT_TRUE(list.view.toScreen(horn->transform().position(), 800, 600, at));
    clickMouse(at);
    EXPECT_EQ(events, (std::vector<std::string>{"buzina.down", "buzina.up", "buzina.click"}));

    // Beside it, nothing; and a solid panel in front keeps the press from it.
    events.clear();
    // The horn has radius 0.1 and is about 6.2 units from the camera, so it covers only some 10 to
    // 14 pixels around its centre and a press 30 pixels away misses it.
    clickMouse(at + Vec2(30, 0));
    EXPECT_TRUE(events.empty());
    GameObject* wall = engine.createObject("Painel");
    // Halfway between camera and horn, the box lies on the very ray that hit before. It is solid,
    // not a trigger, so it stops the press even though it takes no pointer events itself.
    wall->transform().setLocalPosition(glm::mix(cam->transform().position(), horn->transform().position(), 0.5f));
    wall->AddComponent<BoxCollider>()->setSize({1, 1, 1});
    frames(1);
    clickMouse(at);
    EXPECT_TRUE(events.empty());
}
