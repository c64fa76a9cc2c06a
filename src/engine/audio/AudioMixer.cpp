/*
 * Looks mixers up by name, first among those declared in code and then in the content catalog, so
 * a declared mixer hides a catalog one of the same name.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioCatalog.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>
#include <memory>

namespace eng {
namespace {
// The map owns its mixers until the program ends, so the pointers handed out stay valid.
std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>>& declared() {
    static std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>> d;
    return d;
}
}  // namespace

bool AudioMixer::hasGroup(std::string_view group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

const AudioMixer* AudioMixer::byName(std::string_view name) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    for (const AudioMixer& m : AudioCatalog::of(Content::root()).mixers)
        if (m.name() == name) return &m;
    return nullptr;
}

const AudioMixer* AudioMixer::declare(std::string_view name, std::vector<std::string> groups) {
    auto& d = declared();
    // A repeated declaration gets the first mixer back, and its own list of groups is ignored.
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    auto m = std::make_unique<AudioMixer>(std::string(name), std::move(groups));
    const AudioMixer* raw = m.get();
    d.emplace(std::string(name), std::move(m));
    return raw;
}

}  // namespace eng
