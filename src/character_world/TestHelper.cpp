/*
 * Requests the frame rate once on Awake, so later changes to that field have no effect, and
 * afterwards watches one button for the time scale.
 */
#include "character_world/TestHelper.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Application.h"

namespace TrqCharacter {

ENG_REGISTER_COMPONENT(TestHelper, "TestHelper")

void TestHelper::reflect(eng::ComponentBuilder<TestHelper>& r) {
    r.field("_targetFrameRate", &TestHelper::_targetFrameRate).field("_slowMotion", &TestHelper::_slowMotion);
}

void TestHelper::Awake() { eng::Application::setTargetFrameRate(_targetFrameRate); }

void TestHelper::Update() {
    // Reacts to the press alone; a held button would otherwise flip the scale every frame.
    if (!eng::Input::GetButtonDown("Slow Motion")) return;
    eng::Time::setTimeScale(eng::Time::timeScale() == 1.0f ? _slowMotion : 1.0f);
}

}  // namespace TrqCharacter
