/*
 * Checks the audio engine by what comes out of it: sources play clips of known content, the engine
 * is stepped, and the rendered samples are compared with levels or frequencies worked out by hand.
 * Most tests render into a memory sink, where stepping the engine is what produces sound, so
 * results are exact and need no waiting. Changes to a source are heard only after further steps,
 * which is why each one is followed by a few frames. The last test renders on a device thread
 * instead, and so polls with a bounded number of tries.
 */
#include "AudioTestKit.h"
#include "engine/audio/AudioDistortionFilter.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using namespace eng;
using namespace audiotest;

namespace {

// Each test gets a fresh engine and sink. The engine member is built before the constructor body
// runs, so the current audio system is there to be given the sink.
struct AudioMixTest : ::testing::Test {
    Engine engine;
    MemorySink sink;
    AudioMixTest() {
        log::setEcho(false);
        AudioSystem::current()->setSink(&sink);
    }
    // Automatic play is turned off so that a source stays silent until the test calls Play() and
    // the frame count starts at a known point.
    AudioSource* source(const AudioClip* clip, bool loop = true, float volume = 1) {
        auto* s = engine.createObject("Som")->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        s->loop = loop;
        s->volume = volume;
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
    }
    // Counted per channel: 48000 samples a second / 60 frames = 800.
    static constexpr size_t kFrameSamples = 800;  // a frame of sound at 60 frames per second
};

TEST_F(AudioMixTest, PlayingSourcesAreSummedWithTheirVolumesGroupsAndMute) {
    auto a = constantClip("dc-a", 0.25f), b = constantClip("dc-b", 0.5f);
    AudioSource* sa = source(a.get());
    AudioSource* sb = source(b.get(), true, 0.5f);
    sa->Play();
    sb->Play();
    // The sources add up to 0.25 + 0.5 x 0.5 = 0.5 in both channels.
    frames(3);
    EXPECT_EQ(sink.frames(), 3 * kFrameSamples) << "each frame renders its own duration";
    EXPECT_NEAR(sink.last(0), 0.5f, 1e-5f);
    EXPECT_NEAR(sink.last(1), 0.5f, 1e-5f);

    sb->outputAudioMixerGroup = "Musica";
    AudioSystem::current()->SetGroupVolume("Musica", 0.5f);
    AudioSystem::current()->SetGroupVolume("Master", 0.5f);
    frames(2);
    // The source without a group keeps its 0.25, as the master's volume does not reach it. The
    // other gives 0.5 x 0.5 (source) x 0.5 (group) x 0.5 (master) = 0.0625.
    EXPECT_NEAR(sink.last(0), 0.25f + 0.0625f, 1e-5f) << "a group's volume and the master's scale the sources sent there";

    sa->mute = true;
    frames(2);
    EXPECT_NEAR(sink.last(0), 0.0625f, 1e-5f);
    sb->Pause();
    frames(2);
    // Two frames were stepped but only one frame's length is measured, so the frame in which the
    // pause takes effect is left out.
    EXPECT_EQ(sink.level(0, kFrameSamples), 0.0f) << "a paused source is silent";
    sb->UnPause();
    frames(2);
    EXPECT_NEAR(sink.last(0), 0.0625f, 1e-5f);
}

TEST_F(AudioMixTest, ClipsAreResampledToTheOutputRateWithTheirPitch) {
    struct Case {
        int clipRate;
        double hz;
        // Pitch multiplies the frequency heard while the clip's own rate must not alter it: 441 Hz
        // at pitch 2 is heard as 882 Hz, 2000 Hz at pitch 0.5 as 1000 Hz.
        float pitch;
    } cases[] = {{48000, 1000, 1}, {24000, 1000, 1}, {44100, 441, 2}, {22050, 2000, 0.5f}};
    for (const Case& c : cases) {
        auto clip = sineClip("sine", c.hz, c.clipRate, 2.0);
        AudioSource* s = source(clip.get());
        s->pitch = c.pitch;
        s->Play();
        const size_t from = sink.frames();
        frames(30);
        // Measuring starts one frame after Play(), which leaves 29 frames of steady tone.
        const double seen = frequencyOf(sink.samples, 0, from + kFrameSamples, sink.frames(), 48000);
        EXPECT_NEAR(seen, c.hz * c.pitch, c.hz * c.pitch * 0.01) << c.clipRate << " Hz clip, pitch " << c.pitch;
        // 30 frames are half a second of output, so at pitch 2 the source has moved 1 s into its 2
        // s clip.
        EXPECT_NEAR(s->time, 0.5f * c.pitch, 0.02f) << "time follows what was played";
        // The step after Destroy lets the voice go before the clip is freed at the end of this
        // pass, and keeps this tone out of the next case.
        Destroy(&s->gameObject());
        frames(1);
    }
    EXPECT_EQ(AudioSystem::current()->voicesInUse(), 0) << "destroyed sources let their voices go";
}

TEST_F(AudioMixTest, AClipThatDoesNotLoopStopsAtItsEndAndALoopGoesOn) {
    // A quarter of a second is 15 frames, so the clip is still playing after 10 and over after 20.
    auto clip = constantClip("dc", 0.5f, 2, 0.25);
    AudioSource* once = source(clip.get(), false);
    AudioSource* looped = source(clip.get(), true, 0.5f);
    once->Play();
    looped->Play();
    frames(10);
    EXPECT_TRUE(once->isPlaying());
    frames(10);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_FLOAT_EQ(once->time, 0.0f);
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(sink.last(0), 0.25f, 1e-5f) << "only the loop is heard";
}

TEST_F(AudioMixTest, AOneShotPlaysOverTheSourceAndEndsOnItsOwn) {
    // The shot's 0.1 s is 6 frames: still heard 2 frames after it starts, gone after 8.
    auto music = constantClip("dc", 0.25f), shot = constantClip("pancada", 0.5f, 1, 0.1);
    AudioSource* s = source(music.get());
    s->Play();
    frames(2);
    s->PlayOneShot(shot.get(), 0.5f);
    frames(2);
    EXPECT_NEAR(sink.last(0), 0.25f + 0.25f, 1e-5f) << "the shot at half volume over the loop";
    frames(6);
    EXPECT_NEAR(sink.last(0), 0.25f, 1e-5f) << "the shot has ended; the loop goes on";
    EXPECT_TRUE(s->isPlaying());
    // The shot had a voice of its own, so only the loop's may remain in use.
    EXPECT_EQ(AudioSystem::current()->voicesInUse(), 1);
}

TEST_F(AudioMixTest, DistanceRollOffSpatialBlendAndSide) {
    auto clip = constantClip("dc", 1.0f);
    GameObject* ears = engine.createObject("Ouvido");
    ears->AddComponent<AudioListener>();
    struct Case {
        AudioRolloffMode mode;
        float distance, blend, expected;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 0.5f, 1, 1.0f},  {AudioRolloffMode::Logarithmic, 4, 1, 0.5f},
        {AudioRolloffMode::Logarithmic, 40, 1, 0.1f},    {AudioRolloffMode::Linear, 2, 1, 1.0f},
        {AudioRolloffMode::Linear, 11, 1, 0.5f},         {AudioRolloffMode::Linear, 25, 1, 0.0f},
        {AudioRolloffMode::Custom, 2, 1, 1.0f},          {AudioRolloffMode::Custom, 20, 1, 0.0f},
        {AudioRolloffMode::Custom, 4, 1, (0.5f - 0.1f) / 0.9f}, {AudioRolloffMode::Linear, 11, 0.5f, 0.75f},
        {AudioRolloffMode::Linear, 25, 0, 1.0f},
    };
    // With distances 2 to 20, logarithmic gives 2 / d, held at 1 below the minimum and at 2 / 20 =
    // 0.1 past the maximum. Linear gives (20 - d) / 18, so 0.5 at 11. Custom here is the
    // logarithmic curve rescaled to reach 0 at the maximum. Blend mixes the result with full
    // level: at 0.5, 0.5 x 1 + 0.5 x 0.5 = 0.75.
    for (const Case& c : cases) {
        AudioSource* s = source(clip.get());
        s->spatialBlend = c.blend;
        s->rolloffMode = c.mode;
        s->minDistance = 2;
        s->maxDistance = 20;
        // Placed straight along z, the source favours neither side, so both channels must show the
        // same level.
        s->transform().setPosition(Vec3(0, 0, c.distance));
        s->Play();
        frames(2);
        EXPECT_NEAR(sink.last(0), c.expected, 1e-4f) << "mode " << static_cast<int>(c.mode) << " at " << c.distance;
        EXPECT_NEAR(sink.last(1), c.expected, 1e-4f);
        // Sources left alive would add to the level measured in the next case.
        Destroy(&s->gameObject());
    }
    AudioSource* right = source(clip.get());
    right->spatialBlend = 1;
    right->transform().setPosition(Vec3(0.5f, 0, 0));
    right->Play();
    frames(2);
    EXPECT_NEAR(sink.last(0), 0.0f, 1e-4f) << "a source on the right is not in the left channel";
    EXPECT_NEAR(sink.last(1), 1.0f, 1e-4f);
    right->spread = 180;
    frames(2);
    EXPECT_NEAR(sink.last(0), 1.0f, 1e-4f) << "a spread of 180 degrees fills both channels";
}

