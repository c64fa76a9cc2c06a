/*
 * Checks which car, trailer and character the spawner puts into a scene, and at what place and
 * turn. The tests on Cidade use the driving scene, those on SpawnProprio a small JSON scene whose
 * car list each test chooses. Spawning happens in the first frame after loading, so a test changes
 * spawn points, stored numbers or extra vehicles between the load and frames(1), then looks at the
 * Instance pointers and object counts. One test without a fixture checks the heading calculation
 * alone, and the scene tests use that calculation for their expected values.
 */
#include "game/SpawnController.h"

#include "CidadeFixture.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace {

using eng::Quat;
using eng::Vec3;

Quat giro(float x, float y, float z) { return eng::quatFromEulerDegrees(Vec3(x, y, z)); }

// For unit quaternions the dot product is the cosine of half the angle between them, so 1e-5 lets
// through about half a degree. Inputs of another length would scale the result.
void quaseIgual(const Quat& a, const Quat& b) {
    // q and -q are the same turn.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << "(" << a.w << "," << a.x << "," << a.y << "," << a.z << ") vs (" << b.w
                                                       << "," << b.x << "," << b.y << "," << b.z << ")";
}

TEST_F(Cidade, AFirstStartSpawnsEntryZeroOfEachListAtItsPoint) {
    carregar();
    eng::GameObject* carro = obj("Carro0");
    eng::GameObject* carretinha = obj("Carretinha0");
    eng::GameObject* leo = obj("Leo");
    ASSERT_TRUE(carro && carretinha && leo);
    EXPECT_EQ(Carro::Instance(), carro->GetComponent<Carro>());
    EXPECT_EQ(Carretinha::Instance(), carretinha->GetComponent<Carretinha>()) << "not the car-carrier parked in the scene";
    EXPECT_EQ(PersonagemController::Instance(), leo->GetComponent<PersonagemController>());
    EXPECT_LT(glm::distance(leo->transform().position(), Vec3(7, 0, 4)), 0.1f);
    EXPECT_LT(glm::distance(carretinha->transform().position(), Vec3(0, 0.45f, -2.75f)), 0.1f);
    EXPECT_LT(std::abs(carro->transform().position().x), 0.05f);
    EXPECT_EQ(eng::FindObjectsOfType<Carro>().size(), 1u);
    EXPECT_EQ(eng::FindObjectsOfType<PersonagemController>().size(), 1u);
}

// The car's heading is the spawn point's turn about the vertical; tilts are dropped.
TEST(SoGiroVertical, KeepsOnlyTheTurnAboutTheVertical) {
    // The third case keeps w 0.9 and y 0.2, of length 0.922, giving (0.976, 0, 0.217, 0), a
    // heading of about 25 degrees. In the last two nothing usable is left to normalise: dividing
    // by a length near 1e-9 would blow noise up into a 90 degree turn, so the answer must be no
    // turn.
    struct Caso {
        Quat origem, esperado;
    } casos[] = {
        {giro(0, 90, 0), giro(0, 90, 0)},
        {giro(0, -135, 0), giro(0, -135, 0)},
        {Quat(0.9f, 0.3f, 0.2f, 0.25f), glm::normalize(Quat(0.9f, 0, 0.2f, 0))},  // tilted: (0, y, 0, w) normalised
        {Quat(0, 1, 0, 0), Quat(1, 0, 0, 0)},                                     // half a turn about x: no y, no w
        {Quat(1e-9f, 0.7071f, 1e-9f, 0.7071f), Quat(1, 0, 0, 0)},
    };
    for (const Caso& c : casos) {
        const Quat q = SpawnController::SoGiroVertical(c.origem);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        quaseIgual(q, c.esperado);
    }
}

TEST_F(Cidade, ATurnedOrTiltedSpawnPointGivesTheCarOnlyItsHeading) {
    // Turned only: the same heading. Tilted as well: the turn built from its y and w alone.
    for (Quat ponto : {giro(0, 90, 0), giro(20, 90, 10)}) {
        // Each round loads the scene again, because the spawn point's rotation counts only if it
        // is set before the frame that spawns the car.
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
        obj("SpawnController/SpawnPoint")->transform().setRotation(ponto);
        frames(1);
        quaseIgual(Carro::Instance()->transform().rotation(), SpawnController::SoGiroVertical(ponto));
    }
    // The loop compares the car with the helper's own result; this ties that result to a known
    // angle.
    quaseIgual(SpawnController::SoGiroVertical(giro(0, 90, 0)), giro(0, 90, 0));
}

