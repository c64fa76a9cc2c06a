// The engine roar by revolutions (light and full variants), its turbo add-on and the workshop's roar
// test bench, on small objects with clips and curves made here.
#include "../engine/AudioTestKit.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "vehicle/CarSimulator.h"
#include "vehicle/MobileSetRPMToSlider.h"
#include "vehicle/Motorvoz.h"
#include "vehicle/Motorvoz_mobile.h"
#include "vehicle/TurboCharger_mobile.h"
#include "workshop_ui/Oficina.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

using eng::AnimationCurve;

namespace {

// Builds a curve from (position, value) pairs. Despite the name the values may differ between
// keys; a single key serves as a constant, as in the turbo's one-shot curves.
AnimationCurve flat(std::initializer_list<std::pair<float, float>> keys) {
    AnimationCurve c;
    for (auto [t, v] : keys) c.AddKey(t, v);
    return c;
}

// The fixture owns the clips through unique_ptr and the components get raw pointers, so a clip
// must stay here for as long as a component may play it. Each clip has its own name, which is how
// playing() and layer() tell the sources apart.
struct RoarTest : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture log;
    audiotest::MemorySink sink;
    std::unique_ptr<eng::AudioClip> idle = audiotest::sineClip("idle", 50), low = audiotest::sineClip("low", 100),
                                    med = audiotest::sineClip("med", 150), high = audiotest::sineClip("high", 200),
                                    limiter = audiotest::sineClip("limiter", 250), reverse = audiotest::sineClip("reverse", 300),
                                    whistle = audiotest::sineClip("whistle", 2000), whistleMax = audiotest::sineClip("whistleMax", 2500),
                                    longShot = audiotest::constantClip("long", 0.2f, 1, 0.5), shortShot = audiotest::constantClip("short", 0.2f, 1, 0.2);
    eng::GameObject* ears = nullptr;

    RoarTest() {
        eng::log::setEcho(false);
        // The engine member is built before this body runs, so there is a current audio system to
        // attach to. The sink collects the output and lets a test measure what would be heard.
        eng::AudioSystem::current()->setSink(&sink);
        ears = engine.createObject("Ouvido");
    }

