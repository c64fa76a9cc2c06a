/*
 * Keeps the registries behind controller lookup by name and hands JSON to AnimatorControllerReader
 * to be turned into controllers. A lookup tries controllers declared in code first, then a cache
 * of content controllers, and goes to the disk only when both miss. Function-local static maps own
 * the controllers, so callers get plain pointers that they must not delete. Looking up a parameter
 * by id works only after indexParameters has run on the final parameter list.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/Log.h"
#include "engine/render/AssetFile.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <map>

namespace eng {
namespace {

using ControllerMap = std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>>;

ControllerMap& declared() {
    static ControllerMap m;
    return m;
}
// Replaced declarations stay alive: animators may still point at them.
std::vector<std::unique_ptr<AnimatorController>>& retired() {
    static std::vector<std::unique_ptr<AnimatorController>> r;
    return r;
}
// Content controllers by "<content folder>|<name>"; nullptr for a missing or broken file, so it is
// read (and logged) once.
ControllerMap& fromContent() {
    static ControllerMap m;
    return m;
}

}  // namespace

int AnimatorLayer::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Pairs sort by id and then by position, the order that the binary search in parameterIndex relies
// on. Clearing first lets it run again after the list has changed.
void AnimatorController::indexParameters() {
    idIndex_.clear();
    for (size_t i = 0; i < parameters.size(); ++i) idIndex_.emplace_back(parameters[i].id, static_cast<int>(i));
    std::sort(idIndex_.begin(), idIndex_.end());
}

int AnimatorController::parameterIndex(int32_t id) const {
    // INT32_MIN sorts before any real index, so the search lands on the first entry with this id.
    // With entries (5, 0) and (9, 1), id 9 finds (9, 1) and gives 1; id 7 lands there too, fails
    // the id test and gives -1.
    auto it = std::lower_bound(idIndex_.begin(), idIndex_.end(), std::pair<int32_t, int>(id, INT32_MIN));
    return it != idIndex_.end() && it->first == id ? it->second : -1;
}

int AnimatorController::clipIndex(std::string_view name) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<AnimatorController> AnimatorController::read(const nlohmann::json& j, std::string name, const std::string& source,
                                                             std::vector<std::string>& problems) {
    return AnimatorControllerReader(source, problems).read(j, std::move(name));
}

std::unique_ptr<AnimatorController> AnimatorController::readFile(const std::filesystem::path& file, std::string name,
                                                                 std::vector<std::string>& problems) {
    auto j = AssetFile::read(file, problems);
    if (!j) return nullptr;
    // The reader puts its own ": " after the source, so the one that ends this text has to go.
    std::string source = AssetFile::where(file);
    source.resize(source.size() - 2);  // without the ": "
    return read(*j, std::move(name), source, problems);
}

const AnimatorController* AnimatorController::declare(std::string_view name, const nlohmann::json& j) {
    std::vector<std::string> problems;
    auto c = read(j, std::string(name), "animator controller \"" + std::string(name) + "\"", problems);
    if (!c) {
        std::string all;
        for (auto& p : problems) all += (all.empty() ? "" : "\n") + p;
        throw ContentError(all);
    }
    auto& d = declared();
    const AnimatorController* raw = c.get();
    if (auto it = d.find(name); it != d.end()) {
        retired().push_back(std::move(it->second));
        it->second = std::move(c);
    } else {
        d.emplace(std::string(name), std::move(c));
    }
    return raw;
}

const AnimatorController* AnimatorController::byName(std::string_view name) {
    auto& d = declared();
    if (auto it = d.find(name); it != d.end()) return it->second.get();
    // The name becomes part of a file path below, so a refused one ends here, before the disk or
    // the cache is touched.
    if (!AssetFile::isSafeName(name)) return nullptr;
    const auto& root = Content::root();
    // With the folder in the key, changing the content root cannot bring back a controller of the
    // same name from the previous folder.
    std::string key = root.generic_string() + "|" + std::string(name);
    auto& cache = fromContent();
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    auto file = root / "animators" / (std::string(name) + ".json");
    std::unique_ptr<AnimatorController> c;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::vector<std::string> problems;
        c = readFile(file, std::string(name), problems);
        for (const auto& p : problems) log::error("{}", p);
    }
    // c may be null here and is cached all the same, so a file added or repaired later is not
    // picked up under this key.
    const AnimatorController* raw = c.get();
    cache.emplace(std::move(key), std::move(c));
    return raw;
}

}  // namespace eng
