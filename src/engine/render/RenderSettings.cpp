/*
 * Gives access to the sky material and other scene-wide settings, fetched from the current display
 * state on each call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/DisplayState.h"

namespace eng {

RenderSettingsState& RenderSettings::state() { return DisplayState::current().renderSettings; }
const Material* RenderSettings::skybox() { return state().skybox; }
void RenderSettings::setSkybox(const Material* m) { state().skybox = m; }

}  // namespace eng
