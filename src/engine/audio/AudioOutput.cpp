/*
 * Holds one process-wide output state: a sound device, a WAV file or nothing. useDevice and
 * useFile open the new output first and close the previous one only when that worked, so a failure
 * leaves it in place. In device mode SDL's audio thread pulls sound from the attached mixer
 * through callback; in file mode the game thread writes blocks into the sink. The mixer pointer is
 * shared between the two threads, so attach and detach change it under the device lock.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <dlfcn.h>
#include <sndfile.h>

#include <algorithm>
#include <memory>

namespace eng::AudioOutput {
namespace {

// SDL is loaded the first time the sound device is asked for: a run without a device (tests, `--audio
// off`, a sound file) then never loads it, nor the many display and sound-server libraries it needs.
struct Sdl {
    decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&SDL_GetError) GetError = nullptr;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&SDL_LockAudioDevice) LockAudioDevice = nullptr;
    decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice = nullptr;
};

// F is deduced from the field passed in, so each looked-up address gets the signature SDL's header
// declares for it.
template <class F>
bool bind(void* lib, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(lib, name));
    return f != nullptr;
}

// The library's functions, or nullptr (with the reason) when it cannot be loaded. Loaded once and
// kept to the end of the run.
const Sdl* sdl(std::string& why) {
    static const Sdl* loaded = nullptr;
    static std::string failure;
    // Both outcomes are remembered: after a failure later calls return nullptr with the same
    // reason instead of trying again.
    if (loaded || !failure.empty()) {
        why = failure;
        return loaded;
    }
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    static Sdl f;
    if (!lib) {
        const char* e = dlerror();
        failure = std::string("SDL2 cannot be loaded: ") + (e ? e : "unknown error");
    } else if (!bind(lib, "SDL_InitSubSystem", f.InitSubSystem) || !bind(lib, "SDL_QuitSubSystem", f.QuitSubSystem) ||
               !bind(lib, "SDL_GetError", f.GetError) || !bind(lib, "SDL_OpenAudioDevice", f.OpenAudioDevice) ||
               !bind(lib, "SDL_PauseAudioDevice", f.PauseAudioDevice) ||
               !bind(lib, "SDL_CloseAudioDevice", f.CloseAudioDevice) ||
               !bind(lib, "SDL_LockAudioDevice", f.LockAudioDevice) ||
               !bind(lib, "SDL_UnlockAudioDevice", f.UnlockAudioDevice)) {
        failure = "SDL2 lacks the audio functions";
    } else {
        // Published only once all the functions were found, so callers cannot get a half-filled
        // table.
        loaded = &f;
    }
    why = failure;
    return loaded;
}

// Owns the open libsndfile handle and closes it when destroyed.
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
    const Sdl* sdl = nullptr;  // set with the device
    ~State() { close(); }
    void close() {
        if (device) {
            // Closing waits for a running callback to end, so the mixer pointer can be cleared
            // below without the lock.
            sdl->CloseAudioDevice(device);
            sdl->QuitSubSystem(SDL_INIT_AUDIO);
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

// Runs on SDL's audio thread with the device lock held, so the mixer cannot be swapped during a
// render. `len` is in bytes: 4096 bytes of stereo floats are 512 frames.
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
    const Sdl* f = sdl(why);
    if (!f) return false;
    if (f->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = f->GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kFileRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kOutChannels;
    want.samples = 512;
    want.callback = callback;
    want.userdata = &s;
    // Only the rate may differ from the request. SDL converts the format and channels itself, so
    // callback can count on stereo floats.
    const SDL_AudioDeviceID dev = f->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (dev == 0) {
        why = f->GetError();
        f->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL counts subsystem starts, so the quit in close() for an earlier device leaves the start
    // made above in force.
    s.close();
    s.sdl = f;
    s.device = dev;
    s.deviceRate = have.freq;
    s.mode = AudioOutputMode::Device;
    // A device opens paused; callbacks begin here, once the state is complete.
    f->PauseAudioDevice(dev, 0);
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
    // Samples beyond -1..1 are clipped when converted to 16 bits instead of wrapping around.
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
    // close() leaves deviceRate as it was, so the mode has to be checked as well.
    return s.mode == AudioOutputMode::Device && s.deviceRate > 0 ? s.deviceRate : kFileRate;
}

AudioSink* fileSink() { return state().file.get(); }

void attach(Mixer* mixer) {
    State& s = state();
    if (!s.device) return;
    s.sdl->LockAudioDevice(s.device);
    s.mixer = mixer;
    s.sdl->UnlockAudioDevice(s.device);
}

void detach(Mixer* mixer) {
    State& s = state();
    // Does nothing when another mixer was attached since, so an older engine shutting down does
    // not silence the newer one.
    if (!s.device || s.mixer != mixer) return;
    // Taking the lock waits out a running callback; after the return the caller may destroy the
    // mixer.
    s.sdl->LockAudioDevice(s.device);
    s.mixer = nullptr;
    s.sdl->UnlockAudioDevice(s.device);
}

}  // namespace eng::AudioOutput
