// The vehicles of "Cidade" left standing (the trailer behind the car, through its wake-up nudges; the
// car-carrier by the avenue; the car nobody drives) stay exactly where they stopped.
#include "CarFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

namespace {

struct VeiculosParadosTest : ::testing::Test, protected carfix::Ambiente {};

TEST_F(VeiculosParadosTest, TheTrailersAndTheCarStayWhereTheyStopped) {
    ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
    auto seconds = [&](float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.step(1.0f / 60);
    };
    seconds(5);  // set down on their wheels
    const char* nomes[] = {"Carretinha0", "Carretinha1", "Carro0"};
    eng::Vec3 parado[3];
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* go = eng::FindGameObject(nomes[i]);
        ASSERT_NE(go, nullptr) << nomes[i];
        parado[i] = go->transform().position();
    }
    seconds(60);  // the trailers' own nudges rouse them five or six times
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(nomes[i]);
        EXPECT_LT(glm::distance(eng::FindGameObject(nomes[i])->transform().position(), parado[i]), 5e-3f);
    }
}

}  // namespace
