#pragma once
// A shipped template tried on the real driving scene: a fresh in-memory store and engine for each row
// of the template table, with the log kept quiet.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <memory>

template <class Linha>
class ConteudoEnviadoTest : public ::testing::TestWithParam<Linha> {
protected:
    std::unique_ptr<eng::Prefs> store = eng::Prefs::inMemory();
    eng::Engine engine;

    void SetUp() override {
        eng::log::setEcho(false);
        eng::setCurrentPrefs(store.get());
    }
    void TearDown() override { eng::setCurrentPrefs(nullptr); }
};
