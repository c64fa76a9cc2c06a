// The `ads` script command: what each line sets on the local advert service, and the lines it refuses.
#include "app/AdsCommand.h"

#include "engine/core/Engine.h"
#include "packages/ads/AdService.h"

#include <gtest/gtest.h>

namespace {

using pkg::ads::AdService;

std::vector<app::Token> tokens(const char* line) { return app::ScriptSyntax::tokenize(line); }

// The service's settings are shared by the whole process, so they are reset on the way in and on
// the way out. Otherwise a failure mode set here would carry over into the next test.
struct AdsCommand : ::testing::Test {
    eng::Engine engine;
    AdsCommand() { AdService::resetSettings(); }
    ~AdsCommand() override { AdService::resetSettings(); }
};

TEST_F(AdsCommand, SteersTheService) {
    auto& s = AdService::settings();
    // Each fail line switches one setting, and the single fill line below must undo both.
    app::AdsCommand::run(tokens("ads fail load"));
    app::AdsCommand::run(tokens("ads fail show"));
    EXPECT_FALSE(s.fillLoads);
    EXPECT_TRUE(s.failShows);
    app::AdsCommand::run(tokens("ads fill"));
    EXPECT_TRUE(s.fillLoads);
    EXPECT_FALSE(s.failShows);
    app::AdsCommand::run(tokens("ads delay 0.25"));
    app::AdsCommand::run(tokens("ads length 12"));
    EXPECT_FLOAT_EQ(s.loadDelay, 0.25f);
    EXPECT_FLOAT_EQ(s.advertLength, 12);
}

TEST_F(AdsCommand, RefusesLinesItDoesNotKnow) {
    // The lines cover missing words, extra words, unknown words, a negative number, a text that is
    // no number and a length that is too large.
    for (const char* line : {"ads", "ads fill now", "ads fail", "ads fail everything", "ads delay", "ads delay -1",
                             "ads delay soon", "ads length 1e9", "ads close later", "ads close", "ads close early"})
        EXPECT_THROW(app::AdsCommand::run(tokens(line)), app::ScriptError) << line;  // nothing is on show to close
}

TEST_F(AdsCommand, ClosesTheAdvertOnShow) {
    AdService* service = AdService::Instance();
    bool ended = false, closed = false;
    ASSERT_TRUE(service->ShowFullScreen("rewarded", [&] { ended = true; }, [&] { closed = true; }));
    // An early close runs the closed callback and leaves ended false. That untouched flag is then
    // reused to show that the plain close below runs the ended callback.
    EXPECT_EQ(app::AdsCommand::run(tokens("ads close early")), "closed the rewarded advert");
    EXPECT_TRUE(closed);
    EXPECT_FALSE(ended);
    ASSERT_TRUE(service->ShowFullScreen("interstitial", [&] { ended = true; }, [] {}));
    app::AdsCommand::run(tokens("ads close"));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(service->Shown());
}

}  // namespace
