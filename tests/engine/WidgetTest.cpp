// Widget rules: value clamping and change-only notification, toggles and their groups, buttons that
// click only when they can be worked, image fill within 0..1, rectangles, listeners tied to objects.
#include "UiFixture.h"

#include "engine/core/Value.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

using namespace eng;
using uitest::UiFixture;

namespace {

// One row: `start` is put in silently, then `set` goes through the notifying setter. `expect` is
// both the value held afterwards and, when `notified` is true, the value the listener gets.
struct SliderCase {
    const char* what;
    float min, max;
    bool whole;
    float start, set;
    float expect;
    bool notified;
};

}  // namespace

TEST_F(UiFixture, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    // The value is clamped and rounded first and then compared with the one held. So 15 in 0..10
    // becomes 10, which a slider at 10 already has, and 2.5 rounds to the even 2, which equals the
    // start: neither notifies. With whole numbers in 0..5, 9.7 ends at 5.
    const SliderCase cases[] = {
        {"inside the range", 0, 10, false, 2, 7.25f, 7.25f, true},
        {"above the range", 0, 10, false, 2, 12, 10, true},
        {"below the range", 0, 10, false, 2, -3, 0, true},
        {"same value", 0, 10, false, 2, 2, 2, false},
        {"clamped onto the value it has", 0, 10, false, 10, 15, 10, false},
        {"whole numbers round", 0, 10, true, 2, 6.6f, 7, true},
        {"whole numbers round halves to even", 0, 10, true, 2, 2.5f, 2, false},
        {"whole numbers after clamping", 0, 5, true, 1, 9.7f, 5, true},
        {"not a number is ignored", 0, 1, false, 0.5f, std::numeric_limits<float>::quiet_NaN(), 0.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = engine.createObject("s")->AddComponent<Slider>();
        // The range comes before the start value, because SetValueWithoutNotify clamps to the
        // range in force: a start of 10 would be cut under a smaller maximum.
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setWholeNumbers(c.whole);
        s->SetValueWithoutNotify(c.start);
        std::vector<float> seen;
        // Added after the setup, so range and start changes cannot reach `seen`. The lambda refers
        // to a vector that ends with this pass of the loop, and the slider is not changed after
        // that.
        s->onValueChanged().AddListener(*s, [&](float v) { seen.push_back(v); });
        s->setValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expect);
        // Compares the whole vector, so a second notification for one change would fail too.
        if (c.notified) EXPECT_EQ(seen, std::vector<float>{c.expect});
        else EXPECT_TRUE(seen.empty());
    }
}

TEST_F(UiFixture, SliderSetWithoutNotifyClampsSilentlyAndRangeChangesReclamp) {
    auto* s = engine.createObject("s")->AddComponent<Slider>();
    s->setMaxValue(10);
    int calls = 0;
    // Outside the slider's range, so a listener that has not run cannot be mistaken for one that
    // has.
    float last = -1;
    s->onValueChanged().AddListener(*s, [&](float v) { ++calls, last = v; });
    s->SetValueWithoutNotify(50);
    EXPECT_FLOAT_EQ(s->value(), 10);
    EXPECT_EQ(calls, 0);
    s->setMaxValue(4);  // the value no longer fits: clamped, and that is a change
    EXPECT_FLOAT_EQ(s->value(), 4);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(last, 4);
    // Half of the range as it now stands, 0 to 4, which gives 2.
    s->setNormalizedValue(0.5f);
    EXPECT_FLOAT_EQ(s->value(), 2);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
}

TEST_F(UiFixture, ToggleNotifiesOnlyOnChange) {
    auto* t = engine.createObject("t")->AddComponent<Toggle>();
    std::vector<bool> seen;
    t->onValueChanged().AddListener(*t, [&](bool on) { seen.push_back(on); });
    // Of the four calls only this one notifies: the second sets the same state, the third is
    // silent, and the fourth asks for the off state that the silent call already gave.
    t->setIsOn(true);
    t->setIsOn(true);
    t->SetIsOnWithoutNotify(false);
    t->setIsOn(false);
    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_FALSE(t->isOn());
}

