// The display turntable turning on every second frame, and the map cursor following the car while
// the player drives and the character otherwise.
#include "character_world/PersonagemController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "vehicle/Carro.h"
#include "workshop_ui/UpdatePosCursor.h"
#include "workshop_ui/rotObj.h"

#include <gtest/gtest.h>

#include <memory>

using eng::Vec3;

namespace {

// Degrees. The turntable test turns 8 in all, far from a wrap at 360, so angles can simply be
// subtracted.
float yaw(const eng::Transform& t) { return t.localEulerAngles().y; }

}  // namespace

TEST(Vitrine, TheModelTurnsOnEvenFramesOnlyByOneFramesTimeAtTheSpeed) {
    eng::log::setEcho(false);
    eng::Engine engine;
    eng::GameObject* modelo = engine.createObject("LeoMenu");
    auto* giro = engine.createObject("Vitrine")->AddComponent<rotObj>();
    // The script sits on one object and turns another, so the yaw is read from the model.
    giro->personagemtransform = &modelo->transform();
    constexpr float dt = 0.01f;  // 2 degrees a turn at 200 degrees a second
    float antes = yaw(modelo->transform());
    // Eight consecutive frames hold four even ones whichever parity comes first, so the total is 4
    // x 2 = 8 degrees.
    for (int i = 0; i < 8; ++i) {
        const bool par = eng::Time::frameCount() % 2 == 0;  // the count this frame's calls see
        engine.step(dt);
        const float agora = yaw(modelo->transform());
        EXPECT_NEAR(agora - antes, par ? 2.0f : 0.0f, 1e-3f) << "frame " << i;
        antes = agora;
    }
    EXPECT_NEAR(antes, 8.0f, 1e-3f);  // half of 200 degrees a second over 0.08 s
}

namespace {

struct Cursor : ::testing::Test {
    // Declared before the engine, so it is destroyed after it.
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;
    Carro* carro = nullptr;
    eng::GameObject* corpo = nullptr;
    eng::Transform* cursor = nullptr;

    Cursor() {
        eng::log::setEcho(false);
        // Set before any component is created, so that whatever they read of the preferences comes
        // from this in-memory store.
        eng::setCurrentPrefs(store.get());
        carro = engine.createObject("Carro0")->AddComponent<Carro>();
        carro->transform().setPosition({10, 0.5f, 20});
        // The car faces 90 and the character -45, and their positions differ too, so the cursor
        // cannot match both at once.
        carro->transform().setLocalEulerAngles({0, 90, 0});
        corpo = engine.createObject("Leo");
        auto* personagem = engine.createObject("PersonagemController")->AddComponent<PersonagemController>();
        personagem->personagem.player = corpo;
        corpo->transform().setPosition({-3, 0, 7});
        corpo->transform().setLocalEulerAngles({0, -45, 0});
        cursor = &engine.createObject("MapaCursor")->transform();
        engine.createObject("Cursor")->AddComponent<UpdatePosCursor>()->cursorTransform = cursor;
        engine.step(0.02f);
    }
    // Runs before the members are destroyed, so the global pointer never outlives the store.
    ~Cursor() override { eng::setCurrentPrefs(nullptr); }

    void expectOn(const eng::Transform& t) const {
        EXPECT_LT(glm::length(cursor->position() - t.position()), 1e-4f);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // the absolute value accepts both.
        EXPECT_GT(std::abs(glm::dot(cursor->rotation(), t.rotation())), 1 - 1e-5f);
    }
};

}  // namespace

TEST_F(Cursor, TheCursorIsOnTheCharacterOnTheCarTheFrameThePlayerGetsInAndBackWhenOut) {
    expectOn(corpo->transform());
    carro->carro.playerDentroCarro = true;
    engine.step(0.02f);
    expectOn(carro->transform());
    carro->transform().setPosition({30, 0.5f, 40});  // driving on
    engine.step(0.02f);
    expectOn(carro->transform());
    carro->carro.playerDentroCarro = false;
    engine.step(0.02f);
    expectOn(corpo->transform());
}

TEST_F(Cursor, ANewCarIsFollowedAtOnceAndWithNoCarTheCharacterIs) {
    auto* outro = engine.createObject("Carro1")->AddComponent<Carro>();  // a new car becomes the instance
    outro->transform().setPosition({-50, 0.5f, 5});
    // The first car's flag stays false, so the cursor reaches the new car only if the current
    // instance is the one consulted.
    outro->carro.playerDentroCarro = true;
    engine.step(0.02f);
    expectOn(outro->transform());
    // The first car is still in the scene, but nobody is in it, so the cursor has to return to the
    // character.
    eng::Destroy(&outro->gameObject());
    engine.step(0.02f);
    expectOn(corpo->transform());
}

TEST_F(Cursor, ACharacterPutInPlaceOfTheFirstIsFollowed) {
    eng::Destroy(corpo);
    // One frame runs with the character gone and none in its place; the cursor script has to get
    // through it.
    engine.step(0.02f);
    eng::GameObject* novo = engine.createObject("Leticia");
    novo->transform().setPosition({4, 0, -9});
    // The controller stays the same and only its player changes, so a character remembered from
    // the first frame would be the wrong one to follow.
    PersonagemController::Instance()->personagem.player = novo;
    engine.step(0.02f);
    expectOn(novo->transform());
}
