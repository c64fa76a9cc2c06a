// The speaker cone's band search on spectra of 1024 bins at 48 kHz (bin k is k x 23.4375 Hz), its
// motion, and the cone driven by a source the mixer renders.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "media/MixerControllerSOM.h"
#include "media/SpeakerSpectrumMotion.h"

#include "../engine/AudioTestKit.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::json;

namespace {

constexpr int kBins = 1024;

struct SpeakerTest : ::testing::Test {
    eng::Engine engine;
    audiotest::MemorySink sink;
    // The frequency is 93.75 Hz, exactly the centre of bin 4, so the sine's energy is not split
    // evenly between two bins.
    std::unique_ptr<eng::AudioClip> grave = audiotest::sineClip("grave", 2 * 23.4375 * 2, 48000, 4.0, 0.8f);

    SpeakerTest() {
        eng::log::setEcho(false);
        eng::AudioSystem::current()->setSink(&sink);
    }
    // Builds a mixer with two looping players that stay silent until a test starts one. The names
    // in musicaAudioSources must match those of the children.
    void withMixer() {
        auto player = [](const char* n) {
            return json{{"name", n}, {"components", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"loop", true}}}}}}};
        };
        eng::InstantiateJson({{"name", "Som"},
                              {"components",
                               {{{"type", "MixerControllerSOM"},
                                 {"fields", {{"musicaAudioSources", {"P1", "P2"}}}}}}},
                              {"children", {player("P1"), player("P2")}}});
    }
    // The step lets the new cone set itself up before a test overrides its fields. The default
    // height of 0.5 is the rest position that the motion checks compare against.
    SpeakerSpectrumMotion* cone(eng::Vec3 at = {0, 0.5f, 0}) {
        eng::GameObject* go = eng::InstantiateJson(
            {{"name", "Cone"}, {"components", {{{"type", "SpeakerSpectrumMotion"}, {"fields", {{"nSamples", kBins}}}}}}}, at);
        auto* s = go->GetComponent<SpeakerSpectrumMotion>();
        engine.step(1.0f / 60);
        return s;
    }
    // A cone that analyses a spectrum put in by hand (som 3: the source is not read).
    SpeakerSpectrumMotion* fixed(std::vector<std::pair<int, float>> bins) {
        SpeakerSpectrumMotion* s = cone();
        std::vector<float> v(kBins, 0.0f);
        for (auto [k, x] : bins) v[static_cast<size_t>(k)] = x;
        s->spectrum.assign(v);
        s->som = 3;
        s->altoFalanteRealista = true;
        return s;
    }
    // From an odd frame count this takes two steps, from an even one a single step, so the last
    // step starts on an even count either way.
    void analyse(SpeakerSpectrumMotion* s) {
        if (eng::Time::frameCount() % 2) engine.step(1.0f / 60);
        engine.step(1.0f / 60);
        (void)s;
    }
    // The expected weight, for t as a fraction of the top frequency: 1 up to 0.8, then a smooth
    // fall to 0 at 1. At t = 0.9, s is 0.5 and the weight is 1 - 0.75 + 0.25 = 0.5.
    static float weight(float t) {
        if (t <= 0.8f) return 1;
        const float s = (t - 0.8f) / 0.2f;
        return 1 - 3 * s * s + 2 * s * s * s;
    }
};

TEST_F(SpeakerTest, TheLowestBandsAllReadTheBinOf20HzAndAnEqualBandIsNotTaken) {
    SpeakerSpectrumMotion* s = fixed({{0, 0.5f}});
    EXPECT_FLOAT_EQ(s->nyquistFrequency, 24000);
    // These bands all land in bin 0, whose range ends at 23.4 Hz. The band from 22 to 25 Hz
    // crosses into the empty bin 1, so its average is (0.5 + 0) / 2 = 0.25.
    for (float low : {1.0f, 4.0f, 7.0f, 13.0f, 16.0f, 19.0f}) EXPECT_FLOAT_EQ(s->BandAverage(low, low + 3), 0.5f) << low;
    EXPECT_FLOAT_EQ(s->BandAverage(22, 25), 0.25f) << "bins 0 and 1";
    analyse(s);
    // 2.5 is the centre of the band from 1 to 4 Hz. A later band has to be strictly louder to
    // replace it.
    EXPECT_FLOAT_EQ(s->peakFrequency, 2.5f) << "the first band; the next five only equal it";
    EXPECT_FLOAT_EQ(s->peakValue, 0.5f);
}

