#pragma once
// Where the sound of the engines goes, chosen once by the program before it starts a game:
//   - the sound device, through SDL2: its own audio thread calls the mixer of the current engine;
//   - a WAV file (16-bit stereo at 48 kHz): each frame renders its own duration of sound into it;
//   - nothing (the default: tests and headless runs, where no sound is rendered at all).
// Engines made after the choice take it up (AudioSystem.h).
#include <filesystem>
#include <string>

namespace eng {

class Mixer;

// Receives rendered sound on the game thread (a file, or a test's buffer).
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void write(const float* stereo, int frames) = 0;
};

enum class AudioOutputMode { None, Device, File };

namespace AudioOutput {

inline constexpr int kFileRate = 48000;

// Opens the default sound device. False, with the reason, when there is none; the output stays as it was.
bool useDevice(std::string& why);
// Creates (or empties) the WAV file. False, with the reason, when it cannot be written.
bool useFile(const std::filesystem::path& file, std::string& why);
// No sound; closes the device and finishes the file.
void useNone();

AudioOutputMode mode();
// Output sample rate: the device's, else 48000.
int rate();
AudioSink* fileSink();

// Device: the mixer its audio thread renders (the newest engine's); detaching stops the calls into it.
void attach(Mixer* mixer);
void detach(Mixer* mixer);

}  // namespace AudioOutput
}  // namespace eng
