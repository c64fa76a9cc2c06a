#pragma once
// An audio mixer: a named asset with output groups that sources send their sound to. Sources name
// their group by text (AudioSource::outputAudioMixerGroup); a component that holds the mixer itself
// keeps a `const AudioMixer*` field, read from a scene file as the mixer's name.
//
// Mixers are declared in code (`declare`) or in the content folder's audio lists (AudioCatalog.h).
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioMixer {
public:
    AudioMixer(std::string name, std::vector<std::string> groups) : name_(std::move(name)), groups_(std::move(groups)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::string>& groups() const { return groups_; }
    bool hasGroup(std::string_view group) const;

    static const AudioMixer* byName(std::string_view name);
    // Declares a mixer in code. Declaring a name twice returns the first.
    static const AudioMixer* declare(std::string_view name, std::vector<std::string> groups = {"Master"});
    static const char* assetKind() { return "audio mixer"; }

private:
    std::string name_;
    std::vector<std::string> groups_;
};

}  // namespace eng
