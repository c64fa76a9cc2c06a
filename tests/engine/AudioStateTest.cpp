/*
 * Exercises audio playback state and clip loading by driving real sources, catalogs and content
 * folders through a live engine. Each test builds a source or a temporary content folder, calls
 * the playback or reading code, and compares the state it reports. Most playback tests use clips
 * declared by name and length alone, so they need no sound file or audio device. The content root
 * is process-wide state: a test that points it at a temporary folder sets it back to the shipped
 * one before it ends.
 */
#include "engine/audio/AudioCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneManager.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

using namespace eng;

namespace {

// The source is created on an active object, so it is already enabled, without a clip, by the time
// `playOnAwake` is set. Tests that need the flag to matter at enabling build their object by hand
// instead.
struct AudioStateTest : ::testing::Test {
    Engine engine;
    AudioStateTest() { log::setEcho(false); }
    AudioSource* source(bool playOnAwake = false) {
        GameObject* go = engine.createObject("Som");
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        return s;
    }
};

TEST_F(AudioStateTest, PlayPauseUnPauseStop) {
    AudioSource* s = source();
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "nothing to play without a clip";
    s->clip = AudioClip::declare("audio-test-loop", 2.0f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    s->UnPause();  // not paused: nothing changes
    EXPECT_TRUE(s->isPlaying());
    // The engine is not stepped in this test, so the position moves only by this assignment and by
    // the source's own calls. 1.25 lies inside the 2 second clip, so it is a valid place to resume
    // from.
    s->time = 1.25f;
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time, 1.25f) << "resumes where it was";
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FALSE(s->isPaused());
    EXPECT_FLOAT_EQ(s->time, 0.0f);
    // Pausing after a stop must not mark the source as paused, or the UnPause that follows would
    // start it again.
    s->Pause();
    s->UnPause();
    EXPECT_FALSE(s->isPlaying()) << "a stopped source is not resumed";
}

TEST_F(AudioStateTest, EnablingPlaysOnAwakeAndDisablingStops) {
    const AudioClip* clip = AudioClip::declare("audio-test-awake");
    GameObject* go = engine.createObject("Som");
    // The object is switched off before the component is added, so the clip can be assigned before
    // the first enabling. On an active object the source would be enabled while it still had no
    // clip.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = clip;
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "an inactive source does not play";
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake";
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // `playOnAwake` was left at its default until here, which the start above relies on. Clearing
    // it while the source is disabled shows that enabling again neither starts the clip nor picks
    // up the playback that disabling ended.
    s->playOnAwake = false;
    s->setEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioStateTest, OneShotsAreRecordedWithoutCuttingThePlayingClip) {
    AudioSource* s = source();
    s->clip = AudioClip::declare("audio-test-music");
    s->Play();
    const AudioClip* door = AudioClip::declare("audio-test-door", 0.5f);
    // The step moves the engine clock off zero, so the time stored with the one-shot can be told
    // from a default. A quarter second is exact in binary, so the float step and the double time
    // compare equal.
    engine.step(0.25f);
    s->PlayOneShot(door, 0.7f);
    s->PlayOneShot(nullptr);  // nothing to play: not recorded
    EXPECT_TRUE(s->isPlaying());
    ASSERT_EQ(s->oneShots().size(), 1u);
    EXPECT_EQ(s->oneShots()[0].clip, door);
    EXPECT_FLOAT_EQ(s->oneShots()[0].volumeScale, 0.7f);
    EXPECT_DOUBLE_EQ(s->oneShots()[0].time, 0.25);
    // Reads the field by its path, as tools and content do, and expects a clip to be written out
    // as its name.
    EXPECT_EQ(writeValue(*findFieldPath(*s, "lastOneShot").type, findFieldPath(*s, "lastOneShot").ptr), "audio-test-door");

    // One shot is already recorded, so the total becomes 1 + history + 5, which is history + 6.
    // The list drops entries beyond its bound while the counter goes on, and the null shot counts
    // in neither.
    for (size_t i = 0; i < AudioSource::kOneShotHistory + 5; ++i) s->PlayOneShot(door);
    EXPECT_EQ(s->oneShots().size(), AudioSource::kOneShotHistory) << "the history is bounded";
    EXPECT_EQ(s->oneShotCount(), static_cast<int>(AudioSource::kOneShotHistory) + 6);
}

struct TempContent {
    std::filesystem::path root;
    // The process id in the folder name keeps test processes that run side by side apart. Within
    // one process the name argument does that, since the destructor removes the whole folder.
    explicit TempContent(const std::string& name = "audio")
        : root(std::filesystem::temp_directory_path() / ("garagem-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "audio");
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete when the call returns.
    void write(const std::string& name, const std::string& text) const { std::ofstream(root / "audio" / name) << text; }
    // One second of mono silence at 22050 Hz.
    void wav(const std::string& name) const {
        // For writing, libsndfile needs rate, channels and format filled in and the rest zero. The
        // ASSERT below leaves just this helper, not the test that called it, and it compiles
        // because the function returns void.
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open((root / "audio" / name).string().c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<short> samples(22050, 0);
        sf_write_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(f);
    }
};

TEST_F(AudioStateTest, ClipFiguresFromSoundFilesAreTheSoundLibrarysOwn) {
    // WAV headers are read directly when they are plain; each file here gives the figures the sound
    // library gives, whichever way it was read (the shipped sounds, every plain format, odd headers).
    TempContent content("wavs");
    // Holds paths from two places: shipped sounds, which are copied into the temporary folder
    // further down, and generated files that are already there.
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(GARAGEM_CONTENT_DIR) / "audio"))
        if (e.path().extension() == ".wav") files.push_back(e.path());
    // Guards against a missing or nearly empty sound folder, with which the comparison would pass
    // without having looked at the shipped sounds.
    ASSERT_GT(files.size(), 10u);
    const std::pair<const char*, int> formats[] = {
        {"u8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},     {"s16", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"s24", SF_FORMAT_WAV | SF_FORMAT_PCM_24},    {"s32", SF_FORMAT_WAV | SF_FORMAT_PCM_32},
        {"f32", SF_FORMAT_WAV | SF_FORMAT_FLOAT},     {"f64", SF_FORMAT_WAV | SF_FORMAT_DOUBLE},
        {"ext", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16},  {"adpcm", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM},
    };
    for (const auto& [name, format] : formats) {
        SF_INFO info{};
        info.samplerate = 32000;
        info.channels = format == (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) ? 2 : 3;  // ADPCM takes mono or stereo
        info.format = format;
        auto file = content.root / "audio" / (std::string(name) + ".wav");
        SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr) << name;
        // 777 frames of 3 channels make 2331 floats, and `sf_writef_float` counts frames, not
        // floats. The expected length is read back from the file later, so a format that stores
        // whole blocks need not report 777.
        std::vector<float> samples(static_cast<size_t>(info.channels) * 777, 0.25f);
        sf_writef_float(f, samples.data(), 777);
        sf_close(f);
        files.push_back(file);
    }
    // A data chunk that claims more than the file holds, and one behind an odd-sized chunk.
    std::string plain;
    {
        std::ifstream in(content.root / "audio" / "s16.wav", std::ios::binary);
        plain.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::string overlong = plain;
    // Byte 40 is the lowest byte of the data chunk's little-endian size. 777 frames of 3 channels
    // at 2 bytes are 4662, or 0x1236; with 0xff there it reads 0x12ff, 4863, which is 201 bytes
    // more than the file holds.
    overlong[40] = static_cast<char>(0xff);
    std::ofstream(content.root / "audio" / "overlong.wav", std::ios::binary) << overlong;
    // The new chunk goes in front of the data chunk at byte 36: 4 bytes of id, 4 of size (3),
    // "abc" and one pad byte, 12 in all. The size leaves out the pad byte, so a reader that
    // forgets it looks for the next chunk one byte early. The explicit length keeps the zero
    // bytes, at which the literal would otherwise be cut.
    std::string odd = plain.substr(0, 36) + std::string("LIST\x03\0\0\0abc\0", 12) + plain.substr(36);
    // The RIFF size at byte 4 has to grow by the inserted 12 bytes. It was 4698, or 0x125a, so the
    // low byte goes from 0x5a to 0x66 without a carry into the next one.
    odd[4] = static_cast<char>(odd[4] + 12);
    std::ofstream(content.root / "audio" / "odd.wav", std::ios::binary) << odd;
    files.push_back(content.root / "audio" / "overlong.wav");
    files.push_back(content.root / "audio" / "odd.wav");
    // Without an overwrite option `copy_file` throws when the target exists, so a shipped sound
    // named like a generated one fails the test instead of replacing it.
    for (const auto& f : files)
        if (f.parent_path() != content.root / "audio") std::filesystem::copy_file(f, content.root / "audio" / f.filename());

    std::vector<std::string> problems;
    AudioCatalog c = AudioCatalog::read(content.root, problems);
    for (const auto& f : files) {
        SCOPED_TRACE(f.filename().string());
        SF_INFO info{};
        SNDFILE* s = sf_open((content.root / "audio" / f.filename()).c_str(), SFM_READ, &info);
        ASSERT_NE(s, nullptr);
        sf_close(s);
        // A sound file's clip is named after the file without its extension, so "s16.wav" is
        // looked up as "s16".
        auto clip = std::find_if(c.clips.begin(), c.clips.end(), [&](const AudioClip& a) { return a.name() == f.stem().string(); });
        ASSERT_NE(clip, c.clips.end());
        EXPECT_EQ(clip->channels(), info.channels);
        EXPECT_EQ(clip->frequency(), info.samplerate);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(static_cast<double>(info.frames) / info.samplerate));
    }
    // The message is evaluated just when the check fails, and then the list has a first entry.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(AudioStateTest, ContentListsAndSoundFilesDeclareClipsAndMixers) {
    TempContent content;
    // The expected order puts clips from lists before those from sound files. The rejected "x" and
    // the second "buzina" add no clip, which leaves buzina, porta and motor.
    content.write("clips.json", R"({"clips": ["buzina", {"name": "porta", "length": 0.8, "channels": 1, "frequency": 48000}],
                                    "mixers": [{"name": "MixerSom", "groups": ["Master", "Musica"]}]})");
    // One file with two faults, a negative length and an unknown key, shows that the reader goes
    // on after the first and reports both.
    content.write("broken.json", R"({"clips": [{"name": "x", "length": -1}], "sons": []})");
    content.write("twice.json", R"({"clips": ["buzina"]})");
    content.wav("motor.wav");
    content.write("ruido.ogg", "not a sound file");

