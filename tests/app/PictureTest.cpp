// Pictures as PNG files, and the screenshot command of a session with no window.
#include "RunnerFixture.h"

#include "app/Picture.h"

#include <gmock/gmock.h>

#include <fstream>

namespace {

using ::testing::HasSubstr;

TEST(PictureTest, APngKeepsEveryPixel) {
    const auto dir = apptest::scratchDir();
    app::Picture p;
    p.width = 3;
    p.height = 2;
    // Four bytes per pixel, row by row from the top, so 3 by 2 pixels need 24 values. at(1, 0) is
    // the second group, 0, 255, 0, 255, hence the green of 255 below. The half-clear pixel 10, 20,
    // 30, 40 shows that colours are not scaled by their alpha.
    p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 10, 20, 30, 40, 200, 100, 50, 255, 0, 0, 0, 0};
    std::string error;
    ASSERT_TRUE(p.writePng(dir / "p.png", error)) << error;
    app::Picture back;
    ASSERT_TRUE(app::Picture::readPng(dir / "p.png", back, error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, p.rgba);
    EXPECT_EQ(back.at(1, 0).g, 255);
    EXPECT_EQ(back.at(7, 7).a, 0);  // out of range: clear
}

TEST(PictureTest, FilesThatCannotBeWrittenOrReadSayWhy) {
    const auto dir = apptest::scratchDir();
    app::Picture p;
    p.width = p.height = 1;
    p.rgba = {1, 2, 3, 4};
    std::string error;
    EXPECT_FALSE(p.writePng(dir / "no-such-folder" / "p.png", error));
    EXPECT_THAT(error, HasSubstr("cannot write"));
    // A default picture has no pixels, so writing fails even though the folder exists.
    EXPECT_FALSE(app::Picture().writePng(dir / "empty.png", error));

    std::ofstream(dir / "broken.png") << "not a picture at all";
    app::Picture out;
    EXPECT_FALSE(app::Picture::readPng(dir / "broken.png", out, error));
    EXPECT_THAT(error, HasSubstr("not a readable PNG"));
    // A failed read leaves the target picture empty.
    EXPECT_EQ(out.width, 0);
}

// Its own type gives these tests their own suite name, which is also part of their scratch
// folder's name.
struct ScreenshotCommandTest : apptest::RunnerTest {};

TEST_F(ScreenshotCommandTest, NeedsTheWindowAndAPngName) {
    // No screenshot function is set yet, but the .jpg line is refused for its ending, so the name
    // is checked before the window.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"screenshot shot.png", "needs the window"},
        {"screenshot shot.jpg", "must end in .png"},
        {"screenshot", "expected: screenshot FILE.png"},
    };
    for (const auto& c : cases) {
        auto r = line(c.line);
        EXPECT_EQ(r.outcome, app::ScriptRunner::Outcome::Error) << c.line;
        EXPECT_THAT(r.detail, HasSubstr(c.says)) << c.line;
    }
    // The function's returned text becomes the summary of the command. The name in capitals shows
    // that the ending is compared without regard to case.
    runner->setScreenshot([](const std::filesystem::path& f) { return "wrote " + f.string(); });
    auto r = line("screenshot shot.PNG");
    EXPECT_EQ(r.outcome, app::ScriptRunner::Outcome::Ok);
    EXPECT_EQ(r.summary, "wrote shot.PNG");
}

}  // namespace