    // Makes a light roar whose curves are read at revolutions divided by the limit, 7000 here.
    // Neighbouring volume bands overlap to cross-fade: idle falls between 0.2 and 0.3, or 1400 to
    // 2100 rpm, while low rises over the same stretch. Moving a key changes which layers the tests
    // expect.
    Motorvoz_mobile* roar() {
        eng::GameObject* go = engine.createObject("Ronco");
        auto* m = go->AddComponent<Motorvoz_mobile>();
        m->objAudioListner = ears;
        m->idleClip = idle.get();
        m->idleVolCurve = flat({{0.1f, 1}, {0.2f, 1}, {0.3f, 0}});
        m->idlePitchCurve = AnimationCurve::Linear(0, 0.5f, 1, 5);
        m->lowOnClip = low.get();
        m->lowVolCurve = flat({{0.2f, 0}, {0.3f, 1}, {0.5f, 1}, {0.6f, 0}});
        m->lowPitchCurve = AnimationCurve::Linear(0, 0.5f, 1, 2.5f);
        m->medOnClip = med.get();
        m->medVolCurve = flat({{0.5f, 0}, {0.6f, 1}, {0.7f, 1}, {0.8f, 0}});
        m->medPitchCurve = AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
        m->highOnClip = high.get();
        m->highVolCurve = flat({{0.7f, 0}, {0.8f, 1}});
        m->highPitchCurve = AnimationCurve::Linear(0, 0.5f, 1, 1.2f);
        m->maxRPMClip = limiter.get();
        // The limiter is silent up to 0.95 of the limit, which is 6650 rpm, and full at 7000.
        m->maxRPMVolCurve = flat({{0.95f, 0}, {1.0f, 1}});
        m->reversingClip = reverse.get();
        // The reversing curves are read by road speed instead of revolutions.
        m->reversingVolCurve = flat({{0, 0.5f}, {1, 0.9f}});
        m->reversingPitchCurve = AnimationCurve::Linear(0, 0.8f, 1, 1.6f);
        return m;
    }
    TurboCharger_mobile* turbo(Motorvoz_mobile& m) {
        eng::GameObject* go = engine.createObject("Turbo");
        // No field of the turbo names its roar. The parent link is the only connection made here,
        // and it is set before the component is added.
        go->transform().SetParent(&m.transform());
        auto* t = go->AddComponent<TurboCharger_mobile>();
        t->turboLoopClip = whistle.get();
        t->maxRpmLoopClip = whistleMax.get();
        t->chargerVolCurve = AnimationCurve::Linear(0, 0, 1, 0.6f);
        t->chargerPitchCurve = AnimationCurve::Linear(0, 0.5f, 1, 1.5f);
        t->longShotClip = longShot.get();
        t->shortShotClip = shortShot.get();
        t->oneShotVolCurve = flat({{0, 0.5f}});
        t->oneShotPitchCurve = flat({{0, 1}});
        return t;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
    // Lists the clips of the sources that still exist, skipping destroyed ones that the object may
    // still return. Being a set, it shows two sources with the same clip as one name, so
    // overlapping blow-offs are counted with blowOffsPlaying() instead.
    static std::set<std::string> playing(const eng::GameObject& go) {
        std::set<std::string> out;
        for (auto* s : go.GetComponents<eng::AudioSource>())
            if (!s->isDestroyed() && s->clip) out.insert(s->clip->name());
        return out;
    }
    // Returns the first living source with that clip, or null when the layer has been let go.
    // Callers that use the result unchecked rely on the layer being there.
    static eng::AudioSource* layer(const eng::GameObject& go, const char* clip) {
        for (auto* s : go.GetComponents<eng::AudioSource>())
            if (!s->isDestroyed() && s->clip && s->clip->name() == clip) return s;
        return nullptr;
    }
};

TEST_F(RoarTest, LayersAreMadeAndLetGoAsTheRevolutionsMove) {
    Motorvoz_mobile* m = roar();
    m->masterVolume = 0.5f;
    // The cases run in order on one roar, so each also checks that the previous layers were
    // dropped. For example 1900 / 7000 is 0.271, inside both the idle and low bands, while 2800 /
    // 7000 is 0.4, where only low sounds. The last case falls from 7000 straight back to idle.
    struct Case {
        float rpm;
        std::set<std::string> layers;
    } cases[] = {
        {1000, {"idle"}},         {1900, {"idle", "low"}}, {2800, {"low"}},  {4550, {"med"}},
        {5250, {"med", "high"}},  {6000, {"high"}},        {7000, {"high", "limiter"}}, {1000, {"idle"}},
    };
    for (const Case& c : cases) {
        m->engineCurrentRPM = c.rpm;
        frames(2);
        EXPECT_EQ(playing(m->gameObject()), c.layers) << c.rpm << " rpm";
    }
    m->engineCurrentRPM = 2800;
    frames(2);
    const eng::AudioSource* s = layer(m->gameObject(), "low");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->volume, 0.5f) << "curve times master volume";
    // The ratio is 0.4 and the low pitch curve runs from 0.5 to 2.5, so the pitch is 0.5 + 2.0 x
    // 0.4 = 1.3.
    EXPECT_FLOAT_EQ(s->pitch, 0.5f + 2.0f * 0.4f);
    EXPECT_FLOAT_EQ(s->spread, 180);
    EXPECT_EQ(s->rolloffMode, eng::AudioRolloffMode::Custom);
}

