#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioCatalog.h"
#include "engine/scene/SceneManager.h"

#include <map>
#include <memory>

namespace eng {
namespace {
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& declared() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> d;
    return d;
}
}  // namespace

const AudioClip* AudioClip::byName(std::string_view name) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    for (const AudioClip& c : AudioCatalog::of(Content::root()).clips)
        if (c.name() == name) return &c;
    return nullptr;
}

const AudioClip* AudioClip::declare(std::string_view name, float length, int channels, int frequency) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    auto clip = std::make_unique<AudioClip>(std::string(name), length, channels, frequency);
    const AudioClip* raw = clip.get();
    d.emplace(std::string(name), std::move(clip));
    return raw;
}

}  // namespace eng
