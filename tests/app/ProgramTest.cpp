// The command line: subcommands, shared options, exit codes, the default place of the store, and
// `play` reading commands from its input.
#include "RunnerFixture.h"

#include "app/Program.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

// Sets an environment variable for the life of the object, then puts the old value back.
class EnvVar {
public:
    // A null value removes the variable for the object's life. The old value is copied because
    // setenv may invalidate the text getenv returned. The name is kept as a bare pointer, so it
    // must outlive the object, as a literal does.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        // The optional tells a variable that was not set from one that was set to an empty text;
        // the first is removed again, the second restored.
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs the whole program in process, with text streams in place of the terminal. out and err
// collect the output of every call in a test, so a test that needs one call's output alone empties
// them first.
struct ProgramTest : ::testing::Test {
    // Must stay above cache, whose initialiser uses it; members are built in the order they are
    // declared.
    std::filesystem::path dir = apptest::scratchDir();
    // Compiled plans go to the test's own folder, not the user's.
    EnvVar cache{"XDG_CACHE_HOME", (dir / "cache").c_str()};
    std::string content = apptest::contentDir().string();
    std::ostringstream out, err;

    ProgramTest() { eng::log::setEcho(false); }

    int program(std::vector<std::string> args, const std::string& input = "") {
        // argv[0] is the program name, so the arguments proper start at 1. The pointers refer to
        // the strings in args, which stay unchanged until runProgram returns.
        std::vector<const char*> argv{"garagem"};
        for (auto& a : args) argv.push_back(a.c_str());
        std::istringstream in(input);
        return app::runProgram(static_cast<int>(argv.size()), argv.data(), in, out, err);
    }
    std::string script(const std::string& name, const std::string& text) {
        auto p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }
    // Adds the test content and first scene after the given arguments. The store is left to the
    // caller, which passes --prefs so that the user's own store is not touched.
    std::vector<std::string> session(std::vector<std::string> args) {
        for (std::string a : {"--content", content.c_str(), "--scene", "Start"}) args.push_back(a);
        return args;
    }
};

}  // namespace

TEST_F(ProgramTest, UsageErrorsExitWithTwo) {
    std::string ok = script("ok.garagem", "frames 1\n");
    // In order: no command, no script name, a script that does not exist, a content folder that
    // does not exist, a seed that is no number, an unknown option and an empty store name.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"run"},
        {"run", (dir / "missing.garagem").string()},
        {"run", ok, "--content", (dir / "no-such-folder").string()},
        {"run", ok, "--seed", "many"},
        {"run", ok, "--colour", "red"},
        {"run", ok, "--prefs", ""},
    };
    for (const auto& args : cases) {
        err.str("");
        EXPECT_EQ(program(args), 2) << (args.empty() ? "(nothing)" : args[0] + " ...");
        EXPECT_FALSE(err.str().empty());
    }
    // Asking for help is not an error: it exits with 0 and the text goes to out, not err.
    EXPECT_EQ(program({"--help"}), 0);
    EXPECT_NE(out.str().find("run"), std::string::npos);

    // A word that is no command is named, wherever the shared options put it.
    for (const auto& args : std::vector<std::vector<std::string>>{{"frobnicate"}, {"--seed", "3", "frobnicate", "x"},
                                                                  {"--prefs=p.db", "frobnicate"}}) {
        err.str("");
        EXPECT_EQ(program(args), 2);
        EXPECT_NE(err.str().find("unknown command \"frobnicate\""), std::string::npos) << err.str();
    }
}

TEST_F(ProgramTest, ExpectLogSeesWhatTheStartWrote) {
    auto prefs = dir / "prefs.db";
    std::ofstream(prefs) << std::string(4096, 'x');  // not a database
    // The damage is reported while the session starts, before the script's first line. The
    // expectation holds only if the log is already being listened to by then.
    std::string s = script("log.garagem", "expect log is damaged\n");
    EXPECT_EQ(program(session({"run", s, "--prefs", prefs.string()})), 0) << out.str() << err.str();
}

