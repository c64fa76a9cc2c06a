#include "engine/scene/SceneFile.h"

#include "engine/scene/ContentFile.h"
#include "engine/scene/PlanCompiler.h"
#include "engine/scene/TemplateExpander.h"
#include "engine/scene/TemplateLibrary.h"

namespace eng {

BuildPlan SceneFile::compile(std::string_view name) {
    std::filesystem::path file = ContentFile::sceneFile(name);
    std::string display = ContentFile::displayName(file);
    return compileJson(ContentFile::read(file, display), display);
}

BuildPlan SceneFile::compileJson(const json& scene, const std::string& source) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw ContentError(source + ": a scene holds {\"objects\": [ ... ]}");
    for (auto& [key, v] : scene.items())
        if (key != "objects") throw ContentError(source + ": unknown key " + json(key).dump());
    TemplateExpander expander(TemplateLibrary::instance());
    json objects = expander.expandScene(scene["objects"], source);
    try {
        return PlanCompiler::compile(objects, PlanCompiler::Mode::Scene, source);
    } catch (const ContentError&) {
        TemplateExpander::blameBrokenPart(expander.parts());
        throw;
    }
}

}  // namespace eng
