#include "app/Program.h"

#include "app/PlayFrontEnd.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/scene/ContentCheck.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>
#include <system_error>

namespace app {
namespace {

std::filesystem::path fromEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
}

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

// --audio: the sound device (when there is one), none, or the rendered mix written to a WAV file.
bool chooseAudio(const std::string& choice, std::ostream& err) {
    std::string why;
    if (choice == "off") {
        eng::AudioOutput::useNone();
        return true;
    }
    if (choice == "auto") {
        if (!eng::AudioOutput::useDevice(why)) {
            eng::log::info("No sound device ({}); the game plays without sound", why);
            eng::AudioOutput::useNone();
        }
        return true;
    }
    std::string ext = std::filesystem::path(choice).extension().string();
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

int runProgram(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err,
               bool interactive) {
    CLI::App cli{"garagem: build, tune and drive your car"};
    cli.fallthrough();  // the shared options may come after the command
    cli.require_subcommand(1);

    std::string prefs, content = GARAGEM_CONTENT_DIR, scene = "Menu", script, audio = "auto";
    uint64_t seed = 0;
    cli.add_option("--prefs", prefs, "preferences database (default: $XDG_DATA_HOME/garagem/prefs.db)");
    cli.add_option("--content", content, "content folder")->check(CLI::ExistingDirectory)->capture_default_str();
    cli.add_option("--scene", scene, "first scene")->capture_default_str();
    CLI::Option* seedOption = cli.add_option("--seed", seed, "seed of the random source");
    cli.add_option("--audio", audio, "sound: auto (the sound device), off, or FILE.wav (the mix written to a file)")
        ->capture_default_str();

    CLI::App* play = cli.add_subcommand("play", "play in the terminal, typing commands (help lists them)");
    CLI::App* run = cli.add_subcommand("run", "play a scripted session and print what happened");
    run->add_option("SCRIPT", script, "script file")->required()->check(CLI::ExistingFile);
    CLI::App* checkCmd = cli.add_subcommand("check", "load every content file and report problems");

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = cli.exit(e, out, err);
        return code == 0 ? 0 : 2;
    }

    if (*checkCmd) {
        try {
            return check(content, out, err);
        } catch (const std::exception& e) {
            err << "garagem check: " << e.what() << "\n";
            return 1;
        }
    }

    AudioOff audioOff;
    if (!chooseAudio(audio, err)) return 2;

    SessionOptions options;
    options.contentDir = content;
    options.firstScene = scene;
    if (*seedOption) options.seed = seed;
    options.prefsFile = prefs.empty() ? defaultPrefsFile() : std::filesystem::path(prefs);
    if (options.prefsFile.empty()) {
        eng::log::warn("No place for the preferences (set HOME or XDG_DATA_HOME, or give --prefs); nothing is saved");
    } else if (options.prefsFile.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(options.prefsFile.parent_path(), ec);  // the store reports failures
    }

    try {
        Session session(options);
        session.start();
        ScriptRunner runner(session);
        if (*run) return runner.runFile(script, out, err);
        if (*play) {
            out << "garagem: type commands, help lists them; end of input quits\n";
            return PlayFrontEnd(session, runner).run(in, out, interactive);
        }
    } catch (const SessionError& e) {
        err << "garagem: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "garagem: the game stopped with an error: " << e.what() << "\n";
        return 1;
    }
    return 2;
}

}  // namespace app
