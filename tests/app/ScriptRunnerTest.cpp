// The script language against a small scene (tests/app/data/content): fields, operations, targets,
// preferences, time, scenes, printing, and how failures and mistakes are reported.
#include "RunnerFixture.h"

#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

using apptest::RunnerTest;
using Outcome = app::ScriptRunner::Outcome;
using json = nlohmann::json;

namespace {

// Runs a script that must pass, reporting the runner's account when it does not.
#define EXPECT_SCRIPT_PASSES(script)                                          \
    do {                                                                      \
        int code_ = run(script);                                              \
        EXPECT_EQ(code_, 0) << "stdout:\n" << out.str() << "stderr:\n" << err.str(); \
    } while (0)

}  // namespace

// The first block reads what the scene file set, so it has to run before the sets. An enum field
// equals both its name and its number (Rapido and 1), and an object reference equals a full path
// or a bare name. A label set to a bare 12 must read back as the string "12", and 0.405 must
// survive the trip through a float field.
TEST_F(RunnerTest, ReadsAndWritesFieldsOfEveryKind) {
    EXPECT_SCRIPT_PASSES(R"(
# as the scene file set them
expect Probe.count == 2
expect AppProbe.label == start
expect Probe.ratio ~= 0.5
expect Probe.modo == Rapido
expect Probe.modo == 1
expect Probe.settings.values.1 == 0.5
expect Probe.settings.level >= 1
expect Probe.tint == rgba(1, 0, 0, 1)
expect Probe.target == "Holder/Second"
expect Probe.target == Second
expect Holder/Second.count == 7
expect Holder/Second.AppProbe.label == second
expect Probe.Transform.localScale == [1, 1, 1]

set Probe.count 5
expect Probe.count == 5
set Probe.label "two words"
expect Probe.label == "two words"
set Probe.label 12
expect Probe.label == "12"
set Probe.ratio 0.405
expect Probe.ratio == 0.405
set Probe.tint rgba(0, 0.5, 1, 1)
expect Probe.tint ~= rgba(0, 0.50001, 1, 1)
set Probe.offset [1, 2, 3]
expect Probe.offset == [1, 2, 3]
set Probe.modo Lento
expect Probe.modo != Rapido
set Probe.settings.values.0 0.75
expect Probe.settings.values == [0.75, 0.5]
set Probe.target Holder/Twin
expect Probe.target == Holder/Twin
set Probe.target null
expect Probe.target == null
set Probe.flag true
expect Probe.flag == true
)");
}

// The steps build on each other: Add 3 takes the scene's count of 2 to 5, and Tint at the end
// returns the colour that Paint set. Copy is given an object where it takes a component; count
// becoming 7, the value on Holder/Second, shows that the right component was found.
TEST_F(RunnerTest, CallsOperationsWithValuesAndTargets) {
    EXPECT_SCRIPT_PASSES(R"(
call Probe.Add 3
expect Probe.count == 5
call AppProbe.Paint rgba(0, 1, 0, 1)
expect Probe.tint == rgba(0, 1, 0, 1)
call Probe.Point Holder/Twin
expect Probe.target == Holder/Twin
# a component argument named by its object
call Probe.Copy Holder/Second
expect Probe.count == 7
expect call Probe.Sum 2 3 == 5
expect call Probe.Half ~= 0.25
expect call Probe.Label == start
expect call Probe.Tint == rgba(0, 1, 0, 1)
expect call Holder/Second.AppProbe.Flag == false
)");
    // Passing only proves the exit code. This checks that the account on out gives the command
    // followed by its result.
    EXPECT_NE(out.str().find("call Probe.Add 3 -> done"), std::string::npos) << out.str();
}

// Inactive objects must be found by path and by bare name, or their state could not be checked.
// Model.001 has a dot in its own name, so a target cannot simply be split at its first dot. Hide
// comes last because it changes what AppProbe means: with Probe inactive, the type resolves to the
// component on Holder/Second.
TEST_F(RunnerTest, FindsTargetsByPathNameAndType) {
    EXPECT_SCRIPT_PASSES(R"(
expect inactive Probe/Hidden
expect inactive Probe/Hidden/Deep
expect inactive Deep
expect active Holder/Twin
expect active AppProbe
expect Holder/Model.001.Transform.localScale == [1, 1, 1]
# an object's own active flag, written as a scene binding's SetActive would
set Probe/Hidden.active true
expect active Deep
expect Probe/Hidden.active == true
set Probe/Hidden.active false
expect inactive Deep
call Probe.Hide
expect inactive Probe
# the type now means the first enabled one on an active object
expect AppProbe.label == second
)");
}