    std::vector<std::string> problems;
    AudioCatalog c = AudioCatalog::read(content.root, problems);
    std::vector<std::string> names;
    for (const auto& clip : c.clips) names.push_back(clip.name());
    EXPECT_EQ(names, (std::vector<std::string>{"buzina", "porta", "motor"}));
    EXPECT_FLOAT_EQ(c.clips[1].length(), 0.8f);
    EXPECT_EQ(c.clips[1].frequency(), 48000);
    EXPECT_NEAR(c.clips[2].length(), 1.0f, 1e-6);
    EXPECT_EQ(c.clips[2].channels(), 1);
    EXPECT_EQ(c.clips[2].frequency(), 22050);
    ASSERT_EQ(c.mixers.size(), 1u);
    EXPECT_TRUE(c.mixers[0].hasGroup("Musica"));

    // Bad entry, unknown key, a name declared twice, an unreadable sound file: each named by its file.
    ASSERT_EQ(problems.size(), 4u);
    auto mentions = [&](const char* text) {
        return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("broken.json: clips[0]"));
    EXPECT_TRUE(mentions("broken.json: unknown key"));
    EXPECT_TRUE(mentions("clip \"buzina\" is declared twice"));
    EXPECT_TRUE(mentions("ruido.ogg: cannot be read as sound"));