TEST_F(ProgramTest, RunExitsWithTheScriptsOutcome) {
    auto prefs = dir / "nested" / "folder" / "prefs.db";
    // The first script stores 2 and the second expects 3. The second run therefore fails showing
    // "seen: 2", which also proves that the value outlived the first run.
    std::string pass = script("pass.garagem", "pref set carro int 2\nexpect pref carro == 2\n");
    std::string fail = script("fail.garagem", "expect pref carro == 3\n");
    EXPECT_EQ(program(session({"run", pass, "--prefs", prefs.string(), "--seed", "7"})), 0) << err.str();
    // Neither parent folder existed before, so the program must have created both.
    EXPECT_TRUE(std::filesystem::exists(prefs));
    EXPECT_NE(out.str().find("[2] expect pref carro == 2 -> ok (2)"), std::string::npos) << out.str();

    // Options may also come before the command; the store is the same file.
    EXPECT_EQ(program({"--prefs", prefs.string(), "--content", content, "--scene", "Start", "run", fail}), 1);
    EXPECT_NE(err.str().find("fail.garagem:1: expect failed"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("seen: 2"), std::string::npos) << err.str();
}

TEST_F(ProgramTest, AFirstSceneThatDoesNotLoadExitsWithOne) {
    std::string ok = script("ok.garagem", "frames 1\n");
    // The command line is well formed here, so the code is 1 and not the 2 of a usage error.
    EXPECT_EQ(program({"run", ok, "--content", content, "--scene", "Missing", "--prefs", (dir / "p.db").string()}), 1);
    EXPECT_NE(err.str().find("cannot load the first scene \"Missing\""), std::string::npos) << err.str();
}

TEST_F(ProgramTest, PlayShowsWhatChangesAfterEachCommand) {
    std::string input =
        "help\n"
        "expect Probe.count == 3\n"
        "bogus\n"
        "scene Other\n"
        "frames 2\n";
    // A failed expectation and an unknown command are reported, but neither ends the session:
    // later lines still run and the exit code is 0.
    EXPECT_EQ(program(session({"play", "--prefs", (dir / "p.db").string()}), input), 0);
    const std::string o = out.str();
    auto at = [&](const std::string& text) { return o.find(text); };
    EXPECT_NE(at("scene: Start"), std::string::npos) << o;
    EXPECT_NE(at("expect FIELD OP VALUE"), std::string::npos) << o;  // the help text
    EXPECT_NE(at("expect failed; seen: 2"), std::string::npos) << o;
    EXPECT_NE(at("error: unknown command \"bogus\""), std::string::npos) << o;
    EXPECT_GT(at("scene: Other"), at("error: unknown command"));
    EXPECT_EQ(o.find("scene: Other", at("scene: Other") + 1), std::string::npos) << "only changes are shown";
    EXPECT_NE(at("end of game"), std::string::npos) << o;

    out.str("");
    // quit ends the session at once. The line after it is not run, so its word appears nowhere in
    // the output.
    EXPECT_EQ(program(session({"play", "--prefs", (dir / "p.db").string()}), "quit\nbogus\n"), 0);
    EXPECT_EQ(out.str().find("bogus"), std::string::npos);
}

TEST_F(ProgramTest, TheStoreAndTheKeptPlansDefaultToTheUsersFolders) {
    {
        // An absolute path is used as the base, and the program adds its own folder below it.
        EnvVar xdg("XDG_DATA_HOME", "/data/home");
        EnvVar cacheHome("XDG_CACHE_HOME", "/cache/home");
        EXPECT_EQ(app::defaultPrefsFile(), std::filesystem::path("/data/home/garagem/prefs.db"));
        EXPECT_EQ(app::defaultPlanCache(), std::filesystem::path("/cache/home/garagem/plans"));
    }
    // Unset, empty and relative values are all treated alike: the folders then come from HOME. The
    // null needs the cast so that the list has one element type.
    for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        EnvVar xdg("XDG_DATA_HOME", unusable);
        EnvVar cacheHome("XDG_CACHE_HOME", unusable);
        EnvVar home("HOME", "/home/player");
        EXPECT_EQ(app::defaultPrefsFile(), std::filesystem::path("/home/player/.local/share/garagem/prefs.db"));
        EXPECT_EQ(app::defaultPlanCache(), std::filesystem::path("/home/player/.cache/garagem/plans"));
    }
}

