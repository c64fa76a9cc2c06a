/*
 * Parses the command line and runs one of three commands: check loads the content and reports on
 * it, while play and run build a Session with a ScriptRunner. The steps go in order: usage errors,
 * the check command, audio, plan cache, session options, link launching and finally the session.
 * Process-wide engine settings are paired with small guard objects whose destructors reset them on
 * return. Locals die in reverse order, so the session, created last inside the try block, is gone
 * before the guards run.
 */
#include "app/Program.h"

#include "app/CommandFeed.h"
#include "app/PlayFrontEnd.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/WindowModule.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/render/UrlLauncher.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/PlanCache.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <unistd.h>

namespace app {
namespace {

// A relative path counts as unset, like an empty one, so the callers move on to their next choice.
std::filesystem::path fromEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
}

// Problems go to out, one per line, and only their count goes to err, so the list can be captured
// by itself.
int check(const std::filesystem::path& root, std::ostream& out, std::ostream& err) {
    std::vector<std::string> problems = eng::checkContent(root);
    for (const std::string& p : problems) out << p << "\n";
    if (problems.empty()) {
        out << "content is fine: " << root.string() << "\n";
        return 0;
    }
    err << problems.size() << " problem(s) in " << root.string() << "\n";
    return 1;
}

// The first word on the command line that is neither an option nor an option's value: the command.
std::string firstWord(const CLI::App& cli, int argc, const char* const* argv) {
    // Example: in "--seed 5 play", --seed takes a value, so 5 is skipped and play is returned;
    // "--seed=5" carries its value along and skips nothing. A flag such as --help has type size 0
    // and skips nothing either. After "--" the next word is taken as it is.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a == "--") return i + 1 < argc ? argv[i + 1] : "";
        if (a.empty() || a[0] != '-') return std::string(a);
        if (a.find('=') != std::string_view::npos) continue;
        const CLI::Option* o = cli.get_option_no_throw(std::string(a));
        if (o && o->get_type_size() != 0) ++i;  // its value follows
    }
    return {};
}

// "WxH" with both sides from 1 to 16384 pixels.
bool parseSize(const std::string& text, WindowSize& out) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion catches trailing text: "1280x720" converts three items and passes,
    // while "1280x720p" converts four and "1280" one, and both fail. The output is written only on
    // success.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    out = {w, h};
    return true;
}

// --audio: the sound device (when there is one), none, or the rendered mix written to a WAV file.
bool chooseAudio(const std::string& choice, std::ostream& err) {
    std::string why;
    if (choice == "off") {
        eng::AudioOutput::useNone();
        return true;
    }
    if (choice == "auto") {
        // A missing device is no error here: the game goes on in silence. A sound file that cannot
        // be opened fails further down instead, because it was asked for by name.
        if (!eng::AudioOutput::useDevice(why)) {
            eng::log::info("No sound device ({}); the game plays without sound", why);
            eng::AudioOutput::useNone();
        }
        return true;
    }
    std::string ext = std::filesystem::path(choice).extension().string();
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    // "MIX.WAV" is accepted like "mix.wav".
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".wav") {
        err << "garagem: --audio takes auto, off or a .wav file, not \"" << choice << "\"\n";
        return false;
    }
    if (!eng::AudioOutput::useFile(choice, why)) {
        err << "garagem: cannot write the sound to " << choice << ": " << why << "\n";
        return false;
    }
    return true;
}

// Finishes the sound file and closes the device however the program ends.
struct AudioOff {
    ~AudioOff() { eng::AudioOutput::useNone(); }
};

}  // namespace