// The nopref check has to come before the first set of carro. Quotes keep the expected 12 a
// string, as a bare 12 reads as a number. ligado is stored as 1 and still equals true, since
// booleans compare as 1 and 0.
TEST_F(RunnerTest, StoresAndChecksPreferences) {
    EXPECT_SCRIPT_PASSES(R"(
expect nopref carro
pref set carro int 3
expect pref carro == 3
expect pref carro > 2
pref set volume float 0.405
expect pref volume == 0.405
pref set nome string Fusca
expect pref nome == Fusca
pref set numero string 12
expect pref numero == "12"
call Probe.Store ligado 1
expect pref ligado == true
)");
    // Reading the store directly bypasses the runner, so a value kept under the wrong type would
    // show here even if the script's own check let it through.
    EXPECT_EQ(session->store().GetString("numero"), "12");
    EXPECT_FLOAT_EQ(session->store().GetFloat("volume"), 0.405f);
}

// Values stored by the script and by the game's own call both survive a restart, while the count
// of 40 goes back to the scene's 2. The script moves to Other first, so that ending in Start shows
// restart choosing the first scene and not reloading the current one.
TEST_F(RunnerTest, RestartKeepsTheStoreAndStartsAtTheFirstScene) {
    EXPECT_SCRIPT_PASSES(R"(
pref set kept int 4
call Probe.Store viaGame 8
set Probe.count 40
scene Other
restart
expect pref kept == 4
expect pref viaGame == 8
expect Probe.count == 2
)");
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Start");
    EXPECT_EQ(session->store().path(), dir / "prefs.db");
    // The session stops before the file is opened again, so the 8 read below comes from the file
    // and not from the running session's store.
    session->stop();
    auto reopened = eng::Prefs::openFile(dir / "prefs.db");
    EXPECT_EQ(reopened->GetInt("viaGame"), 8);
}

// The frame counts add up as seconds times rate: wait 1 at 30 fps gives 30 updates, frames 5 makes
// 35, and wait 0.5 at 60 fps adds 30 more for 65. A wait of 0 runs no frame at all.
TEST_F(RunnerTest, FramesFollowTheFrameRate) {
    EXPECT_SCRIPT_PASSES(R"(
fps 30
set Probe.updates 0
wait 1
expect Probe.updates == 30
frames 5
expect Probe.updates == 35
fps 60
wait 0.5
expect Probe.updates == 65
wait 0
expect Probe.updates == 65
)");
    // The script accounts for 1 s, five frames of 1/30 s and 0.5 s; the leading 1/60 s is already
    // on the clock when it starts. The total is about 1.6833 s.
    EXPECT_NEAR(session->engine().time().unscaledTime, 1.0 / 60 + 1 + 5.0 / 30 + 0.5, 1e-6);
}

// At 2 fps, wait 4.5 is nine frames and wait 1.5 is three. The change asked for after 5 s must not
// have come at 4.5 s and must have come by 6 s. If long frames were shortened, the game's clock
// would lag behind and the second check would still see 2.
TEST_F(RunnerTest, WaitGivesTheGameItsTimeAtAnyFrameRate) {
    // Frames of half a second are longer than the engine lets a stalled frame be.
    EXPECT_SCRIPT_PASSES(R"(
fps 2
call Probe.BumpLater 5
wait 4.5
expect Probe.count == 2
wait 1.5
expect Probe.count == 3
)");
    // Game time must hold the full 6 s of waiting plus the 1/60 s from before the script, so
    // nothing was cut from the half-second frames.
    EXPECT_NEAR(session->engine().time().time, 1.0 / 60 + 6, 1e-4);
}