TEST_F(UiFixture, ToggleGroupKeepsAtMostOneOnAndItsLastOneUnlessSwitchOffIsAllowed) {
    auto* g = engine.createObject("group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> ts;
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        auto* t = engine.createObject("t" + std::to_string(i))->AddComponent<Toggle>();
        t->setGroup(g);
        // `i` is copied because the loop variable is gone when the listener runs, while `seen` is
        // shared so that the order between toggles is recorded: "0-" means toggle 0 went off.
        t->onValueChanged().AddListener(*t, [&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? "+" : "-")); });
        ts.push_back(t);
    }
    frames(1);  // the group starts with none on and turns its first member on
    EXPECT_TRUE(ts[0]->isOn());
    EXPECT_EQ(seen, std::vector<std::string>{"0+"});

    seen.clear();
    ts[2]->setIsOn(true);
    // The member that was on reports off before the new one reports on, so listeners do not see
    // two on at once.
    EXPECT_EQ(seen, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(ts[0]->isOn());
    EXPECT_FALSE(ts[1]->isOn());

    seen.clear();
    ts[2]->setIsOn(false);  // the last one on stays on
    EXPECT_TRUE(ts[2]->isOn());
    // The refused switch-off is silent: no off and on pair reaches the listeners.
    EXPECT_TRUE(seen.empty());

    // With this set the group may have no member on, so the same call that was refused above now
    // takes effect.
    g->setAllowSwitchOff(true);
    ts[2]->setIsOn(false);
    EXPECT_FALSE(g->AnyTogglesOn());
    EXPECT_EQ(seen, std::vector<std::string>{"2-"});

    // A member that leaves (its object goes inactive) is no longer turned off by the others.
    ts[1]->setIsOn(true);
    ts[1]->gameObject().SetActive(false);
    ts[0]->setIsOn(true);
    EXPECT_TRUE(ts[1]->isOn());
}

TEST_F(UiFixture, ButtonClicksOnlyWhileActiveEnabledAndInteractable) {
    struct Case {
        const char* what;
        bool active, enabled, interactable, parentActive;
        bool runs;
    };
    // After the first row, each row switches off a single condition, so a failure points at the
    // condition that is not respected.
    const Case cases[] = {
        {"all on", true, true, true, true, true},
        {"not interactable", true, true, false, true, false},
        {"component disabled", true, false, true, true, false},
        {"object inactive", false, true, true, true, false},
        {"parent inactive", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = engine.createObject("panel");
        GameObject* go = engine.createObject("button");
        // The parent is there for the last row: the button's own active flag stays true while the
        // parent takes it out of the active hierarchy.
        go->transform().SetParent(&parent->transform());
        auto* b = go->AddComponent<Button>();
        int clicks = 0;
        b->onClick().AddListener(*b, [&] { ++clicks; });
        b->setInteractable(c.interactable);
        b->setEnabled(c.enabled);
        go->SetActive(c.active);
        parent->SetActive(c.parentActive);
        // The result of Press and the listener count must agree: true with one click, or false
        // with none.
        EXPECT_EQ(b->Press(), c.runs);
        EXPECT_EQ(clicks, c.runs ? 1 : 0);
    }
}

TEST_F(UiFixture, ImageFillStaysWithinZeroAndOne) {
    auto* img = engine.createObject("gauge")->AddComponent<Image>();
    // Not-a-number becomes 0 here, unlike the slider, which keeps its old value.
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {1, 1}, {0, 0},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [in, out] : cases) {
        img->setFillAmount(in);
        EXPECT_FLOAT_EQ(img->fillAmount(), out) << "set " << in;
    }
}

TEST_F(UiFixture, ImageFillOutOfRangeInContentIsAProblemAndClampedWithALogLine) {
    // Dormant means not yet in the world, so the content can be read and checked before the object
    // starts; enterWorld below starts it.
    GameObject* go = engine.createDormant("gauge", engine.activeScene());
    auto* img = go->AddComponent<Image>();
    json j = {{"fillAmount", 3.0}};
    // Reads straight into the field, without the clamping of setFillAmount, so the 3 is still
    // there for CheckContent to report.
    readValue(img->type().record, img, j, nullptr);
    std::vector<std::string> problems;
    img->CheckContent(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("fillAmount"), std::string::npos);
    // Entering the world is the point where the stored 3 is cut to 1 and logged.
    engine.enterWorld(*go);
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    EXPECT_TRUE(logged.contains("fillAmount 3 is outside 0..1"));
}

