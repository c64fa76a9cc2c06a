// A trailer parked far from the origin (the far corner of "Cidade", where float rounding in world
// space is a hundred times coarser than near the origin) falls asleep and stays where it was left.
#include "CarFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/TruckTrailer.h"

#include <gtest/gtest.h>

namespace {

class TrailerFarTest : public ::testing::TestWithParam<const char*>, protected carfix::Ambiente {
protected:
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.step(1.0f / 60);
    }
};

TEST_P(TrailerFarTest, ParkedAtTheFarCornerOfTownItSleepsAndStaysPut) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    for (Carretinha* c : eng::FindObjectsOfType<Carretinha>(true)) eng::Destroy(&c->gameObject());
    engine.step(1.0f / 60);
    eng::GameObject* go = eng::Instantiate(*eng::Resources::Load(GetParam()), {150, 0.6f, -185});
    ASSERT_NE(go, nullptr);
    auto* body = go->GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    seconds(5);  // set down on its wheels
    ASSERT_FALSE(go->GetComponent<TruckTrailer>()->attached);
    const eng::Vec3 parked = go->transform().position();

    int asleep = 0, frames = 0;
    for (; frames < 60 * 60; ++frames) {
        engine.step(1.0f / 60);
        if (body->IsSleeping()) ++asleep;
    }
    // The parked trailer's own wake-up nudge rouses it now and then, briefly (and near the origin too
    // it then settles a few centimetres away).
    EXPECT_GT(asleep, frames * 9 / 10);
    EXPECT_LT(glm::distance(go->transform().position(), parked), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Templates, TrailerFarTest, ::testing::Values("Carretinha/Carretinha0", "Carretinha/Carretinha1"));

}  // namespace
