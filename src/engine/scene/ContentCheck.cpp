/*
 * Checks a whole content folder and returns its problems as lines of text. Each scene and template
 * is compiled, built in a scratch engine, asked for its components' own complaints and discarded
 * again; then the registered checkers run on the folder. A failure in one item becomes a line in
 * the list and the rest are still checked. The content root is switched for the duration of the
 * call, so other code that reads it meanwhile sees the checked folder.
 */
#include "engine/scene/ContentCheck.h"

#include "engine/core/Engine.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>
#include <utility>

namespace eng {
namespace {

// Being local to the function, the list is created on first use, so checkers can be registered
// during static initialisation in any order.
std::vector<std::pair<std::string, ContentChecker>>& checkers() {
    static std::vector<std::pair<std::string, ContentChecker>> list;
    return list;
}

// Names of the files under `dir` ending in `suffix`, relative to `dir` and without the suffix, sorted.
std::vector<std::string> contentNames(const std::filesystem::path& dir, const std::string& suffix) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    // The error-code forms do not throw for file system errors: a missing folder gives no names,
    // and an error on the way ends the walk with what was found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string rel = it->path().lexically_relative(dir).generic_string();
        // With the suffix ".scene.json", "city/day.scene.json" becomes "city/day". A file named
        // just like the suffix is left out, as its name would be empty.
        if (rel.size() > suffix.size() && rel.ends_with(suffix)) out.push_back(rel.substr(0, rel.size() - suffix.size()));
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Builds the plan dormant and collects what its components report.
void checkPlan(Engine& engine, const BuildPlan& plan, std::vector<std::string>& problems) {
    SceneBuilder::Built built = SceneBuilder::build(plan, engine, engine.activeScene());
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const auto& comps = built.objects[i]->components();
        for (size_t k = 0; k < plan.nodes[i].components.size(); ++k) {
            std::vector<std::string> found;
            // The built object has its Transform at 0, which the plan does not list, so plan
            // component k is built component k + 1.
            comps[k + 1]->CheckContent(found);
            for (auto& p : found)
                problems.push_back(plan.source + ": object " + json(plan.pathOf(static_cast<int>(i))).dump() + ", " +
                                   plan.nodes[i].components[k].type->name + ": " + p);
        }
    }
    SceneBuilder::discard(engine, built.roots);
}

// `before` is initialised ahead of the constructor's body, so it holds the old root. The
// destructor puts it back also when an exception leaves the check.
struct RootSwap {
    std::filesystem::path before = Content::root();
    explicit RootSwap(const std::filesystem::path& root) { Content::setRoot(root); }
    ~RootSwap() { Content::setRoot(before); }
};

}  // namespace

void registerContentChecker(std::string name, ContentChecker checker) {
    for (auto& [n, c] : checkers())
        if (n == name) {
            // A second registration under a name replaces the first in place, so the checker keeps
            // its turn and does not run twice.
            c = std::move(checker);
            return;
        }
    checkers().emplace_back(std::move(name), std::move(checker));
}

std::vector<std::string> checkContent(const std::filesystem::path& root) {
    std::vector<std::string> problems;
    // The root is switched before anything is compiled, because scenes and templates are asked for
    // by name alone. Being declared first, it is restored only after the scratch engine is gone.
    RootSwap swap(root);
    Engine scratch;  // current while it lives; nothing in it enters the world
    const std::vector<std::string> scenes = contentNames(root / "scenes", ".scene.json");
    const std::vector<std::string> templates = contentNames(root / "resources", ".json");
    // An empty folder, or one given by mistake, has nothing to check: that is a problem, not a pass.
    if (scenes.empty() && templates.empty())
        problems.push_back(root.generic_string() +
                           ": no scenes or templates in this folder (scenes/NAME.scene.json, resources/PATH.json)");
    for (const std::string& name : scenes) {
        try {
            checkPlan(scratch, *SceneFile::compile(name), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    for (const std::string& path : templates) {
        try {
            checkPlan(scratch, TemplateLibrary::instance().get(path).plan(), problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }
    // These run in order of registration, even when the folder has no scenes or templates. Only
    // what a checker throws gets its name in front; lines it adds itself stay as they are.
    for (auto& [name, checker] : checkers()) {
        try {
            checker(root, problems);
        } catch (const std::exception& e) {
            problems.push_back(name + ": " + e.what());
        }
    }
    return problems;
}

}  // namespace eng