TEST_F(ProgramTest, ALaterRunBuildsFromThePlansTheFirstKept) {
    std::string ok = script("ok.garagem", "frames 2\nprint Canvas/Volume.value\n");
    // Both runs use exactly these arguments, so the plans kept on disk are the one intended
    // difference between them.
    std::vector<std::string> args{"run", ok, "--content", content, "--scene", "Controls", "--audio", "off", "--prefs",
                                  (dir / "p.db").string()};
    ASSERT_EQ(program(args), 0) << err.str();
    const std::string first = out.str();
    size_t kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "cache" / "garagem" / "plans"))
        kept += e.path().extension() == ".plan";
    EXPECT_GE(kept, 1u);
    eng::Resources::clearCache();  // as a new process starts: nothing compiled in memory
    out.str("");
    ASSERT_EQ(program(args), 0) << err.str();
    // Building from kept plans must not be visible in the output, down to the printed slider
    // value.
    EXPECT_EQ(out.str(), first);
}

TEST_F(ProgramTest, PlayListsTheActiveControls) {
    // One command changes a control's value and the other hides a control, the two kinds of change
    // the listing has to show.
    std::string input =
        "slide Canvas/Volume 0.5\n"
        "call Canvas/Locked.Hide\n";
    auto args = std::vector<std::string>{"play", "--content", content, "--scene", "Controls", "--prefs", (dir / "p.db").string()};
    EXPECT_EQ(program(args, input), 0);
    const std::string o = out.str();
    EXPECT_NE(o.find("controls:\n  Canvas/Add [Button]\n  Canvas/Locked [Button]\n  Canvas/Volume [Slider 0.0]\n"
                     "  Canvas/Neon [Toggle false]\n"),
              std::string::npos)
        << o;
    EXPECT_EQ(o.find("Canvas/Closed"), std::string::npos) << "inactive controls are not shown";
    // A changed value appears as the old line removed and the new line added; the hidden button
    // below appears as a removal.
    EXPECT_NE(o.find("  - Canvas/Volume [Slider 0.0]\n  + Canvas/Volume [Slider 0.5]\n"), std::string::npos) << o;
    EXPECT_NE(o.find("  - Canvas/Locked [Button]\n"), std::string::npos) << o;
}

TEST_F(ProgramTest, CheckReportsEveryContentProblem) {
    EXPECT_EQ(program({"check", "--content", content}), 1);
    EXPECT_NE(out.str().find("Broken.scene.json: object \"Bad\": unknown component type \"NoSuchComponent\""),
              std::string::npos)
        << out.str();
    // A scene without problems is not mentioned at all.
    EXPECT_EQ(out.str().find("Start.scene.json"), std::string::npos) << out.str();

    // This folder holds one scene without problems, so the same command now exits with 0.
    auto clean = dir / "content";
    std::filesystem::create_directories(clean / "scenes");
    std::filesystem::copy_file(apptest::contentDir() / "scenes" / "Other.scene.json", clean / "scenes" / "Other.scene.json");
    out.str("");
    EXPECT_EQ(program({"check", "--content", clean.string()}), 0) << out.str() << err.str();

    // An empty folder is no content.
    auto empty = dir / "empty";
    std::filesystem::create_directories(empty);
    out.str("");
    EXPECT_EQ(program({"check", "--content", empty.string()}), 1);
    EXPECT_NE(out.str().find("no scenes or templates"), std::string::npos) << out.str();
}
