#pragma once
// The script language of `garagem run` and `garagem play`, run line by line against a Session.
// One command per line; `#` starts a comment; values are ints, floats, true/false, "strings" and
// rgba(r,g,b,a). Each command either succeeds (with a short account of what happened), fails an
// expectation (with the value seen), reports a mistake in the line, or ends the session.
#include "app/ScriptSyntax.h"
#include "app/Session.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class TargetResolver;

class ScriptRunner {
public:
    enum class Outcome { Ok, Failed, Error, Quit };
    struct Result {
        Outcome outcome = Outcome::Ok;
        bool blank = false;   // a comment or an empty line: nothing ran
        std::string summary;  // what happened (Ok, Quit)
        std::string detail;   // the value seen (Failed) or the mistake (Error)
    };

    // Frames a `scene` command waits for the scene to become active.
    static constexpr int kSceneFrameLimit = 600;
    // What one line may ask for: game time (`wait`, `drag`), frames, the frame rate and a drag's
    // pixels. Beyond these a line is refused with the range it must keep to.
    static constexpr double kMaxSeconds = 3600;
    static constexpr int kMaxFrames = 1'000'000;
    static constexpr double kMinFps = 1, kMaxFps = 10000;
    static constexpr double kMaxPixels = 100000;
    // The longest account of a mistake.
    static constexpr size_t kMaxDetail = 400;

    explicit ScriptRunner(Session& session);

    // Runs one line. Mistakes in the line and exceptions from the game come back as Error.
    Result execute(std::string_view line);

    // Runs a whole script: prints each command and its result to `out`, stops at the first failed
    // expect or error and reports it (file:line, the line, the value seen or the mistake) to `err`.
    // Returns the exit code: 0 when every line passed or the script quit, 1 otherwise.
    int runScript(std::istream& in, const std::string& fileName, std::ostream& out, std::ostream& err);
    int runFile(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

    static const char* helpText();

    // What `screenshot FILE.png` does: writes the picture shown now and returns a short account, or
    // throws ScriptError. Only a front end that draws sets one; without it the command is an error.
    using Screenshot = std::function<std::string(const std::filesystem::path&)>;
    void setScreenshot(Screenshot s) { screenshot_ = std::move(s); }

private:
    struct ExpectFailure {
        std::string seen;
    };
    using Tokens = std::vector<Token>;

    std::string dispatch(const Tokens& t);
    std::string doScene(const Tokens& t);
    std::string doWait(const Tokens& t);
    std::string doFrames(const Tokens& t);
    std::string doFps(const Tokens& t);
    std::string doCall(const Tokens& t);
    std::string doSet(const Tokens& t);
    std::string doExpect(const Tokens& t);
    std::string doExpectField(const Tokens& t);
    std::string doExpectPref(const Tokens& t);
    std::string doExpectNoPref(const Tokens& t);
    std::string doExpectActive(const Tokens& t, bool wantActive);
    std::string doExpectLog(const Tokens& t);
    std::string doExpectCall(const Tokens& t);
    std::string doPref(const Tokens& t);
    std::string doPrint(const Tokens& t);
    std::string doRestart(const Tokens& t);
    std::string doTap(const Tokens& t);
    std::string doSlide(const Tokens& t);
    std::string doToggle(const Tokens& t);
    std::string doDrag(const Tokens& t);
    std::string doAxis(const Tokens& t);
    std::string doButton(const Tokens& t);
    std::string doKey(const Tokens& t);
    std::string doScreenshot(const Tokens& t);
    std::string doPick(const Tokens& t);

    // Calls COMPONENT.Operation with the argument tokens; returns what the operation returned.
    nlohmann::json invoke(const Token& what, const Tokens& args, size_t from, size_t to);
    // The frames `seconds` of game time take at the current rate; refuses more than kMaxFrames.
    int framesFor(double seconds) const;
    std::string runFrames(int frames);

    Session& session_;
    eng::log::Capture log_;  // lines since the last `expect log`
    Screenshot screenshot_;
};

}  // namespace app
