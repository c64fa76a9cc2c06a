// A scene whose physics stops being finite numbers at run time stops the scripted run with an error
// that names the object, instead of running on and passing.
#include "RunnerFixture.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <limits>

using apptest::RunnerTest;
using Outcome = app::ScriptRunner::Outcome;

TEST_F(RunnerTest, ABodyWhoseNumbersStopBeingFiniteStopsTheRun) {
    ASSERT_EQ(line("scene Fisica").outcome, Outcome::Ok);
    ASSERT_EQ(line("wait 0.5").outcome, Outcome::Ok);
    eng::FindObjectOfType<eng::Rigidbody>()->setVelocity(eng::Vec3(std::numeric_limits<float>::infinity(), 0, 0));
    EXPECT_EQ(run("wait 1\nexpect Caixa.Rigidbody.mass == 10\n"), 1);
    EXPECT_NE(err.str().find("t.garagem:1: error:"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\"Caixa\""), std::string::npos) << err.str();
    // The body is out of the simulation: the game runs on without it.
    EXPECT_EQ(run("wait 1\n"), 0) << err.str();
}