// A small scene of our own: the spawner with lists that name a missing template, and the store.
struct SpawnProprio : Cidade {
    SpawnController* spawner = nullptr;
    // The argument is pasted in as JSON text, so it must be a complete array. R2 has both a tilt
    // of 15 and a heading of 45 degrees, so a vehicle placed there shows whether the tilt is
    // dropped.
    void montar(const char* carros) {
        const eng::json cena = nlohmann::json::parse(std::string(R"({"objects": [
            {"name": "SaveController", "components": [{"type": "SaveController"}]},
            {"name": "Spawner", "components": [{"type": "SpawnController", "fields": {
                "nomePlayers": ["Leo"], "nomeCarretinha": ["Carretinha0"], "nomeCarros": )") + carros + R"(,
                "SpawnPoint": "Spawner/P", "SpawnPointRodaviaVeiculos1": "Spawner/R1", "SpawnPointRodaviaVeiculos2": "Spawner/R2"}}],
             "children": [{"name": "P", "position": [0, 0, 0]}, {"name": "R1", "position": [30, 0, 0]},
                          {"name": "R2", "position": [60, 0, 0], "rotation": [15, 45, 0]}]}
        ]})");
        // A failed ASSERT leaves only this helper, not the calling test, and spawner then stays
        // null.
        ASSERT_TRUE(eng::SceneManager::LoadSceneFromJson("Teste", cena));
        spawner = eng::FindObjectOfType<SpawnController>();
    }
};

TEST_F(SpawnProprio, AStoredNumberOutsideItsListSpawnsEntryZeroAndAMissingTemplateNothing) {
    montar(R"(["Carro1", "NaoExiste"])");
    // The lists have two cars and one player, so 9 lies above the range and -3 below it. Entry
    // zero is Carro1, whose idCarro of 1 differs from its index.
    store->SetInt("carro", 9);
    store->SetInt("Player", -3);
    eng::log::Capture log;
    frames(1);
    EXPECT_TRUE(log.contains("stored car 9 is not in the list"));
    EXPECT_TRUE(log.contains("stored player -3 is not in the list"));
    ASSERT_TRUE(Carro::Instance());
    EXPECT_EQ(Carro::Instance()->carro.idCarro, 1);
    EXPECT_TRUE(PersonagemController::Instance());

    eng::log::Capture log2;
    const size_t antes = eng::FindObjectsOfType<Carro>().size();
    spawner->SpawnMenu(1);
    EXPECT_TRUE(log2.contains("no template \"Carros/NaoExiste\""));
    EXPECT_EQ(eng::FindObjectsOfType<Carro>().size(), antes);
}

TEST_F(SpawnProprio, ASceneThatHoldsTheCarAndTrailerGetsOnlyTheCharacter) {
    montar(R"(["Carro0"])");
    // Model 3 is not in the spawner's list, so finding it afterwards proves that the placed car
    // was kept.
    eng::Instantiate(*eng::Resources::Load("Carros/Carro3"));
    eng::Instantiate(*eng::Resources::Load("Carretinha/Carretinha0"), Vec3(0, 0.45f, -6));
    frames(1);
    EXPECT_EQ(eng::FindObjectsOfType<Carro>().size(), 1u);
    EXPECT_EQ(Carro::Instance()->carro.idCarro, 3);
    EXPECT_EQ(eng::FindObjectsOfType<Carretinha>().size(), 1u);
    EXPECT_TRUE(PersonagemController::Instance());
}

TEST_F(SpawnProprio, MakerVehiclesGoToTheirPointsEvenWithoutADrivingCamera) {
    montar(R"(["Carro0", "Carro1"])");
    frames(1);
    // The first argument picks the point, the second the entry in nomeCarros: R2 at x 60 and
    // Carro1.
    spawner->SpawnRodaviaVeiculos(2, 1);
    Carro* segundo = eng::FindObjectsOfType<Carro>().back();
    EXPECT_EQ(segundo->carro.idCarro, 1);
    EXPECT_LT(glm::distance(segundo->transform().position(), Vec3(60, 0, 0)), 0.05f);
    quaseIgual(segundo->transform().rotation(), giro(0, 45, 0));
    // Without a driving camera, any other point is the origin, unturned.
    spawner->SpawnRodaviaVeiculos(5, 0);
    Carro* terceiro = eng::FindObjectsOfType<Carro>().back();
    EXPECT_LT(glm::length(terceiro->transform().position()), 0.05f);
    quaseIgual(terceiro->transform().rotation(), Quat(1, 0, 0, 0));
}

}  // namespace
