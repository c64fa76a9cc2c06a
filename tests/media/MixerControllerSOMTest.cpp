/*
 * Checks that the mixer's muffle, bass and volume calls reach the first two listed music players
 * and no others, and that the Instance lookups follow objects as they come and go. The scenes are
 * built from JSON: mixer(n) creates three players but names only the first n in its lists, so a
 * test can compare listed players with unlisted ones. Each test gets its own engine from the
 * fixture and begins with no mixer. Results are read from the component fields, not from sound.
 */
#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "media/AudioListnerController.h"
#include "media/MixerControllerSOM.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using eng::json;

namespace {

// A music player object: its source, low-pass filter (off) and distortion filter.
json player(const std::string& name) {
    // nlohmann turns a braced list into an object only if each element is a pair starting with a
    // string, otherwise into an array; the nesting of the braces therefore matters. Volume 0.8 and
    // distortion 0.3 are not zero, so a call that sets zero leaves a visible change.
    return {{"name", name},
            {"components",
             {{{"type", "AudioSource"}, {"fields", {{"volume", 0.8}, {"playOnAwake", false}}}},
              {{"type", "AudioLowPassFilter"}, {"enabled", false}, {"fields", {{"cutoffFrequency", 800}}}},
              {{"type", "AudioDistortionFilter"}, {"fields", {{"distortionLevel", 0.3}}}}}}};
}

// The mixer with `n` players listed in each of its three arrays; a third player is listed when n is 3.
json mixer(int n) {
    // Made an array explicitly, because a default json is null and would stay null for n = 0.
    json names = json::array();
    for (int i = 0; i < n; ++i) names.push_back("Player" + std::to_string(i + 1));
    json children = json::array();
    // Always three children, whatever n is: with n = 1, Player2 exists but is in no list.
    for (int i = 0; i < 3; ++i) children.push_back(player("Player" + std::to_string(i + 1)));
    return {{"name", "Som"},
            {"components",
             {{{"type", "MixerControllerSOM"},
               {"fields", {{"musicaAudioSources", names}, {"audioLowPassFilters", names}, {"audioDistortionFilters", names}}}}}},
            {"children", children}};
}

struct MixerTest : ::testing::Test {
    eng::Engine engine;
    MixerTest() { eng::log::setEcho(false); }

    // The index counts from zero, so child 0 is Player1.
    static eng::GameObject* child(eng::GameObject* root, int i) { return &root->transform().GetChild(i)->gameObject(); }
};

TEST_F(MixerTest, MufflesBassAndVolumeOnTheFirstTwoPlayersOnly) {
    eng::GameObject* root = eng::InstantiateJson(mixer(3));
    MixerControllerSOM* m = MixerControllerSOM::Instance();
    ASSERT_NE(m, nullptr);
    auto lowPass = [&](int i) { return child(root, i)->GetComponent<eng::AudioLowPassFilter>(); };
    auto distortion = [&](int i) { return child(root, i)->GetComponent<eng::AudioDistortionFilter>(); };
    auto source = [&](int i) { return child(root, i)->GetComponent<eng::AudioSource>(); };
    // The source has to be playing before the volume drops, or the later isPlaying check would
    // have nothing to show.
    source(0)->clip = eng::AudioClip::declare("mixer-test-music");
    source(0)->Play();

    m->Abafado(true);
    // The repeated call must change nothing: a toggle would switch the filters off here, and a
    // counter would need two calls to release them.
    m->Abafado(true);
    EXPECT_TRUE(lowPass(0)->enabled());
    EXPECT_TRUE(lowPass(1)->enabled());
    m->Abafado(false);
    EXPECT_FALSE(lowPass(0)->enabled());
    EXPECT_FALSE(lowPass(1)->enabled());
    EXPECT_FLOAT_EQ(lowPass(0)->cutoffFrequency, 800);  // the filter settings are the scene's

    m->Grave(0);
    EXPECT_FLOAT_EQ(distortion(0)->distortionLevel, 0);
    EXPECT_FLOAT_EQ(distortion(1)->distortionLevel, 0);
    m->Volume(0);
    EXPECT_FLOAT_EQ(source(0)->volume, 0);
    EXPECT_FLOAT_EQ(source(1)->volume, 0);
    EXPECT_TRUE(source(0)->isPlaying()) << "silenced, not stopped";

    // The third entry is never touched.
    m->Abafado(true);
    // Muffling is on again at this point; after the earlier Abafado(false) this filter would be
    // off even if it had been touched.
    EXPECT_FALSE(lowPass(2)->enabled());
    EXPECT_FLOAT_EQ(distortion(2)->distortionLevel, 0.3f);
    EXPECT_FLOAT_EQ(source(2)->volume, 0.8f);
}

TEST_F(MixerTest, ShortListsAreReportedAndSkippedAtRunTime) {
    eng::GameObject* root = eng::InstantiateJson(mixer(1));
    MixerControllerSOM* m = root->GetComponent<MixerControllerSOM>();
    std::vector<std::string> problems;
    m->CheckContent(problems);
    // One entry where two are needed, in three lists, makes three problems.
    EXPECT_EQ(problems.size(), 3u);
    m->Abafado(true);
    m->Grave(1);
    m->Volume(0.5f);
    EXPECT_TRUE(child(root, 0)->GetComponent<eng::AudioLowPassFilter>()->enabled());
    // Player2 is a child of the mixer, yet its filter stays off: players are reached through the
    // lists, not the hierarchy.
    EXPECT_FALSE(child(root, 1)->GetComponent<eng::AudioLowPassFilter>()->enabled());

    std::vector<std::string> none;
    eng::InstantiateJson(mixer(2))->GetComponent<MixerControllerSOM>()->CheckContent(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(MixerTest, InstanceIsFoundAgainAfterTheSceneChanges) {
    EXPECT_EQ(MixerControllerSOM::Instance(), nullptr);
    EXPECT_EQ(AudioListnerController::Instance(), nullptr);

    eng::GameObject* first = eng::InstantiateJson(mixer(2));
    first->AddComponent<AudioListnerController>();
    EXPECT_EQ(MixerControllerSOM::Instance(), first->GetComponent<MixerControllerSOM>());
    EXPECT_EQ(AudioListnerController::Instance(), first->GetComponent<AudioListnerController>());
    eng::Destroy(first);
    // No frame runs between Destroy and this check, so the lookup must stop returning the old
    // mixer at once.
    EXPECT_EQ(MixerControllerSOM::Instance(), nullptr);

    eng::GameObject* second = eng::InstantiateJson(mixer(2));
    second->AddComponent<AudioListnerController>();
    // A pointer remembered from the first scene would fail here; the lookup has to find the new
    // object.
    EXPECT_EQ(MixerControllerSOM::Instance(), second->GetComponent<MixerControllerSOM>());
    EXPECT_EQ(AudioListnerController::Instance(), second->GetComponent<AudioListnerController>());
}

}  // namespace
