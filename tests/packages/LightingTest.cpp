// The lighting switch writing its stored scenarios into the render state, and the colour-grading
// camera effect reaching the draw list as the picture's filter.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "packages/lighting/ColorGrading.h"
#include "packages/lighting/LevelLightmapData.h"

#include <gtest/gtest.h>

using eng::Color;

namespace {

// Checks that loading a scenario by index copies its values into the render settings and the
// lights it lists, and that a grading colour arrives in a built draw list. The fixture holds two
// lights and one component with scenarios 0 and 1, which differ in ambient, fog and both lights,
// so a value left over from the other one shows up. The render settings are reached through a
// static call and outlast the component, so one test also looks at them after it is destroyed. The
// grading test uses its own engine and camera instead of the fixture.
struct Luz : ::testing::Test {
    eng::Engine engine;
    eng::log::Capture logged;
    eng::Light* sol = nullptr;
    eng::Light* poste = nullptr;
    pkg::LevelLightmapData* luz = nullptr;

    Luz() {
        eng::log::setEcho(false);
        sol = engine.createObject("Sol")->AddComponent<eng::Light>();
        poste = engine.createObject("Poste")->AddComponent<eng::Light>();
        luz = engine.createObject("Iluminacao")->AddComponent<pkg::LevelLightmapData>();
        // Each light entry gives the light, whether it is enabled, its colour and its intensity.
        // Both scenarios list both lights, so either load overwrites what the other set.
        pkg::LightingScenario dia{"Dia", {0.4f, 0.4f, 0.4f, 1}, false, {}, 0.01f, {{sol, true, {1, 1, 0.9f, 1}, 1}, {poste, false, Color::white(), 5}}};
        pkg::LightingScenario noite{"Noite", {0.02f, 0.02f, 0.05f, 1}, true, {0, 0, 0.1f, 1}, 0.02f,
                                    {{sol, true, {0.5f, 0.6f, 1, 1}, 0.1f}, {poste, true, {1, 0.8f, 0.5f, 1}, 6}}};
        luz->lightingScenarios = {dia, noite};
    }
};

}  // namespace

TEST_F(Luz, EachScenarioSetsTheAmbientFogAndEveryLightAndTheFirstComesBack) {
    luz->LoadLightingScenario(1);
    // Bound once and read again after the second load, so the checks need state() to return the
    // live object, not a copy.
    const eng::RenderSettingsState& rs = eng::RenderSettings::state();
    EXPECT_EQ(rs.ambientLight, Color(0.02f, 0.02f, 0.05f, 1));
    EXPECT_TRUE(rs.fog);
    EXPECT_FLOAT_EQ(rs.fogDensity, 0.02f);
    EXPECT_FLOAT_EQ(sol->intensity, 0.1f);
    EXPECT_TRUE(poste->enabled());
    EXPECT_EQ(poste->color, Color(1, 0.8f, 0.5f, 1));
    EXPECT_EQ(luz->currentLightingScenario, 1);

    luz->LoadLightingScenario(0);
    EXPECT_EQ(rs.ambientLight, Color(0.4f, 0.4f, 0.4f, 1));
    EXPECT_FALSE(rs.fog);
    EXPECT_FLOAT_EQ(sol->intensity, 1);
    EXPECT_EQ(sol->color, Color(1, 1, 0.9f, 1));
    EXPECT_FALSE(poste->enabled());
    EXPECT_EQ(luz->currentLightingScenario, 0);
}

TEST_F(Luz, AMissingScenarioChangesNothingAndALightThatIsGoneIsSkipped) {
    luz->LoadLightingScenario(0);
    // With two scenarios stored, the valid indexes are 0 and 1: -1 lies just below, 2 just past
    // the end and 99 far past it.
    for (int bad : {-1, 2, 99}) {
        luz->LoadLightingScenario(bad);
        EXPECT_TRUE(logged.contains("no lighting scenario " + std::to_string(bad))) << bad;
    }
    EXPECT_EQ(luz->currentLightingScenario, 0);
    EXPECT_EQ(eng::RenderSettings::state().ambientLight, Color(0.4f, 0.4f, 0.4f, 1));

    eng::Destroy(&poste->gameObject());
    engine.step(0.02f);
    // Scenario 1 still lists the destroyed poste after sol, so the load has to get past a dead
    // entry. The poste pointer must not be read any more.
    luz->LoadLightingScenario(1);
    EXPECT_FLOAT_EQ(sol->intensity, 0.1f);
}

TEST_F(Luz, TheSettingsFoundAtCreationComeBackWhenTheScenariosGo) {
    // Taken before any load. Scenario 1 then changes the ambient and turns fog on, so both checks
    // below fail if nothing is put back.
    const Color before = eng::RenderSettings::state().ambientLight;
    luz->LoadLightingScenario(1);
    eng::Destroy(&luz->gameObject());
    engine.step(0.02f);
    EXPECT_EQ(eng::RenderSettings::state().ambientLight, before);
    EXPECT_FALSE(eng::RenderSettings::state().fog);
}

TEST_F(Luz, ContentProblemsNameTheScenarioAndTheLight) {
    // The empty entry lands at index 2, after sol and poste, which is the index the second message
    // must carry. The exact count of two also means the untouched first scenario reports nothing.
    luz->lightingScenarios[1].lights.push_back({});
    luz->lightingScenarios[1].fogDensity = -1;
    std::vector<std::string> problems;
    luz->CheckContent(problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"Noite\""), std::string::npos);
    EXPECT_NE(problems[1].find("lights[2] names no light"), std::string::npos);
}

TEST(Grading, TheDrawingCamerasLookupColourFiltersThePictureByItsContribution) {
    eng::log::setEcho(false);
    eng::Engine engine;
    eng::GameObject* cam = engine.createObject("Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    auto* grading = cam->AddComponent<pkg::ColorGrading>();
    eng::DrawList list;
    eng::DrawListBuilder builder;
    builder.build(list, 640, 360);
    EXPECT_EQ(list.filter, eng::Vec3(1));  // no lookup texture: no filter

    grading->SetLookupTexture(eng::Texture::declare("lut_teste_sepia", 1024, 32, {1, 0.8f, 0.6f, 1}));
    builder.build(list, 640, 360);
    EXPECT_EQ(list.filter, eng::Vec3(1, 0.8f, 0.6f));
    // The filter is blended from white towards the lookup colour: green 1 + (0.8 - 1) * 0.5 = 0.9,
    // blue 1 + (0.6 - 1) * 0.5 = 0.8.
    grading->contribution = 0.5f;
    builder.build(list, 640, 360);
    EXPECT_EQ(list.filter, eng::Vec3(1, 0.9f, 0.8f));

    // The same list is reused, so the build has to write white again or the last tint would
    // remain.
    grading->setEnabled(false);
    builder.build(list, 640, 360);
    EXPECT_EQ(list.filter, eng::Vec3(1));
}
