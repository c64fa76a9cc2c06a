#pragma once
// A session on the test content folder (tests/app/data/content, first scene "Start") with its store
// in a fresh file of the test's own, and a runner on it.
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace apptest {

inline std::filesystem::path contentDir() { return std::filesystem::path(__FILE__).parent_path() / "data" / "content"; }

// A folder of the running test's own, emptied first.
inline std::filesystem::path scratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(GARAGEM_BINARY_DIR) / "app-test-scratch" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct RunnerTest : ::testing::Test {
    std::filesystem::path dir = scratchDir();
    std::unique_ptr<app::Session> session;
    std::unique_ptr<app::ScriptRunner> runner;
    std::ostringstream out, err;

    RunnerTest() {
        eng::log::setEcho(false);
        app::SessionOptions o;
        o.contentDir = contentDir();
        o.firstScene = "Start";
        o.prefsFile = dir / "prefs.db";
        session = std::make_unique<app::Session>(o);
        runner = std::make_unique<app::ScriptRunner>(*session);  // as the program does: it hears the start
        session->start();
    }

    // Runs a script named "t.garagem"; returns its exit code.
    int run(const std::string& script) {
        std::istringstream in(script);
        return runner->runScript(in, "t.garagem", out, err);
    }
    app::ScriptRunner::Result line(const std::string& text) { return runner->execute(text); }
};

}  // namespace apptest
