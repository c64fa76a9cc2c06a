// Feeds arbitrary text to the script reader as `garagem run` reads a script: every line is split
// into tokens, each token read as a value and the line written back, then the first lines are run
// against a small session (a scene with a few objects and controls, the store in memory). Mistakes
// in the script are expected; a crash, a sanitizer report or an exception escaping the runner is a
// bug. Lines asking for long stretches of game time are skipped, so that inputs stay quick.
#include "app/ScriptRunner.h"
#include "app/ScriptSyntax.h"
#include "app/Session.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr int kLinesRun = 32;
constexpr double kMostFrames = 120;

std::filesystem::path makeContent() {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "garagem-script-fuzz" / "content";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Fuzz.scene.json") << R"({"objects": [
        {"name": "Box", "position": [0, 1, 0], "shape": {"type": "box", "size": [1, 1, 1]}},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Volume", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
            {"name": "Neon", "components": [{"type": "RectTransform"}, {"type": "Toggle"}]},
            {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]}]})";
    return root;
}

// The frames a time line would run at 60 fps, or 0 for any other line.
double framesAsked(const std::vector<app::Token>& t) {
    if (t.empty() || t[0].quoted) return 0;
    size_t at = t[0].text == "wait" || t[0].text == "frames" ? 1 : t[0].text == "drag" ? 4 : 0;
    if (at == 0 || at >= t.size() || !app::ScriptSyntax::isNumber(t[at])) return 0;
    double v = app::ScriptSyntax::parseValue(t[at]).get<double>();
    return t[0].text == "frames" ? v : v * 60;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path content = [] {
        eng::log::setEcho(false);
        return makeContent();
    }();
    std::string text(reinterpret_cast<const char*>(data), size);

    app::SessionOptions options;
    options.contentDir = content;
    options.firstScene = "Fuzz";
    options.seed = 1;
    app::Session session(options);
    app::ScriptRunner runner(session);
    session.start();

    std::istringstream in(text);
    std::string line;
    int run = 0;
    while (std::getline(in, line) && run < kLinesRun) {
        std::vector<app::Token> tokens;
        try {
            tokens = app::ScriptSyntax::tokenize(line);
            for (const app::Token& t : tokens) app::ScriptSyntax::parseValue(t);
            app::ScriptSyntax::join(tokens);
            if (framesAsked(tokens) > kMostFrames) continue;
        } catch (const app::ScriptError&) {
        }
        ++run;
        app::ScriptRunner::Result r = runner.execute(line);
        if (r.outcome == app::ScriptRunner::Outcome::Quit || !session.running()) break;
    }
    return 0;
}