std::filesystem::path defaultPrefsFile() {
    if (auto xdg = fromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "garagem" / "prefs.db";
    if (auto home = fromEnv("HOME"); !home.empty()) return home / ".local" / "share" / "garagem" / "prefs.db";
    return {};
}

std::filesystem::path defaultPlanCache() {
    if (auto xdg = fromEnv("XDG_CACHE_HOME"); !xdg.empty()) return xdg / "garagem" / "plans";
    if (auto home = fromEnv("HOME"); !home.empty()) return home / ".cache" / "garagem" / "plans";
    return {};
}

int runProgram(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
               bool interactive) {
    CLI::App cli{"garagem: build, tune and drive your car"};
    cli.fallthrough();  // the shared options may come after the command
    cli.require_subcommand(1);

    std::string prefs, content = GARAGEM_CONTENT_DIR, scene = "Menu", script, audio = "auto";
    uint64_t seed = 0;
    // An explicitly empty --prefs is refused, because further down an empty string means that the
    // option was not given.
    cli.add_option("--prefs", prefs, "preferences database (default: $XDG_DATA_HOME/garagem/prefs.db)")
        ->check(CLI::Validator([](std::string& v) { return v.empty() ? "needs the path of a file" : ""; }, "PATH"));
    cli.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory)->capture_default_str();
    cli.add_option("--scene", scene, "first scene")->capture_default_str();
    CLI::Option* seedOption = cli.add_option("--seed", seed, "seed of the random source");
    std::string front = "auto", sizeText = "1280x720";
    cli.add_option("--front", front, "window or terminal (play: the window when there is a display; run: the terminal)")
        ->check(CLI::IsMember({"auto", "window", "terminal"}));
    cli.add_option("--size", sizeText, "the window's size, WxH pixels")->capture_default_str()->check([](const std::string& v) {
        WindowSize s;
        return parseSize(v, s) ? std::string() : std::string("expected WxH, each from 1 to 16384, got " + v);
    });
    cli.add_option("--audio", audio, "sound: auto (the sound device), off, or FILE.wav (the mix written to a file)")
        ->capture_default_str();

    CLI::App* play = cli.add_subcommand("play", "play in a window (or the terminal), typing commands (help lists them)");
    CLI::App* run = cli.add_subcommand("run", "play a scripted session and print what happened");
    run->add_option("SCRIPT", script, "script file")->required()->check(CLI::ExistingFile);
    CLI::App* checkCmd = cli.add_subcommand("check", "load every content file and report problems");

    // Done before parsing, so a mistyped command gets this message instead of the parser's. An
    // empty word, as with --help alone, goes on to the parser.
    if (std::string word = firstWord(cli, argc, argv);
        !word.empty() && !play->check_name(word) && !run->check_name(word) && !checkCmd->check_name(word)) {
        err << "garagem: unknown command " << ScriptSyntax::quote(word) << " (commands: play, run, check; --help lists them)\n";
        return 2;
    }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help to out and returns 0 for --help; the parser's various error codes
        // are folded into 2.
        int code = cli.exit(e, out, err);
        return code == 0 ? 0 : 2;
    }

    // check needs neither sound nor a session, so it returns before they are set up.
    if (*checkCmd) {
        try {
            return check(content, out, err);
        } catch (const std::exception& e) {
            err << "garagem check: " << e.what() << "\n";
            return 1;
        }
    }

    // Declared before the choice is made, so the output is released on the returns below, a
    // refused choice included, and before the session, so that the sound outlives it.
    AudioOff audioOff;
    if (!chooseAudio(audio, err)) return 2;

    // Scenes and templates compiled by one run are built from directly by the next.
    eng::PlanCache::setDirectory(defaultPlanCache());
    // Clears the process-wide directory at the end, so the setting does not outlast this run.
    struct PlanCacheOff {
        ~PlanCacheOff() { eng::PlanCache::setDirectory({}); }
    } planCacheOff;

    SessionOptions options;
    options.contentDir = content;
    options.firstScene = scene;
    // Tests whether the option was given, not its value: --seed 0 is a real seed, and without
    // --seed the options keep their default.
    if (*seedOption) options.seed = seed;
    options.prefsFile = prefs.empty() ? defaultPrefsFile() : std::filesystem::path(prefs);
    if (options.prefsFile.empty()) {
        eng::log::warn("No place for the preferences (set HOME or XDG_DATA_HOME, or give --prefs); nothing is saved");
    } else if (options.prefsFile.has_parent_path()) {
        // With an error_code the call does not throw on a file system error, so an unusable folder
        // does not end the program here.
        std::error_code ec;
        std::filesystem::create_directories(options.prefsFile.parent_path(), ec);  // the store reports failures
    }

    WindowSize size;
    // The result can be ignored: the option's check has already accepted a given text, and the
    // default parses.
    parseSize(sizeText, size);
    options.screenSize = std::pair{size.width, size.height};

    // Only a player's session hands outside addresses to the system; scripted runs record them.
    eng::UrlLauncher::setLaunching(play->parsed());
    struct LaunchingOff {
        ~LaunchingOff() { eng::UrlLauncher::setLaunching(false); }
    } launchingOff;

    try {
        Session session(options);
        ScriptRunner runner(session);  // first, so that `expect log` sees what the start writes
        session.start();
        // The window, when asked for or (for play) when a display is there: nullptr in the terminal.
        std::unique_ptr<WindowRun> window;
        // play with auto tries the window and falls back to the terminal, while an explicit
        // --front window that cannot open ends with 1. run opens a window only when told to, so
        // auto leaves it in the terminal.
        if (front == "window" || (*play && front == "auto")) {
            std::string why;
            window = openWindowFrontEnd(session, runner, size, why);
            if (!window && front == "window") {
                err << "garagem: cannot open the window: " << why << "\n";
                return 1;
            }
            if (!window) err << "garagem: cannot open a window (" << why << "); playing in the terminal\n";
        }
        if (*run) return window ? window->runScript(script, out, err) : runner.runFile(script, out, err);
        if (*play && window) {
            // A descriptor is passed only when the commands really come from standard input;
            // another stream gets -1.
            CommandFeed commands(in, &in == &std::cin ? STDIN_FILENO : -1);
            return window->play(commands, out);
        }
        if (*play) {
            out << "garagem: type commands, help lists them; end of input quits\n";
            return PlayFrontEnd(session, runner).run(in, out, interactive);
        }
    } catch (const SessionError& e) {
        err << "garagem: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        // By the time a handler runs, the window, the runner and the session have been destroyed
        // in that order, since they live inside the try block.
        err << "garagem: the game stopped with an error: " << e.what() << "\n";
        return 1;
    }
    return 2;
}

}  // namespace app
