#include "engine/audio/AudioOutput.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace eng::AudioOutput {
namespace {

class WavFile : public AudioSink {
public:
    explicit WavFile(SNDFILE* f) : f_(f) {}
    ~WavFile() override { sf_close(f_); }
    void write(const float* stereo, int frames) override { sf_writef_float(f_, stereo, frames); }

private:
    SNDFILE* f_;
};

struct State {
    AudioOutputMode mode = AudioOutputMode::None;
    SDL_AudioDeviceID device = 0;
    int deviceRate = 0;
    Mixer* mixer = nullptr;  // read by the audio thread under the device lock
    std::unique_ptr<WavFile> file;
    ~State() { close(); }
    void close() {
        if (device) {
            SDL_CloseAudioDevice(device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device = 0;
        }
        mixer = nullptr;
        file.reset();
        mode = AudioOutputMode::None;
    }
};

State& state() {
    static State s;
    return s;
}

void callback(void* user, Uint8* stream, int len) {
    auto* s = static_cast<State*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = len / static_cast<int>(sizeof(float) * Mixer::kOutChannels);
    if (s->mixer) s->mixer->render(out, frames);
    else std::fill(out, out + frames * Mixer::kOutChannels, 0.0f);
}

}  // namespace

bool useDevice(std::string& why) {
    State& s = state();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kFileRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kOutChannels;
    want.samples = 512;
    want.callback = callback;
    want.userdata = &s;
    const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.close();
    s.device = dev;
    s.deviceRate = have.freq;
    s.mode = AudioOutputMode::Device;
    SDL_PauseAudioDevice(dev, 0);
    return true;
}

bool useFile(const std::filesystem::path& file, std::string& why) {
    SF_INFO info{};
    info.samplerate = kFileRate;
    info.channels = Mixer::kOutChannels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (!f) {
        why = sf_strerror(nullptr);
        return false;
    }
    // The header is kept right after every write, so the file can be read while the game runs or after
    // it was killed.
    sf_command(f, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    State& s = state();
    s.close();
    s.file = std::make_unique<WavFile>(f);
    s.mode = AudioOutputMode::File;
    return true;
}

void useNone() { state().close(); }

AudioOutputMode mode() { return state().mode; }

int rate() {
    const State& s = state();
    return s.mode == AudioOutputMode::Device && s.deviceRate > 0 ? s.deviceRate : kFileRate;
}

AudioSink* fileSink() { return state().file.get(); }

void attach(Mixer* mixer) {
    State& s = state();
    if (!s.device) return;
    SDL_LockAudioDevice(s.device);
    s.mixer = mixer;
    SDL_UnlockAudioDevice(s.device);
}

void detach(Mixer* mixer) {
    State& s = state();
    if (!s.device || s.mixer != mixer) return;
    SDL_LockAudioDevice(s.device);
    s.mixer = nullptr;
    SDL_UnlockAudioDevice(s.device);
}

}  // namespace eng::AudioOutput