TEST_F(UiFixture, ScrollbarClampsAndSnapsToSteps) {
    auto* bar = engine.createObject("bar")->AddComponent<Scrollbar>();
    int calls = 0;
    bar->onValueChanged().AddListener(*bar, [&](float) { ++calls; });
    bar->setValue(1.7f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    // Five steps leave four gaps of 0.25. Then 0.6 is 2.4 gaps and snaps to the second step, 0.5,
    // and 0.55 is 2.2 gaps and lands there too. The two counted calls are thus the moves to 1 and
    // to 0.5.
    bar->setNumberOfSteps(5);  // 0, .25, .5, .75, 1
    bar->setValue(0.6f);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    bar->setValue(0.55f);  // snaps onto the same step: no change
    EXPECT_EQ(calls, 2);
}

TEST_F(UiFixture, ListenersGoWithTheirOwners) {
    auto* b = engine.createObject("button")->AddComponent<Button>();
    GameObject* owner = engine.createObject("owner");
    auto* rec = owner->AddComponent<uitest::UiRecorder>();
    GameObject* other = engine.createObject("other");
    // Two ways to tie a listener to an owner: a method of the component itself, or a lambda with
    // the component named beside it. Both go when the owner's object is destroyed.
    b->onClick().AddListener(rec, &uitest::UiRecorder::Hit);
    int tied = 0, kept = 0;
    b->onClick().AddListener(*rec, [&] { ++tied; });
    // The returned id is the handle for taking this one listener off later, without destroying its
    // owner.
    int id = b->onClick().AddListener(*other, [&] { ++kept; });
    b->Press();
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(b->onClick().listenerCount(), 3u);

    // Destroying the owner drops its listeners at once, before the event fires again.
    Destroy(owner);
    // Two of the three listeners belonged to `rec` on the destroyed object; the one tied to
    // `other` stays.
    EXPECT_EQ(b->onClick().listenerCount(), 1u);
    b->Press();
    EXPECT_EQ(tied, 1);
    EXPECT_EQ(kept, 2);
    b->onClick().RemoveListener(id);
    b->Press();
    EXPECT_EQ(kept, 2);

    // A listener that destroys another listener's owner while the event runs: that one is skipped.
    GameObject* late = engine.createObject("late");
    int lateCalls = 0;
    // Added before the listener of `late`, so it runs first and the other is dropped in the middle
    // of the same event. In the opposite order lateCalls would be 1.
    b->onClick().AddListener(*other, [&] { Destroy(late); });
    b->onClick().AddListener(*late, [&] { ++lateCalls; });
    b->Press();
    EXPECT_EQ(lateCalls, 0);
    // Only the destroying listener is left: the earlier one was removed by id, and the one tied to
    // `late` went with its owner.
    EXPECT_EQ(b->onClick().listenerCount(), 1u);
}

TEST_F(UiFixture, RectanglesFollowAnchorsPivotAndParents) {
    GameObject* root = canvas();
    // Stretched over the right half of the screen, 20 pixels in from each edge of it.
    GameObject* panel = engine.createObject("panel");
    panel->transform().SetParent(&root->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    // On the 800 by 600 screen the anchors span x 400 to 800 and y 0 to 600. A size delta of -40
    // leaves 360 by 560, centred in that span, so the rectangle starts at 420, 20.
    prt->setAnchorMin({0.5f, 0});
    prt->setAnchorMax({1, 1});
    prt->setSizeDelta({-40, -40});
    EXPECT_EQ(prt->screenRect(), Rect(420, 20, 360, 560));
    // Pinned to the panel's upper-left corner by its own upper-left corner.
    GameObject* icon = engine.createObject("icon");
    icon->transform().SetParent(&panel->transform());
    auto* irt = icon->AddComponent<RectTransform>();
    // The anchor point is the panel's upper-left corner, 420, 580, as y grows upward. The offset
    // of 10, -10 moves it to 430, 570, and with the pivot at the icon's own upper-left corner the
    // 30 pixels of height hang below it: y starts at 540.
    irt->setAnchorMin({0, 1});
    irt->setAnchorMax({0, 1});
    irt->setPivot({0, 1});
    irt->setSizeDelta({50, 30});
    irt->setAnchoredPosition({10, -10});
    EXPECT_EQ(irt->screenRect(), Rect(430, 540, 50, 30));
    // rect() is measured from the pivot, not the screen: the pivot is at the top, so the rectangle
    // reaches from -30 up to 0.
    EXPECT_EQ(irt->rect(), Rect(0, -30, 50, 30));
    // The root canvas covers the screen whatever its own fields say.
    root->GetComponent<RectTransform>()->setSizeDelta({5, 5});
    EXPECT_EQ(root->GetComponent<RectTransform>()->screenRect(), Rect(0, 0, 800, 600));
}

TEST_F(UiFixture, ImageSpritesAreNamedLikeTextures) {
    // Two kinds of declared name are covered: a texture's, which yields a sprite carrying that
    // texture, and a sprite's own.
    const Texture* tex = Texture::declare("ui_test_icone", 64, 64);
    Sprite::declare("ui_test_seta");
    auto* img = engine.createObject("icon")->AddComponent<Image>();
    // The sprite is set through the reflected record, the way content is read, so looking up the
    // name is part of what is tested.
    const TypeDesc& rec = img->type().record;
    readValue(rec, img, {{"sprite", "ui_test_icone"}}, nullptr);
    ASSERT_NE(img->sprite(), nullptr);
    EXPECT_EQ(img->sprite()->texture(), tex);
    readValue(rec, img, {{"sprite", "ui_test_seta"}}, nullptr);
    EXPECT_EQ(img->sprite()->name(), "ui_test_seta");
    // Null in content clears a sprite that was set, while an unknown name throws, so a misspelling
    // is not taken for "no sprite".
    readValue(rec, img, {{"sprite", nullptr}}, nullptr);
    EXPECT_EQ(img->sprite(), nullptr);
    EXPECT_THROW(readValue(rec, img, {{"sprite", "ui_test_nada"}}, nullptr), ContentError);
}
