#pragma once
// The scene's stored lighting scenarios (baked day, night, ...) and the switch between them. A
// scenario is the light state the render state holds: the ambient light, the fog, and for each scene
// light whether it is on, its colour and its intensity. Loading one writes all of it at once; there is
// no blend between scenarios.
//
// In a scene file:
//   {"type": "LevelLightmapData", "fields": {"lightingScenarios": [
//       {"name": "Dia", "ambientLight": [0.45, 0.45, 0.5, 1],
//        "lights": [{"light": "Iluminacao/Sol", "enabled": true, "intensity": 1, "color": [1, 0.97, 0.9, 1]}]}]}}
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

#include <string>
#include <vector>

namespace pkg {

// One light as a scenario leaves it.
struct LightBake {
    eng::Ref<eng::Light> light;
    bool enabled = true;
    eng::Color color = eng::Color::white();
    float intensity = 1;
    static void reflect(eng::RecordBuilder<LightBake>& r);
};

struct LightingScenario {
    std::string name;
    eng::Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    eng::Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    std::vector<LightBake> lights;
    static void reflect(eng::RecordBuilder<LightingScenario>& r);
};

class LevelLightmapData : public eng::Component {
    ENG_COMPONENT(LevelLightmapData, eng::Component)

    std::vector<LightingScenario> lightingScenarios;
    int currentLightingScenario = -1;  // the last one loaded; -1 before the first load

    // Writes scenario `index` into the render state. An index with no scenario is logged and changes
    // nothing; a light of the scenario that no longer exists is skipped.
    void LoadLightingScenario(int index);

    void Awake() override;
    void OnDestroy() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    eng::RenderSettingsState before_;
};

}  // namespace pkg