TEST_F(AudioMixTest, LowPassDampsHighFrequenciesAndDistortionDrivesTheLevel) {
    auto high = sineClip("high", 8000, 48000, 1.0, 0.5f);
    AudioSource* s = source(high.get());
    auto* lp = s->gameObject().AddComponent<AudioLowPassFilter>();
    lp->cutoffFrequency = 500;
    // The filter starts disabled so that the unfiltered level can be taken as the reference.
    lp->setEnabled(false);
    s->Play();
    frames(3);
    const float open = sink.level(0, kFrameSamples);
    lp->setEnabled(true);
    frames(3);
    // 8000 Hz is four octaves above the cutoff. A first-order slope would still pass about 6%, so
    // the 2% bound asks for a steeper one.
    EXPECT_LT(sink.level(0, kFrameSamples), open * 0.02f);
    // The low-pass goes off again so that the distortion works on the full sine.
    lp->setEnabled(false);
    auto* d = s->gameObject().AddComponent<AudioDistortionFilter>();
    d->distortionLevel = 0.8f;
    frames(3);
    EXPECT_GT(sink.level(0, kFrameSamples), open * 1.5f) << "the waveshaper pushes a half-scale sine towards full scale";
}

TEST_F(AudioMixTest, SpectrumShowsASineInItsBinOncePerFrame) {
    // 1024 bins at 48 kHz: bin k is k x 23.4375 Hz.
    const double hz = 40 * 23.4375;
    // 937.5 Hz falls exactly on bin 40, so even a rectangular window does not smear it into the
    // neighbours.
    auto clip = sineClip("bin40", hz, 48000, 2.0, 0.8f);
    AudioSource* s = source(clip.get());
    s->Play();
    SpectrumData spectrum(1024);
    // This early result is not checked; the read after the next frames must replace it, not repeat
    // it.
    s->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
    // 1024 bins up to 24 kHz take 2048 samples, and four frames render 3200, enough to fill the
    // window.
    frames(4);
    s->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
    int peak = 0;
    for (int k = 1; k < spectrum.size(); ++k)
        if (spectrum[k] > spectrum[peak]) peak = k;
    EXPECT_EQ(peak, 40);
    EXPECT_NEAR(spectrum[40], 0.8f, 0.01f) << "a sine of amplitude a reads a in its bin";
    EXPECT_LT(spectrum[80], 0.01f);
    s->volume = 0.5f;
    SpectrumData again(1024);
    s->GetSpectrumData(again, 0, FFTWindow::Rectangular);
    // Exact equality is meant: the new volume must not show until the engine steps again.
    EXPECT_EQ(again[40], spectrum[40]) << "within a frame the computed spectrum is reused";
    frames(4);
    s->GetSpectrumData(again, 0, FFTWindow::Rectangular);
    EXPECT_NEAR(again[40], 0.4f, 0.01f) << "the spectrum is taken after the volume";
    s->Stop();
    // One frame adds only 800 samples, fewer than the window holds, so a zero here comes from the
    // stop and not from old sound sliding out.
    frames(1);
    s->GetSpectrumData(again, 0, FFTWindow::Rectangular);
    EXPECT_EQ(again[40], 0.0f) << "a stopped source reads silence";
}