// A count of 2 after each return to Start means the scene was built again from its file, even when
// it was already the active one.
TEST_F(RunnerTest, SwitchesScenes) {
    EXPECT_SCRIPT_PASSES(R"(
scene Other
expect Elsewhere.label == other
scene Start
expect Probe.count == 2
# loading the active scene again starts it afresh
set Probe.count 9
scene Start
expect Probe.count == 2
)");
    // A single line returns its result here, so the failure can be examined in detail. The message
    // has to give both the finding, that the scene did not become active, and the name that leads
    // to the cause.
    auto r = line("scene Broken");
    EXPECT_EQ(r.outcome, Outcome::Error);
    EXPECT_NE(r.detail.find("is not active after"), std::string::npos) << r.detail;
    EXPECT_NE(r.detail.find("NoSuchComponent"), std::string::npos) << r.detail;
    // A scene that fails to load must leave the earlier one running, so that later commands still
    // have a scene to work on.
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), "Start");
}

// The result of print is JSON text in the summary, which is parsed back here so that the checks do
// not depend on spacing or key order. The shape follows the target: an object gives path, active,
// children and components, a component gives its object and fields, and a field gives its bare
// value.
TEST_F(RunnerTest, PrintsObjectsComponentsAndFields) {
    auto r = line("print Probe");
    ASSERT_EQ(r.outcome, Outcome::Ok) << r.detail;
    json j = json::parse(r.summary);
    EXPECT_EQ(j["path"], "Probe");
    EXPECT_EQ(j["active"], true);
    EXPECT_EQ(j["children"], json::array({"Hidden"}));
    // The checks below index into this list, so a wrong count ends the test here. Transform comes
    // first and the probe's component second.
    ASSERT_EQ(j["components"].size(), 2u);
    EXPECT_EQ(j["components"][0]["type"], "Transform");
    EXPECT_EQ(j["components"][1]["fields"]["count"], 2);
    EXPECT_EQ(j["components"][1]["fields"]["ratio"], 0.5);
    // A reference prints as the full path of its object, the same form that set accepts.
    EXPECT_EQ(j["components"][1]["fields"]["target"], "Holder/Second");

    r = line("print AppProbe");
    ASSERT_EQ(r.outcome, Outcome::Ok) << r.detail;
    j = json::parse(r.summary);
    EXPECT_EQ(j["object"], "Probe");
    EXPECT_EQ(j["fields"]["label"], "start");

    r = line("print Probe.settings");
    ASSERT_EQ(r.outcome, Outcome::Ok) << r.detail;
    // nlohmann turns a brace list into an object when every item is a pair that starts with a
    // string, and into an array otherwise. So the outer braces make an object and {0.25, 0.5} a
    // list.
    EXPECT_EQ(json::parse(r.summary), (json{{"level", 1}, {"values", {0.25, 0.5}}}));

    // With a dot in the name, the whole text has to be tried as an object before .001 can be taken
    // for a component or field.
    r = line("print Holder/Model.001");
    ASSERT_EQ(r.outcome, Outcome::Ok) << r.detail;
    EXPECT_EQ(json::parse(r.summary)["path"], "Holder/Model.001");

    // OBJECT.Type: that object's component.
    r = line("print Holder/Second.AppProbe");
    ASSERT_EQ(r.outcome, Outcome::Ok) << r.detail;
    j = json::parse(r.summary);
    EXPECT_EQ(j["object"], "Holder/Second");
    EXPECT_EQ(j["fields"]["count"], 7);
    r = line("print Probe.Transform");
    ASSERT_EQ(r.outcome, Outcome::Ok) << r.detail;
    EXPECT_EQ(json::parse(r.summary)["type"], "Transform");
    // Asking for a component the object does not have is an error in the line, not an empty
    // result.
    EXPECT_EQ(line("print Probe.Slider").outcome, Outcome::Error);
}

// Each expect log looks only at lines written since the one before it. The text may be quoted or
// run on as bare words, and it matches any part of a line.
TEST_F(RunnerTest, ExpectLogSeesLinesSinceTheLastOne) {
    EXPECT_SCRIPT_PASSES(R"(
call Probe.Say "hello there"
expect log Probe says hello there
call Probe.Say again
expect log "says again"
)");
    // "hello there" was written before the last expect log: it no longer counts.
    EXPECT_EQ(line("expect log hello there").outcome, Outcome::Failed);
    // The script's second expect log already used up "says again", so none are left to search and
    // the message counts 0.
    auto r = line("expect log says again");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_NE(r.detail.find("0 log line(s)"), std::string::npos) << r.detail;
}

