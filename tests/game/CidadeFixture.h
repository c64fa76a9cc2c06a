#pragma once
// The shipped driving scene on a fresh in-memory store: loaded, then its first frame run, so the
// spawner has created the chosen car, trailer and character and the scene state has wired them.
// Frames are 1/60 s.
#include "character_world/Character.h"
#include "character_world/PersonagemController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/GameController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "packages/vehicle/CarController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct Cidade : ::testing::Test {
    static constexpr float dt = 1.0f / 60;
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;

    Cidade() {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
    }
    ~Cidade() override {
        eng::SystemInfo::overrideSystemMemorySize(0);
        eng::setCurrentPrefs(nullptr);
    }

    void carregar() {
        ASSERT_TRUE(eng::SceneManager::LoadSceneNow("Cidade"));
        frames(1);
        ASSERT_TRUE(Carro::Instance() && PersonagemController::Instance() && GameController::Instance());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    // Runs frames until the next one is a multiple of `n` (the scene state's periodic checks).
    void ateQuadroMultiplo(int n) {
        while (engine.time().frameCount % n != 0) engine.step(dt);
    }

    static eng::GameObject* obj(const std::string& path) {
        eng::GameObject* go = eng::Engine::current().findByPath(path);
        EXPECT_TRUE(go) << path;
        return go;
    }
    static bool ativo(const std::string& path) {
        eng::GameObject* go = obj(path);
        return go && go->activeInHierarchy();
    }

    // A collider with `tag`, far from every zone, to hand to a zone's contact calls.
    eng::BoxCollider* colisor(const char* tag) {
        eng::GameObject* go = engine.createObject(std::string("Contato") + tag);
        go->setTag(tag);
        go->transform().setPosition(eng::Vec3(0, 50, 500));
        return go->AddComponent<eng::BoxCollider>();
    }

    GameController& gc() { return *GameController::Instance(); }
    Carro& carro() { return *Carro::Instance(); }
    pkg::CarController& controlador() { return *carro().carro.controladorCarro; }
    eng::GameObject& player() { return PersonagemController::Instance()->gameObject(); }
    TrqCharacter::Character& character() { return *player().GetComponent<TrqCharacter::Character>(); }
    // An animation event as the character's animator delivers it: to every component that has it,
    // enabled or not.
    void evento(const char* nome) {
        bool alguem = false;
        for (auto& c : player().components()) alguem |= c->CallMethod(nome);
        EXPECT_TRUE(alguem) << nome;
    }
};
