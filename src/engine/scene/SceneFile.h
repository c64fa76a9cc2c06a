#pragma once
// A scene file (content/scenes/NAME.scene.json, format at the top of ContentFile.h) read, its
// template instances expanded, and compiled into a plan.
#include "engine/scene/BuildPlan.h"

#include <string>
#include <string_view>

namespace eng {

class SceneFile {
public:
    // Throws ContentError naming the file for a missing or broken scene.
    static BuildPlan compile(std::string_view name);
    // A scene given as JSON; `source` names it in messages.
    static BuildPlan compileJson(const json& scene, const std::string& source);
};

}  // namespace eng
