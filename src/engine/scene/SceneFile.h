#pragma once
// A scene file (content/scenes/NAME.scene.json, format at the top of ContentFile.h) read, its
// template instances expanded, and compiled into a plan.
#include "engine/scene/BuildPlan.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {

class SceneFile {
public:
    // Throws ContentError naming the file for a missing or broken scene. The plan is kept for the
    // rest of the run (across restarts of the game) and compiled again only when the file changes
    // or the caches are cleared (Resources::clearCache).
    static std::shared_ptr<const BuildPlan> compile(std::string_view name);
    static void clearCache();
    // A scene given as JSON; `source` names it in messages.
    static BuildPlan compileJson(const json& scene, const std::string& source);
};

}  // namespace eng