TEST_F(RoarTest, TheRatioIsOneAtTheLimitAndALimitOfZeroGivesNoNaN) {
    Motorvoz_mobile* m = roar();
    m->engineCurrentRPM = 7000;
    frames(2);
    EXPECT_FLOAT_EQ(m->razaoRPM(), 1.0f);
    // Revolutions beyond the limit are not clamped: 8400 / 7000 = 1.2.
    m->engineCurrentRPM = 8400;
    frames(1);
    EXPECT_FLOAT_EQ(m->razaoRPM(), 1.2f);
    // A zero limit would make the division infinite or NaN. The ratio has to become 0 instead, and
    // every living source must keep a finite volume and pitch.
    m->maxRPMLimit = 0;
    frames(2);
    EXPECT_EQ(m->razaoRPM(), 0.0f);
    for (auto* s : m->gameObject().GetComponents<eng::AudioSource>())
        if (!s->isDestroyed()) {
            EXPECT_TRUE(std::isfinite(s->volume) && std::isfinite(s->pitch));
        }
    EXPECT_TRUE(log.contains("revolutions limit is 0"));
}

TEST_F(RoarTest, AListenerAtFiftyIsNearAndJustBeyondItEverySourceIsLetGoOnce) {
    Motorvoz_mobile* m = roar();
    m->engineCurrentRPM = 1000;
    // The range is inclusive: exactly 50 counts as near, while 50.01 below does not.
    ears->transform().setPosition({0, 0, 50.0f});
    frames(3);
    EXPECT_TRUE(m->isCameraNear);
    EXPECT_EQ(playing(m->gameObject()).size(), 1u);
    ears->transform().setPosition({0, 0, 5});
    frames(3);
    EXPECT_GT(sink.level(0, 800), 0.01f) << "heard near the car";
    ears->transform().setPosition({0, 0, 50.01f});
    frames(3);
    EXPECT_FALSE(m->isCameraNear);
    // Out of range the sources are removed, not merely muted, and they are made again when the
    // listener returns.
    EXPECT_TRUE(playing(m->gameObject()).empty());
    frames(3);
    EXPECT_EQ(sink.level(0, 800), 0.0f);
    ears->transform().setPosition({0, 0, 10});
    frames(3);
    EXPECT_EQ(playing(m->gameObject()).size(), 1u) << "back in range, the layers come back";
}

TEST_F(RoarTest, ALoudLimiterDropsTheHighLayerAndAMissingLimiterClipTurnsItOffForGood) {
    Motorvoz_mobile* m = roar();
    m->engineCurrentRPM = 7000;
    frames(3);
    // At 7000 the high curve gives 1, and the limiter at full volume divides it by 3.3, to about
    // 0.303. Once the limiter is off the layer returns to 1.
    EXPECT_NEAR(layer(m->gameObject(), "high")->volume, 1 / 3.3f, 1e-5f);
    // Losing the clip makes the component clear useRPMLimit itself. The switch goes one way, so a
    // clip assigned later has no effect until something sets the flag again.
    m->maxRPMClip = nullptr;
    frames(2);
    EXPECT_FALSE(m->useRPMLimit);
    EXPECT_EQ(layer(m->gameObject(), "limiter"), nullptr);
    EXPECT_FLOAT_EQ(layer(m->gameObject(), "high")->volume, 1.0f);
    m->maxRPMClip = limiter.get();
    frames(2);
    EXPECT_FALSE(m->useRPMLimit) << "restoring the clip does not turn it on again";
}

TEST_F(RoarTest, ReversingAt55ReadsItsCurvesAtOneWithoutThePitchMultiplier) {
    Motorvoz_mobile* m = roar();
    m->enableReverseGear = true;
    m->isReversing = true;
    // With the multiplier applied the pitch would be 3.2 instead of the expected 1.6.
    m->pitchMultiplier = 2;
    m->engineCurrentRPM = 1000;
    // A speed of 55 reads the curves at their end, giving 0.9 and 1.6. The low revolutions, a
    // ratio of 0.14, would give clearly smaller values if they were used by mistake.
    m->carCurrentSpeed = 55;
    frames(3);
    const eng::AudioSource* r = layer(m->gameObject(), "reverse");
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->volume, 0.9f);
    EXPECT_FLOAT_EQ(r->pitch, 1.6f);
    m->isReversing = false;
    frames(1);
    EXPECT_EQ(layer(m->gameObject(), "reverse"), nullptr);
}