    // The content check runs the same reading.
    auto checked = checkContent(content.root);
    EXPECT_TRUE(std::any_of(checked.begin(), checked.end(), [](const std::string& p) { return p.find("ruido.ogg") != std::string::npos; }));

    // Assets by name come from the current content folder; unknown names are none.
    Content::setRoot(content.root);
    EXPECT_NE(AudioClip::byName("motor"), nullptr);
    EXPECT_EQ(AudioClip::byName("nada"), nullptr);
    EXPECT_NE(AudioMixer::byName("MixerSom"), nullptr);
    Content::setRoot(GARAGEM_CONTENT_DIR);
}

// A session that renders no sound never decodes a clip, yet plays it all the same; the samples are
// decoded once something renders them.
TEST_F(AudioStateTest, ClipsAreDecodedOnlyWhenSoundIsRendered) {
    struct CountingSink : AudioSink {
        int frames = 0;
        void write(const float*, int n) override { frames += n; }
    } sink;
    TempContent content("audio-decode");
    content.wav("motor.wav");
    // The root is needed just for the lookup and goes back before the ASSERT can return. The
    // folder itself lasts until the test ends, so the file is still there when the samples are
    // decoded.
    Content::setRoot(content.root);
    const AudioClip* clip = AudioClip::byName("motor");
    Content::setRoot(GARAGEM_CONTENT_DIR);
    ASSERT_NE(clip, nullptr);

    AudioSource* s = source();
    s->clip = clip;
    s->loop = true;
    s->Play();
    // Six steps of 1/60 second are 0.1 second, well inside the one second clip, so looping does
    // not wrap the position.
    for (int i = 0; i < 6; ++i) engine.step(1.0f / 60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time, 0.1f, 1e-3f) << "the clip plays on without sound";
    EXPECT_FALSE(clip->decoded()) << "nothing renders the sound";

    AudioSystem::current()->setSink(&sink);
    engine.step(1.0f / 60);
    // The sink is a local and the engine belongs to the fixture, which outlives it. Detaching
    // before the next ASSERT means no early return leaves the system pointing at a dead object.
    AudioSystem::current()->setSink(nullptr);
    EXPECT_TRUE(clip->decoded());
    ASSERT_NE(clip->data(), nullptr);
    EXPECT_EQ(clip->data()->frames, 22050);
    EXPECT_GT(sink.frames, 0);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioStateTest, SceneFieldsReadClipsAndMixerGroupsByName) {
    // The name has to be known before the object is built, since a clip field with an unknown name
    // throws, as the last check shows.
    AudioClip::declare("audio-test-horn", 0.4f);
    GameObject* go = InstantiateJson({{"name", "Buzina"},
                                      {"components",
                                       {{{"type", "AudioSource"},
                                         {"fields",
                                          {{"clip", "audio-test-horn"},
                                           {"loop", true},
                                           {"rolloffMode", "Linear"},
                                           {"outputAudioMixerGroup", "Musica"}}}}}}});
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->name(), "audio-test-horn");
    // No step has run, so the source started while it was being instantiated. That works because
    // its fields are filled in before it is enabled.
    EXPECT_TRUE(s->isPlaying()) << "playOnAwake with a clip";
    EXPECT_EQ(s->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_THROW(InstantiateJson({{"name", "X"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"clip", "no-such-clip"}}}}}}}),
                 ContentError);
}

}  // namespace
