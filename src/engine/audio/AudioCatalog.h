#pragma once
// The clips and mixers of a content folder's audio/ directory.
//
// Every JSON file directly in content/audio/ may list clips and mixers:
//     { "clips":  [ "buzina",
//                   { "name": "porta_abrir", "length": 0.8, "channels": 1, "frequency": 44100 } ],
//       "mixers": [ { "name": "MixerSom", "groups": ["Master", "Musica", "Motor"] } ] }
// A plain string declares a clip of length 0 (not known until it is decoded), 2 channels, 44100 Hz.
// Every sound file (.wav, .ogg, .flac, .mp3) directly in content/audio/ is a clip named by its file
// stem; its length, channels and rate are read from the file's header. A name listed twice, a broken
// file or an unreadable sound file is a problem line naming the file; the rest is kept.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class AudioCatalog {
public:
    std::vector<AudioClip> clips;
    std::vector<AudioMixer> mixers;

    static AudioCatalog read(const std::filesystem::path& root, std::vector<std::string>& problems);

    // The catalog of a content folder, read once and kept for the rest of the run, so clip and mixer
    // pointers stay valid when a test or the program switches folders. Problems go to the log.
    static const AudioCatalog& of(const std::filesystem::path& root);
};

}  // namespace eng