TEST_F(RoarTest, TheFullVariantBlendsOnAndOffLoadByTheSimulatedPedal) {
    eng::GameObject* go = engine.createObject("RoncoCompleto");
    auto* m = go->AddComponent<Motorvoz>();
    m->objAudioListner = ears;
    m->lowOnClip = low.get();
    m->lowOffClip = med.get();
    // One-key curves keep volume and pitch at 1 whatever the revolutions, which leaves the pedal
    // blend as the only thing that moves the layers.
    m->lowVolCurve = flat({{0, 1}});
    m->lowPitchCurve = flat({{0, 1}});
    m->gasPedalValue = 0;
    m->engineCurrentRPM = 2000;
    frames(2);
    m->gasPedalPressing = true;
    float before = m->gasPedalValue;
    frames(1);
    // One frame closes 5.5 / 60, or about 9.2%, of the remaining gap to 1. The check compares
    // gaps, so it holds wherever the pedal stood before.
    EXPECT_NEAR(1 - m->gasPedalValue, (1 - before) * (1 - 5.5f / 60), 1e-4f) << "closes the gap by dt x 5.5";
    // After 61 pressed frames the gap is about 0.3% of its first size, which puts the on-load
    // volume above 0.99.
    frames(60);
    EXPECT_GT(layer(*go, "low")->volume, 0.99f);
    EXPECT_EQ(layer(*go, "med"), nullptr) << "the off-load layer faded out and was let go";
    EXPECT_FALSE(m->useRPMLimit) << "no limiter clip";
    EXPECT_FALSE(m->enableReverseGear) << "no reversing clip";
}

TEST_F(RoarTest, TheTurboSpoolsWhilePressedAndBlowsOffLongOrShortOnRelease) {
    Motorvoz_mobile* m = roar();
    TurboCharger_mobile* t = turbo(*m);
    eng::GameObject& tg = t->gameObject();
    struct Case {
        float rpm;
        // The long shot needs a ratio strictly above 0.8: 5670 rpm gives the long one, and 5600,
        // exactly at the boundary, the short one.
        const char* shot;
    } cases[] = {{0.81f * 7000, "long"}, {0.8f * 7000, "short"}};
    for (const Case& c : cases) {
        m->engineCurrentRPM = c.rpm;
        m->gasPedalPressing = true;
        frames(2);
        const eng::AudioSource* loop = layer(tg, "whistle");
        ASSERT_NE(loop, nullptr);
        // The loop's volume follows the ratio up to 0.6, so 0.81 gives 0.486.
        EXPECT_NEAR(loop->volume, 0.6f * c.rpm / 7000, 1e-4f);
        m->gasPedalPressing = false;
        frames(1);
        EXPECT_EQ(layer(tg, "whistle"), nullptr);
        EXPECT_EQ(playing(tg), std::set<std::string>{c.shot}) << c.rpm;
        // 40 frames are 0.67 s, enough for either shot to end, so the next case starts with none
        // left.
        frames(40);
        EXPECT_EQ(t->blowOffsPlaying(), 0) << "a finished blow-off is let go";
    }
}

TEST_F(RoarTest, QuickReleasesOverlapAndEachBlowOffIsLetGoWhenItEnds) {
    Motorvoz_mobile* m = roar();
    TurboCharger_mobile* t = turbo(*m);
    m->engineCurrentRPM = 2000;
    // Two press and release pairs take four frames, under 0.07 s, so the second blow-off starts
    // while the first is still sounding.
    for (int i = 0; i < 2; ++i) {
        m->gasPedalPressing = true;
        frames(1);
        m->gasPedalPressing = false;
        frames(1);
    }
    EXPECT_EQ(t->blowOffsPlaying(), 2);
    frames(30);
    EXPECT_EQ(t->blowOffsPlaying(), 0);
    EXPECT_TRUE(playing(t->gameObject()).empty());
}