TEST_F(SpeakerTest, EachAcceptedBandIsWeightedAtTheFrequencyAcceptedBeforeIt) {
    // Bin 12 (281.25 Hz) is loud: bands from 280 Hz up take it, each weighed at the centre of the
    // band before it.
    SpeakerSpectrumMotion* s = fixed({{0, 0.1f}, {12, 0.9f}});
    analyse(s);
    // The last band taken runs from 298 to 301 Hz, centre 299.5; the one before it is centred on
    // 296.5. The weight therefore uses 296.5 / 300 = 0.988 and comes to about 0.0098, leaving a
    // peak near 0.0088 despite the loud bin.
    EXPECT_FLOAT_EQ(s->peakFrequency, 299.5f);
    EXPECT_NEAR(s->peakValue, 0.9f * weight(296.5f / 300), 1e-6f);
}

TEST_F(SpeakerTest, SilenceLeavesTheConeExactlyAtRestAndBothFlagsMoveOnlyAlongZ) {
    SpeakerSpectrumMotion* s = fixed({});
    analyse(s);
    EXPECT_EQ(s->peakValue, 0.0f);
    // An exact comparison: in silence the cone may not be off its rest position even by a rounding
    // error.
    EXPECT_EQ(s->transform().localPosition(), eng::Vec3(0, 0.5f, 0));

    SpeakerSpectrumMotion* both = fixed({{3, 0.8f}});
    both->batidaCimaBaixo = true;
    both->excursion = 0.1f;
    for (int i = 0; i < 8; ++i) engine.step(1.0f / 60);
    const eng::Vec3 p = both->transform().localPosition();
    EXPECT_EQ(p.y, 0.5f) << "the second write wins";
    EXPECT_NE(p.z, 0.0f);
}

TEST_F(SpeakerTest, AnUnknownSourceNumberKeepsTheLastSpectrumAndABandAtTheTopEndsAtTheLastBin) {
    SpeakerSpectrumMotion* s = fixed({{kBins - 1, 1.0f}});
    // 23990 Hz falls in bin 1023, the last one, while 24100 Hz would give bin 1028, outside the
    // spectrum.
    EXPECT_FLOAT_EQ(s->BandAverage(23990, 24100), 1.0f) << "clamped to bin N-1";
    s->minFreq = 23994;
    s->samplesLength = 3;
    // The top is set above the Nyquist frequency of 24000 Hz, so that the search itself meets
    // bands reaching past the last bin.
    s->maxFreq = 30000;
    analyse(s);
    EXPECT_GT(s->peakValue, 0.0f);
}

TEST_F(SpeakerTest, TheConePumpsWithTheBassOfTheChosenSource) {
    withMixer();
    // Set before the cones are made, so that it is already there when they start up.
    eng::prefs().SetInt("numPlayerMusica", 1);
    SpeakerSpectrumMotion* s = cone();
    SpeakerSpectrumMotion* other = cone({1, 0.5f, 0});
    ASSERT_TRUE(s->sistemaSom1);
    s->altoFalanteRealista = other->altoFalanteRealista = true;
    s->excursion = other->excursion = 0.05f;
    // The source gets a plain pointer; the fixture keeps ownership of the clip through grave.
    s->sistemaSom1->clip = grave.get();
    s->sistemaSom1->Play();
    // The starting values lie on the wrong side of the rest height 0.5, so the first frame
    // replaces both.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 60; ++i) {
        engine.step(1.0f / 60);
        lowest = std::min(lowest, s->transform().localPosition().y);
        highest = std::max(highest, s->transform().localPosition().y);
    }
    // Bands are 3 Hz wide with centres at 2.5, 5.5 and so on; 95.5 is the band from 94 to 97 Hz,
    // the first to lie wholly within bin 4. The tolerance allows one band to either side.
    EXPECT_NEAR(s->peakFrequency, 95.5f, 3.0f) << "the sine's band (bin 4)";
    EXPECT_GT(highest - lowest, 0.01f) << "it moves";

    SpeakerSpectrumMotion::DefinirSom(2);
    EXPECT_EQ(s->som, 2);
    EXPECT_EQ(other->som, 2) << "every live cone follows the choice";
    SpeakerSpectrumMotion::DefinirAltoFalanteRealista(false);
    EXPECT_FALSE(other->altoFalanteRealista);
    // The handle refers to the cone made last. Once that one is destroyed it reads as null and
    // does not fall back to the first cone, which is still alive.
    EXPECT_EQ(SpeakerSpectrumMotion::Instance(), other);
    eng::Destroy(&other->gameObject());
    EXPECT_EQ(SpeakerSpectrumMotion::Instance(), nullptr) << "a weak handle";
}

// withMixer() is not called, so there is no source to read even though a source number is chosen
// and the motion is switched on.
TEST_F(SpeakerTest, WithoutAMixerTheConeKeepsStill) {
    SpeakerSpectrumMotion* s = cone();
    s->altoFalanteRealista = true;
    s->som = 1;
    for (int i = 0; i < 10; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(s->transform().localPosition(), eng::Vec3(0, 0.5f, 0));
}

}  // namespace