TEST_F(AudioMixTest, RunTimeClipsAreReleasedOnceNoSourceHoldsThem) {
    AudioSystem& sys = *AudioSystem::current();
    // The system takes ownership and the test keeps a plain pointer, which must not be used once
    // the clip is released.
    const AudioClip* clip = sys.adoptClip(constantClip("importada", 0.5f));
    AudioSource* s = source(clip);
    s->Play();
    frames(2);
    EXPECT_EQ(sys.runtimeClipCount(), 1u);
    // This was the only source holding the clip; the release itself comes during the steps that
    // follow.
    s->clip = nullptr;
    frames(2);
    EXPECT_EQ(sys.runtimeClipCount(), 0u);
}

}  // namespace

namespace {

// The sound device's own thread (SDL's dummy driver stands in for a sound card): it takes the game's
// commands and renders, spectrum reads see what it played, and clips, voices and histories the game
// lets go are freed only once the thread is done with them.
TEST(AudioDevice, ItsThreadRendersWhatTheGameSends) {
    log::setEcho(false);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    // The driver variable is set beforehand so that SDL finds it when the device is opened.
    // Without SDL audio the test is skipped, not failed.
    if (!AudioOutput::useDevice(why)) GTEST_SKIP() << "no SDL audio here: " << why;
    {
        auto clip = sineClip("device-sine", 375, 48000, 4.0);  // outlives the engine that plays it
        Engine engine;
        AudioSystem& sys = *AudioSystem::current();
        auto* s = engine.createObject("Som")->AddComponent<AudioSource>();
        s->clip = clip.get();
        s->loop = true;
        s->Play();
        SpectrumData spectrum(1024);
        float peak = 0;
        // The thread renders in its own time, so the test polls, pausing 5 ms a try, and stops as
        // soon as the tone shows. The cap on tries turns a silent device into a failed check
        // instead of a hang.
        for (int i = 0; i < 200 && peak < 0.1f; ++i) {
            engine.step(1.0f / 60);
            s->GetSpectrumData(spectrum, 0, FFTWindow::Rectangular);
            // Bin 16 x 23.4375 Hz = 375 Hz, the clip's own frequency.
            peak = spectrum[16];  // 375 Hz
            ::usleep(5000);
        }
        EXPECT_GT(peak, 0.1f);
        EXPECT_GT(sys.mixer().consumed(), 0u);

        // A run-time clip played, then dropped while the thread renders; then the source goes.
        s->clip = sys.adoptClip(sineClip("device-run-time", 500, 44100, 1.0));
        s->Play();
        // These steps and pauses give the thread time to start on the new clip, so that the drop
        // below happens while it is in use.
        for (int i = 0; i < 10; ++i) {
            engine.step(1.0f / 60);
            ::usleep(3000);
        }
        s->clip = nullptr;
        // The count falls only after the thread has finished with the clip, so a fixed number of
        // frames would not do here.
        for (int i = 0; i < 200 && sys.runtimeClipCount() > 0; ++i) {
            engine.step(1.0f / 60);
            ::usleep(3000);
        }
        EXPECT_EQ(sys.runtimeClipCount(), 0u);
        Destroy(&s->gameObject());
        // The destroyed source's voice is likewise given back only after the thread is done with
        // it.
        for (int i = 0; i < 200 && sys.voicesInUse() > 0; ++i) {
            engine.step(1.0f / 60);
            ::usleep(3000);
        }
        EXPECT_EQ(sys.voicesInUse(), 0);
    }
    // The inner scope has ended, so the engine is gone before the device output is switched off.
    AudioOutput::useNone();
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
