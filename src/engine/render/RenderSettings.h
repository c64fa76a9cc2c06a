#pragma once
// Scene-wide drawing settings: the sky material, ambient light and fog. State belongs to the running
// engine (see DisplayState.h).
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

namespace eng {

struct RenderSettingsState {
    const Material* skybox = nullptr;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    static void reflect(RecordBuilder<RenderSettingsState>& r) {
        r.field("skybox", &RenderSettingsState::skybox)
            .field("ambientLight", &RenderSettingsState::ambientLight)
            .field("fog", &RenderSettingsState::fog)
            .field("fogColor", &RenderSettingsState::fogColor)
            .field("fogDensity", &RenderSettingsState::fogDensity);
    }
};

struct RenderSettings {
    static const Material* skybox();
    static void setSkybox(const Material* m);
    static RenderSettingsState& state();
};

}  // namespace eng
