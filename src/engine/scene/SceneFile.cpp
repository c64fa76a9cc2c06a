/*
 * Finds the plan of a named scene, trying the cheapest source first: the map in memory, then
 * PlanCache, then a full read, template expansion and compile. The scene file's write time and
 * size decide whether a plan in memory still fits. compileJson does the expansion and compile
 * alone and stores no plan, so a scene given as JSON passes the same checks.
 */
#include "engine/scene/SceneFile.h"

#include "engine/scene/ContentFile.h"
#include "engine/scene/PlanCache.h"
#include "engine/scene/PlanCompiler.h"
#include "engine/scene/TemplateExpander.h"
#include "engine/scene/TemplateLibrary.h"

#include <unordered_map>

namespace eng {

namespace {

struct CachedScene {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    std::shared_ptr<const BuildPlan> plan;
};

std::unordered_map<std::string, CachedScene>& scenes() {
    // Kept to the very end of the process: freeing every compiled scene at exit is work for nothing.
    static auto& cache = *new std::unordered_map<std::string, CachedScene>;
    return cache;
}

}  // namespace

std::shared_ptr<const BuildPlan> SceneFile::compile(std::string_view name) {
    std::filesystem::path file = ContentFile::sceneFile(name);
    std::string key = file.lexically_normal().string();
    std::error_code timeError, sizeError;
    auto written = std::filesystem::last_write_time(file, timeError);
    auto size = std::filesystem::file_size(file, sizeError);
    // Without both values a kept plan can't be matched to the file, so neither cache is used, and
    // reading the file below is left to report what is wrong with it.
    bool known = !timeError && !sizeError;
    if (auto it = scenes().find(key); known && it != scenes().end() && it->second.written == written && it->second.size == size)
        return it->second.plan;

    if (known)
        if (auto kept = PlanCache::load(PlanCache::Kind::Scene, name)) {
            scenes()[key] = CachedScene{written, size, kept};
            return kept;
        }

    std::string display = ContentFile::displayName(file);
    std::vector<TemplatePart> parts;
    auto plan = std::make_shared<const BuildPlan>(compileJson(ContentFile::read(file, display), display, &parts));
    if (known) {
        scenes()[key] = CachedScene{written, size, plan};
        if (!PlanCache::directory().empty()) {
            std::vector<std::filesystem::path> files{file.lexically_normal()};
            // The plan has its templates expanded into it, so it depends on their files as much as
            // on the scene's own.
            TemplateLibrary::addFiles(parts, files);
            PlanCache::store(PlanCache::Kind::Scene, name, *plan, files);
        }
    }
    return plan;
}

void SceneFile::clearCache() { scenes().clear(); }

BuildPlan SceneFile::compileJson(const json& scene, const std::string& source, std::vector<TemplatePart>* parts) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw ContentError(source + ": a scene holds {\"objects\": [ ... ]}");
    for (auto& [key, v] : scene.items())
        if (key != "objects") throw ContentError(source + ": unknown key " + json(key).dump());
    TemplateExpander expander(TemplateLibrary::instance());
    json objects = expander.expandScene(scene["objects"], source);
    if (parts) *parts = expander.parts();
    try {
        return PlanCompiler::compile(objects, PlanCompiler::Mode::Scene, source);
    } catch (const ContentError&) {
        // If this throws, its error replaces the one caught; if it returns, the caught error goes
        // on to the caller.
        TemplateExpander::blameBrokenPart(expander.parts());
        throw;
    }
}

}  // namespace eng