// Failed means a well-formed line whose condition does not hold; a line that cannot be carried out
// is an Error. The scene is not changed in between, so each row sees the values from the scene
// file.
TEST_F(RunnerTest, FailedExpectsTellTheValueSeen) {
    struct Case {
        const char* line;
        // Text that must appear somewhere in the detail, which may say more around it.
        const char* seen;
    };
    // The tint row differs from the scene by 0.1 in alpha, too much for ~=. The ratio row sits
    // exactly on its bound, which > leaves out. Deep has its own flag on and is inactive only
    // through its parent, so the message has to say so.
    const Case cases[] = {
        {"expect Probe.count == 3", "2"},
        {"expect Probe.ratio > 0.5", "0.5"},
        {"expect Probe.tint ~= rgba(1, 0, 0, 0.9)", "[1.0,0.0,0.0,1.0]"},
        {"expect Probe.modo == Lento", "\"Rapido\""},
        {"expect pref nada == 1", "no value stored under \"nada\""},
        {"expect active Probe/Hidden", "\"Probe/Hidden\" is inactive"},
        {"expect active Deep", "(a parent is inactive)"},
        {"expect inactive Holder", "\"Holder\" is active"},
        {"expect call Probe.Sum 1 1 == 3", "2"},
        {"expect log never written", "log line(s) since the last expect log"},
    };
    for (const Case& c : cases) {
        auto r = line(c.line);
        EXPECT_EQ(r.outcome, Outcome::Failed) << c.line << ": " << r.detail;
        EXPECT_NE(r.detail.find(c.seen), std::string::npos) << c.line << ": " << r.detail;
    }
    // The preference must exist for nopref to fail. The detail is compared whole here, value
    // included.
    line("pref set carro int 2");
    auto r = line("expect nopref carro");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.detail, "stored 2");
}

