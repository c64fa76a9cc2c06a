/*
 * Switches the scene between stored lighting scenarios by writing into the shared render state and
 * the scene's lights. Awake keeps a copy of the render state, LoadLightingScenario overwrites its
 * ambient and fog values, and OnDestroy puts the copy back. CheckContent reports bad scenario data
 * without changing it.
 */
#include "packages/lighting/LevelLightmapData.h"

#include "engine/core/Log.h"

#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(LevelLightmapData, "LevelLightmapData")

void LightBake::reflect(eng::RecordBuilder<LightBake>& r) {
    r.field("light", &LightBake::light)
        .field("enabled", &LightBake::enabled)
        .field("color", &LightBake::color)
        .field("intensity", &LightBake::intensity);
}

// The strings are the keys a scene file uses, so renaming one breaks the scenes that hold it.
void LightingScenario::reflect(eng::RecordBuilder<LightingScenario>& r) {
    r.field("name", &LightingScenario::name)
        .field("ambientLight", &LightingScenario::ambientLight)
        .field("fog", &LightingScenario::fog)
        .field("fogColor", &LightingScenario::fogColor)
        .field("fogDensity", &LightingScenario::fogDensity)
        .field("lights", &LightingScenario::lights);
}

void LevelLightmapData::reflect(eng::ComponentBuilder<LevelLightmapData>& r) {
    r.field("lightingScenarios", &LevelLightmapData::lightingScenarios)
        .field("currentLightingScenario", &LevelLightmapData::currentLightingScenario);
    r.method("LoadLightingScenario", &LevelLightmapData::LoadLightingScenario);
}

// The copy has to be taken before the first scenario is loaded, or OnDestroy would bring back a
// scenario's values.
void LevelLightmapData::Awake() { before_ = eng::RenderSettings::state(); }

// The render state is shared and outlives this component, so the whole saved state is written
// back, including changes other code made to it in the meantime.
void LevelLightmapData::OnDestroy() { eng::RenderSettings::state() = before_; }

void LevelLightmapData::LoadLightingScenario(int index) {
    if (index < 0 || index >= static_cast<int>(lightingScenarios.size())) {
        eng::log::warn("LevelLightmapData: no lighting scenario {} ({} stored); the lighting stays as it is", index,
                       lightingScenarios.size());
        return;
    }
    // The check above makes this cast and access valid: with two scenarios, only 0 and 1 get here.
    const LightingScenario& s = lightingScenarios[static_cast<size_t>(index)];
    eng::RenderSettingsState& rs = eng::RenderSettings::state();
    rs.ambientLight = s.ambientLight;
    rs.fog = s.fog;
    rs.fogColor = s.fogColor;
    rs.fogDensity = s.fogDensity;
    for (const LightBake& b : s.lights) {
        eng::Light* l = b.light.get();
        if (!l) continue;
        l->color = b.color;
        l->intensity = b.intensity;
        l->setEnabled(b.enabled);
    }
    // Set only after a load that went through, so a refused index leaves the previous number in
    // place.
    currentLightingScenario = index;
}

void LevelLightmapData::CheckContent(std::vector<std::string>& problems) const {
    for (size_t i = 0; i < lightingScenarios.size(); ++i) {
        const LightingScenario& s = lightingScenarios[i];
        const std::string at = "lightingScenarios[" + std::to_string(i) + "] \"" + s.name + "\": ";
        // The finite test is needed beside the sign test, because NaN < 0 is false and would pass.
        if (!std::isfinite(s.fogDensity) || s.fogDensity < 0) problems.push_back(at + "fogDensity must be a number of 0 or more");
        for (size_t k = 0; k < s.lights.size(); ++k) {
            const LightBake& b = s.lights[k];
            if (!b.light) problems.push_back(at + "lights[" + std::to_string(k) + "] names no light");
            if (!std::isfinite(b.intensity) || b.intensity < 0)
                problems.push_back(at + "lights[" + std::to_string(k) + "].intensity must be a number of 0 or more");
        }
    }
}

}  // namespace pkg
