#pragma once
// A scene file (content/scenes/NAME.scene.json, format at the top of ContentFile.h) read, its
// template instances expanded, and compiled into a plan.
#include "engine/scene/BuildPlan.h"
#include "engine/scene/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SceneFile {
public:
    // Throws ContentError naming the file for a missing or broken scene. The plan is kept for the
    // rest of the run (across restarts of the game) and compiled again only when the file changes
    // or the caches are cleared (Resources::clearCache); between runs, by PlanCache.
    static std::shared_ptr<const BuildPlan> compile(std::string_view name);
    static void clearCache();
    // A scene given as JSON; `source` names it in messages. `parts`, when given, receives the
    // templates it was made from.
    static BuildPlan compileJson(const json& scene, const std::string& source, std::vector<TemplatePart>* parts = nullptr);
};

}  // namespace eng