TEST_F(RunnerTest, AFailedExpectStopsTheScriptWithFileLineAndValue) {
    EXPECT_EQ(run("frames 1\n\nexpect Probe.count == 3\nset Probe.count 9\n"), 1);
    EXPECT_NE(err.str().find("t.garagem:3: expect failed: expect Probe.count == 3"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("seen: 2"), std::string::npos) << err.str();
    EXPECT_EQ(line("expect Probe.count == 2").outcome, Outcome::Ok);  // line 4 never ran
}

// Every row must end as Error and not as Failed, with a message that names the mistake. Rows with
// a number just outside its range also fix the limits that the messages quote.
TEST_F(RunnerTest, MistakesInLinesAreErrorsWithAClearMessage) {
    struct Case {
        std::string line;
        const char* message;
    };
    // Serves both as a number far beyond what a double holds and as a very long target name.
    const std::string longNumber(50000, '7');
    // 100000 levels could exhaust the stack of a reader that recurses once per level, so the depth
    // limit has to refuse the text first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // For Probe.ratio, 1e39 fits a double but not a float, whose largest value is about 3.4e38,
    // while 1e999 does not fit a double either. That is why the two rows expect different
    // messages. The name Twin fits two objects, and the runner must refuse it instead of picking
    // one.
    const Case cases[] = {
        {"frobnicate 3", "unknown command \"frobnicate\""},
        {"expect Nothing.count == 1", "no object or component type named \"Nothing\""},
        {"expect Twin.count == 1", "2 objects are named \"Twin\""},
        {"expect Probe.nope == 1", "no component with a field \"nope\""},
        {"expect Probe.count = 1", "unknown comparison \"=\""},
        {"expect Probe.count ==", "expected: expect FIELD OP VALUE"},
        {"expect Probe.tint < rgba(1, 1, 1, 1)", "cannot order"},
        {"expect active Holder/Nope", "no object at path \"Holder/Nope\""},
        {"call Probe.Sum 1", "takes 2 argument(s), got 1"},
        {"call Probe.Nope", "no component with an operation \"Nope\""},
        {"call Probe.Add x", "expected an int argument"},
        {"call Probe.Boom", "the game stopped with an error: probe blew up"},
        {"set Probe.count abc", "expected an integer"},
        {"set Probe.settings.values.5 1", "index out of range"},
        {"set Probe.label \"open", "unterminated string"},
        {"wait -1", "SECONDS must be from 0 to 3600"},
        {"wait 40000000", "SECONDS must be from 0 to 3600"},
        {"frames 1.5", "whole number"},
        {"frames 40000000", "N must be at most 1000000"},
        {"frames -1", "negative"},
        {"fps 0", "the frame rate must be from 1 to 10000"},
        {"fps 1e-300", "the frame rate must be from 1 to 10000"},
        {"fps 1e6", "the frame rate must be from 1 to 10000"},
        {"set Probe.ratio " + longNumber, "is too large"},
        {"set Probe.ratio 1e999", "is too large"},
        {"set Probe.ratio 1e39", "out of range"},
        {"set Probe.tint rgba(1e39, 0, 0, 1)", "is too large"},
        {"set Probe.settings.values " + deep, "nested more than 512 deep"},
        {"expect Probe.settings == " + deep, "nested more than 512 deep"},
        {"pref set k float 1e39", "VALUE must be from"},
        {"axis Acelerador 1e39", "VALUE must be from"},
        {"set " + longNumber + ".x 1", "no object or component type named"},
        {"scene Missing", "no scene \"Missing\""},
        {"scene ../Start", "scene name"},
        {"pref set k double 1", "int, float or string"},
        {"pref set k int 1.5", "whole number"},
        {"expect log", "expected: expect log TEXT"},
        {"restart now", "expected: restart"},
    };
    for (const Case& c : cases) {
        auto r = line(c.line);
        // Some lines run to 50000 characters or more, so only the first 60 go into a failure
        // report.
        const std::string shown = c.line.substr(0, 60);
        EXPECT_EQ(r.outcome, Outcome::Error) << shown;
        EXPECT_NE(r.detail.find(c.message), std::string::npos) << shown << ": " << r.detail;
        // The limit on the detail must hold even when the line itself is huge.
        EXPECT_LE(r.detail.size(), app::ScriptRunner::kMaxDetail) << shown;
    }
    // The longest wait that fits at the top frame rate.
    EXPECT_EQ(line("fps 10000").outcome, Outcome::Ok);
    // Each number is within its own range, but 3600 s at 10000 fps makes 36000000 frames. The
    // limit of a million therefore has to be checked on the product, not only on the seconds.
    auto r = line("wait 3600");
    EXPECT_EQ(r.outcome, Outcome::Error);
    EXPECT_NE(r.detail.find("36000000 frames, more than the 1000000"), std::string::npos) << r.detail;
}

TEST_F(RunnerTest, LongAndOddInputReadsOrFailsWithoutHarm) {
    // A long number with a fraction reads as the number it is.
    auto r = line("set Probe.ratio 0." + std::string(50000, '5'));
    EXPECT_EQ(r.outcome, Outcome::Ok) << r.detail;
    // The value is about 0.55556, which is 0.00006 away from 0.5555 and so within what ~= allows.
    EXPECT_EQ(line("expect Probe.ratio ~= 0.5555").outcome, Outcome::Ok);
    // JSON nested as deep as content may be still reads.
    r = line("set Probe.settings.values " + std::string(300, '[') + std::string(300, ']'));
    EXPECT_EQ(r.outcome, Outcome::Error);
    // 300 levels are under the limit of 512, so the line may fail because nested lists do not fit
    // the field, but not because of their depth.
    EXPECT_EQ(r.detail.find("nested"), std::string::npos) << r.detail;

    // A script saved with a byte-order mark; the error echoes a long line cut short.
    EXPECT_EQ(run("\xEF\xBB\xBF" "frames 1\nbogus " + std::string(5000, 'x') + "\n"), 1);
    // The mark must be dropped before the first command is read, or frames would not be
    // recognised.
    EXPECT_NE(out.str().find("[1] frames 1 -> 1 frame"), std::string::npos) << out.str();
    EXPECT_LT(err.str().size(), 1000u) << err.str().substr(0, 300);
    EXPECT_NE(err.str().find("t.garagem:2: error: unknown command \"bogus\""), std::string::npos) << err.str().substr(0, 300);
}

// The command before the mistake runs normally. The exit code is 1, as for a failed expect, and
// the word "error" on err tells the two apart.
TEST_F(RunnerTest, AnErrorStopsTheScriptWithFileAndLine) {
    EXPECT_EQ(run("frames 1\nbogus line\n"), 1);
    EXPECT_NE(err.str().find("t.garagem:2: error: unknown command \"bogus\""), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("in: bogus line"), std::string::npos) << err.str();
}

// The bogus third line would make the run return 1 if it were reached. quit counts as a command
// itself, which gives 2.
TEST_F(RunnerTest, QuitEndsTheScript) {
    EXPECT_EQ(run("frames 1\nquit\nbogus line\n"), 0);
    EXPECT_NE(out.str().find("2 command(s), all passed"), std::string::npos) << out.str();
}

// Keys and buttons stay down across frames until an up is sent, and each script runs a frame
// before the state is read. A key name with a space needs quotes to stay one token.
TEST_F(RunnerTest, FeedsKeysButtonsAndAxes) {
    EXPECT_SCRIPT_PASSES(R"(
key w down
key "left shift" down
button Jump down
axis Acelerador 0.75
frames 1
)");
    EXPECT_TRUE(eng::Input::GetKey("w"));
    EXPECT_TRUE(eng::Input::GetKey("left shift"));
    EXPECT_TRUE(eng::Input::GetButton("Jump"));
    EXPECT_FLOAT_EQ(eng::Input::GetAxisRaw("Acelerador"), 0.75f);
    // This second script goes on in the same session, so it releases what the first one left
    // pressed.
    EXPECT_SCRIPT_PASSES("key w up\nbutton Jump up\nframes 1\n");
    EXPECT_FALSE(eng::Input::GetKey("w"));
    EXPECT_FALSE(eng::Input::GetButton("Jump"));

    // One row each for an unknown key, an unknown state, an axis value that is not a number, and a
    // missing state.
    for (const char* bad : {"key nokey down", "key w sideways", "axis Acelerador fast", "button Jump"})
        EXPECT_EQ(line(bad).outcome, Outcome::Error) << bad;
}

// The two taps reach the same button by path and by bare name, hence a count of 2. Sliding to 7
// must stop at the slider's end, 1. Tapping the locked button is not an error, but must leave the
// count alone.
TEST_F(RunnerTest, WorksControlsAsAPlayerWould) {
    EXPECT_SCRIPT_PASSES(R"(
scene Controls
tap Canvas/Add
tap Add
expect Counter.count == 2
# a button that is not interactable runs nothing
tap Canvas/Locked
expect Counter.count == 2
slide Canvas/Volume 0.25
expect Counter.ratio == 0.25
slide Canvas/Volume 7
expect Canvas/Volume.value == 1
toggle Canvas/Neon on
expect Counter.flag == true
toggle Canvas/Neon off
expect Canvas/Neon.Toggle.isOn == false
drag Canvas/Pad 120 -40 0.5
expect Canvas/Pad.begins == 1
expect Canvas/Pad.ends == 1
)");
    // No fps was given, and 0.5 s comes to 30 frames at 60 per second.
    EXPECT_NE(out.str().find("dragged Canvas/Pad over 30 frames"), std::string::npos) << out.str();
    struct Case {
        const char* line;
        const char* message;
    };
    // Unlike Canvas/Locked above, Canvas/Closed cannot be tapped at all, so the line is an error.
    // The other rows pair a control with the wrong command or give values that are malformed or
    // out of range.
    const Case cases[] = {
        {"tap Canvas/Closed", "cannot tap \"Canvas/Closed\""},
        {"slide Canvas/Add 1", "cannot slide \"Canvas/Add\""},
        {"toggle Canvas/Volume on", "cannot toggle \"Canvas/Volume\""},
        {"toggle Canvas/Neon maybe", "expected on or off"},
        {"drag Canvas/Pad 1 1 -1", "SECONDS must be from 0 to 3600"},
        {"drag Canvas/Pad 1 1 1e300", "SECONDS must be from 0 to 3600"},
        {"drag Canvas/Pad 1e300 0 1", "DX must be from"},
        {"slide Canvas/Volume 1e300", "VALUE must be from"},
        {"tap", "expected: tap TARGET"},
    };
    for (const Case& c : cases) {
        auto r = line(c.line);
        EXPECT_EQ(r.outcome, Outcome::Error) << c.line;
        EXPECT_NE(r.detail.find(c.message), std::string::npos) << c.line << ": " << r.detail;
    }
}
