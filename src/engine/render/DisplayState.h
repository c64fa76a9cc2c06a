#pragma once
// The display-wide state of one engine: screen, quality level, application requests and scene-wide
// drawing settings. Each engine has its own (so tests do not leak settings into one another); the static
// facades Screen, QualitySettings, Application and RenderSettings reach the current engine's, or a
// process-wide one while no engine runs.
#include "engine/core/Engine.h"
#include "engine/render/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"

namespace eng {

class DisplayState : public EngineSystem {
public:
    ScreenState screen;
    QualityState quality;
    ApplicationState application;
    RenderSettingsState renderSettings;

    static DisplayState& current();
};

}  // namespace eng
