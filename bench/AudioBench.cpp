// The mixer against a plain sum, and the speaker cones' spectrum reads.
//
// BM_MixerRender: 10 ms of output at 48 kHz from 2 music sources (stereo), 2 roars of 6 layers (mono,
// resampled by their pitch) and a turbo loop. BM_PlainSum: the same sources' samples times their
// volumes added into the same buffer, without resampling, filters or ramps: the floor to compare with
// (target: the mixer within 4 times of it).
// BM_ConeFrame: the per-frame work of 8 speaker cones in a frame where they analyse the music (each
// band average reads the spectrum again; the first read of the frame computes it) (target: under 30 us).
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "media/MixerControllerSOM.h"
#include "media/SpeakerSpectrumMotion.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr int kFrames = kRate / 100;

eng::AudioSamples tone(int channels, double hz, double seconds) {
    eng::AudioSamples s;
    s.channels = channels;
    s.rate = kRate;
    s.frames = static_cast<int64_t>(seconds * kRate);
    s.data.resize(static_cast<size_t>(s.frames) * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.data.size(); ++i)
        s.data[i] = 0.3f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i / static_cast<size_t>(channels)) / kRate));
    return s;
}

struct Scene {
    std::vector<eng::AudioSamples> clips;
    std::vector<float> pitch, volume;
    Scene() {
        clips.push_back(tone(2, 55, 8));
        clips.push_back(tone(2, 110, 8));
        volume = {0.8f, 0.8f};
        pitch = {1, 1};
        for (int roar = 0; roar < 2; ++roar)
            for (int layer = 0; layer < 6; ++layer) {
                clips.push_back(tone(1, 30 + 40 * layer, 1));
                pitch.push_back(0.8f + 0.1f * static_cast<float>(layer) + 0.05f * static_cast<float>(roar));
                volume.push_back(0.3f);
            }
        clips.push_back(tone(1, 2400, 1));
        pitch.push_back(1.2f);
        volume.push_back(0.2f);
    }
};

void BM_MixerRender(benchmark::State& state) {
    Scene scene;
    eng::Mixer mixer(kRate);
    for (size_t v = 0; v < scene.clips.size(); ++v) {
        eng::MixerCommand c;
        c.voice = static_cast<uint16_t>(v);
        c.params.clip = &scene.clips[v];
        c.params.step = static_cast<uint64_t>(scene.pitch[v] * 4294967296.0);
        c.params.gain[0] = c.params.gain[1] = c.params.volume = scene.volume[v];
        c.params.startSerial = 1;
        c.params.playing = true;
        c.params.loop = true;
        mixer.push(c);
    }
    std::vector<float> out(kFrames * 2);
    mixer.render(out.data(), kFrames);  // past the first ramps
    for (auto _ : state) {
        mixer.render(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixerRender);

void BM_PlainSum(benchmark::State& state) {
    Scene scene;
    std::vector<float> out(kFrames * 2);
    std::vector<size_t> pos(scene.clips.size(), 0);
    for (auto _ : state) {
        std::fill(out.begin(), out.end(), 0.0f);
        for (size_t v = 0; v < scene.clips.size(); ++v) {
            const eng::AudioSamples& c = scene.clips[v];
            const float g = scene.volume[v];
            if (pos[v] + kFrames > static_cast<size_t>(c.frames)) pos[v] = 0;
            const float* s = c.data.data() + pos[v] * static_cast<size_t>(c.channels);
            if (c.channels == 2) {
                for (int i = 0; i < 2 * kFrames; ++i) out[static_cast<size_t>(i)] += s[i] * g;
            } else {
                for (int i = 0; i < kFrames; ++i) {
                    out[2 * static_cast<size_t>(i)] += s[i] * g;
                    out[2 * static_cast<size_t>(i) + 1] += s[i] * g;
                }
            }
            pos[v] += kFrames;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainSum);

void BM_ConeFrame(benchmark::State& state) {
    eng::log::setEcho(false);
    eng::Engine engine;
    eng::AudioClip music("musica", tone(2, 55, 8));
    eng::InstantiateJson(
        {{"name", "Som"},
         {"components", {{{"type", "MixerControllerSOM"}, {"fields", {{"musicaAudioSources", {"P1", "P2"}}}}}}},
         {"children",
          {{{"name", "P1"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"loop", true}}}}}}},
           {{"name", "P2"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}, {"loop", true}}}}}}}}}});
    std::vector<SpeakerSpectrumMotion*> cones;
    for (int i = 0; i < 8; ++i)
        cones.push_back(eng::InstantiateJson({{"name", "Cone"}, {"components", {{{"type", "SpeakerSpectrumMotion"}, {"fields", {{"nSamples", 1024}}}}}}})
                            ->GetComponent<SpeakerSpectrumMotion>());
    engine.step(1.0f / 60);
    eng::AudioSource* p1 = MixerControllerSOM::Instance()->musicaAudioSources[0].get();
    p1->clip = &music;
    p1->Play();
    for (auto* c : cones) {
        c->som = 1;
        c->altoFalanteRealista = true;
    }
    struct Discard : eng::AudioSink {
        void write(const float*, int) override {}
    } discard;
    eng::AudioSystem::current()->setSink(&discard);  // the music is rendered, so the spectrum has it
    for (int i = 0; i < 10; ++i) engine.step(1.0f / 60);
    for (auto _ : state) {
        state.PauseTiming();
        do {
            engine.step(1.0f / 60);
        } while (engine.time().frameCount % 2 != 0);
        state.ResumeTiming();
        for (auto* c : cones) c->Update();
    }
    state.counters["peak_Hz"] = cones[0]->peakFrequency;
}
BENCHMARK(BM_ConeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