TEST_F(RoarTest, NearTheLimiterTheSecondLoopTakesOverUnlessTheLimiterIsOff) {
    Motorvoz_mobile* m = roar();
    TurboCharger_mobile* t = turbo(*m);
    m->engineCurrentRPM = 7000;
    m->gasPedalPressing = true;
    frames(2);
    EXPECT_EQ(playing(t->gameObject()), std::set<std::string>{"whistleMax"});
    m->gasPedalPressing = false;
    // Lets the blow-off from this release end, so the later checks see only the loop.
    frames(40);
    m->useRPMLimit = false;
    m->engineCurrentRPM = 6000;
    m->gasPedalPressing = true;
    frames(2);
    // Held at 6000 rpm, about 0.514. If the loop still followed the revolutions at 7000 it would
    // rise to 0.6, so an equal value shows that it stopped updating.
    const float held = layer(t->gameObject(), "whistle")->volume;
    m->engineCurrentRPM = 7000;
    frames(2);
    EXPECT_EQ(playing(t->gameObject()), std::set<std::string>{"whistle"}) << "no near-limiter loop";
    EXPECT_FLOAT_EQ(layer(t->gameObject(), "whistle")->volume, held) << "the loop keeps its last volume";
    // 80 is past the range of 50, so neither the release nor the new press may leave a source
    // behind.
    ears->transform().setPosition({0, 0, 80});
    m->gasPedalPressing = false;
    frames(1);
    m->gasPedalPressing = true;
    frames(3);
    EXPECT_TRUE(playing(t->gameObject()).empty()) << "out of range the turbo is silent, blow-offs included";
}

TEST_F(RoarTest, TheTestBenchRevsFromIdleAndTheBridgePassesThePedalOnlyWithAChange) {
    eng::GameObject* button = engine.createObject("bntTestarRonco");
    auto* sim = button->AddComponent<CarSimulator>();
    engine.createObject("Oficina")->AddComponent<Oficina>()->bntTestarRonco = button;  // the bridge finds it there
    Motorvoz_mobile* m = roar();
    auto* bridge = m->gameObject().AddComponent<MobileSetRPMToSlider>();
    frames(1);
    EXPECT_FLOAT_EQ(sim->rpm, 900);
    EXPECT_EQ(bridge->gasPedalButton.get(), button);
    EXPECT_FLOAT_EQ(m->carCurrentSpeed, 7000) << "the speed input starts at the revolutions limit";
    frames(10);
    EXPECT_FLOAT_EQ(sim->rpm, 900) << "released at idle, it stays";

    sim->onPointerDownRaceButton();
    int n = 0;
    // The frame cap keeps a bench that fails to rev from hanging the test; the time check then
    // fails instead.
    while (sim->rpm <= 7000 && n < 1000) {
        frames(1);
        ++n;
    }
    // About 4.1 s from 900 to past 7000, and 3.4 s back down, so the revolutions fall faster than
    // they climb.
    EXPECT_NEAR(n / 60.0, 4.1, 0.1);
    EXPECT_TRUE(m->gasPedalPressing);
    // The bridge cuts the revolutions to a whole number before passing them on as the speed.
    EXPECT_FLOAT_EQ(m->carCurrentSpeed, static_cast<float>(static_cast<int>(sim->rpm)));
    sim->onPointerUpRaceButton();
    n = 0;
    while (sim->rpm > 900 && n < 1000) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n / 60.0, 3.4, 0.1);
    EXPECT_FALSE(m->gasPedalPressing);
    frames(2);
    // The pedal is pressed on the simulator while its revolutions stand still. The bridge passes
    // the pedal along only with a changed value, so the roar keeps the released state.
    sim->gasPedalPressing = true;
    sim->maxRPM = 0;  // holds the revolutions still
    frames(3);
    EXPECT_FALSE(m->gasPedalPressing) << "unchanged revolutions carry no pedal";

    bridge->Reversing();
    EXPECT_TRUE(m->isReversing);
    bridge->RPMLimit();
    EXPECT_FALSE(m->useRPMLimit);
    // SetRPM takes its value from rpmMax, so the field must be set before the call.
    bridge->rpmMax = 3000;
    bridge->SetRPM();
    EXPECT_FLOAT_EQ(m->engineCurrentRPM, 3000);
}

}  // namespace
