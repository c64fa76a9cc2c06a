#pragma once
// A shared list of "who.what" lines that probe components append to, so a test can compare the
// order in which the engine called them. One recorder is live per test.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace coretest {

inline std::vector<std::string>*& recorderSlot() {
    static std::vector<std::string>* slot = nullptr;
    return slot;
}

inline void record(const std::string& line) {
    if (auto* r = recorderSlot()) r->push_back(line);
}

// Fixture base: a fresh engine, the log kept off the terminal, and the recorder.
struct EngineTest : ::testing::Test {
    std::vector<std::string> calls;
    eng::Engine engine;
    EngineTest() {
        eng::log::setEcho(false);
        recorderSlot() = &calls;
    }
    ~EngineTest() override { recorderSlot() = nullptr; }
    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.step(dt);
    }
    // The recorded lines that start with `prefix`, in order.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace coretest
