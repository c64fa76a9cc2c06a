#pragma once
// One running game: the player's preferences store, the engine with its loaded scenes, and the frame
// clock. The program's front ends (`run`, `play`) and the tests drive it. Frames advance by a fixed
// duration (1/60 s unless changed), never by the wall clock, so a session is deterministic.
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace app {

struct SessionOptions {
    std::filesystem::path prefsFile;     // empty: a store in memory, kept across restarts
    std::filesystem::path contentDir;    // empty: the shipped content
    std::string firstScene = "Menu";
    std::optional<uint64_t> seed;        // the engine's random source, set at each start
    // The screen the engine reports at each start until a front end says otherwise (the --size value).
    std::optional<std::pair<int, int>> screenSize;
};

// The game could not start (the first scene is missing or broken).
struct SessionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Session {
public:
    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Opens the store, creates the engine, loads the first scene at once and runs one frame.
    // Throws SessionError when the first scene cannot be loaded.
    void start();
    // Ends the game (destroys the engine, then closes the store), reopens the store on the same file
    // and starts again at the first scene.
    void restart();
    // Ends the game. Safe to call twice.
    void stop();

    bool running() const { return engine_ != nullptr; }

    // Runs frames of the current frame duration.
    void step(int frames = 1);
    void setFps(double fps);
    double fps() const { return fps_; }
    float frameDuration() const { return static_cast<float>(1.0 / fps_); }

    // Called after every frame `step` runs (the window draws each one); none by default.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    eng::Engine& engine();
    eng::Prefs& store();
    const SessionOptions& options() const { return options_; }

private:
    void openStore();
    void closeStore();

    SessionOptions options_;
    double fps_ = 60.0;
    std::unique_ptr<eng::Prefs> store_;
    std::unique_ptr<eng::Engine> engine_;
    std::function<void()> frameObserver_;
};

}  // namespace app
