#pragma once
// A small on-foot world: an engine with an in-memory store, a ground slab whose top is at y = 0,
// and helpers that place the shipped characters and camera rig or a bare capsule character built
// from JSON. Frames are 0.02 s, one physics step each.
#include "character_world/Character.h"
#include "character_world/CharacterAnimator.h"
#include "character_world/PersonagemController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "shared/CharacterAnimatorParamId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <nlohmann/json.hpp>

namespace chartest {

using eng::json;
using eng::Vec3;

struct Mundo : ::testing::Test {
    static constexpr float dt = 0.02f;
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;

    Mundo() {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
        parede("Chao", Vec3(0, -0.5f, 0), Vec3(400, 1, 400));
    }
    ~Mundo() override { eng::setCurrentPrefs(nullptr); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }

    eng::GameObject* parede(const std::string& nome, const Vec3& pos, const Vec3& size, int layer = 0) {
        eng::GameObject* go = engine.createObject(nome);
        go->setLayer(layer);
        go->transform().setPosition(pos);
        go->AddComponent<eng::BoxCollider>()->setSize(size);
        return go;
    }

    // A shipped template ("Player/Leo") at `pos`.
    eng::GameObject* instanciar(const std::string& path, const Vec3& pos = Vec3(0)) {
        const eng::Template* t = eng::Resources::Load(path);
        EXPECT_TRUE(t) << path;
        return t ? eng::Instantiate(*t, pos) : nullptr;
    }

    // A capsule with the movement component, its animator driver and the shipped character animator,
    // and no controller: tests hand it input directly.
    TrqCharacter::Character* capsula(const Vec3& pos = Vec3(0)) {
        json tree = json::parse(R"({"name": "Capsula", "components": [
            {"type": "Animator", "fields": {"controller": "Personagem"}},
            {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.8, "center": [0, 0.9, 0], "skinWidth": 0.02}},
            {"type": "Character"}, {"type": "CharacterAnimator"}]})");
        eng::GameObject* go = eng::InstantiateJson(tree, pos);
        return go->GetComponent<TrqCharacter::Character>();
    }

    static float param(eng::GameObject& go, int32_t id) { return go.GetComponent<eng::Animator>()->GetFloat(id); }
    static float yaw(const eng::Transform& t) { return t.eulerAngles().y; }
};

}  // namespace chartest
