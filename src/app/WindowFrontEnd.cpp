/*
 * Runs the game in a window, driven either by a script or by a clocked play loop. Both share one
 * drawing path: the game state becomes a draw list, the scene and then the canvases are rendered
 * at the game's resolution, and the result is stretched over the window and presented. A script
 * run draws from a frame observer set on the session, while play steps the engine itself after
 * running waiting commands. The callbacks given to the session and the runner capture this object,
 * so they must be cleared before it dies.
 */
#include "app/WindowFrontEnd.h"

#include "engine/core/LocalTime.h"

#include "app/GameShading.h"
#include "app/PlayFrontEnd.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <ostream>
#include <thread>

namespace app {
namespace {

// Carries a window close out of the frame observer as an exception, which unwinds through the step
// that called it.
struct WindowClosed : std::runtime_error {
    WindowClosed() : std::runtime_error("the window was closed") {}
};

std::filesystem::path screenshotName() { return "garagem-" + eng::localTimestamp() + ".png"; }

}  // namespace

WindowFrontEnd::WindowFrontEnd(Session& session, ScriptRunner& runner, WindowSize size)
    : session_(session), runner_(runner), builder_(GameShading::options()) {
    // The window comes first because the renderers' OpenGL objects need its context, and texts_
    // precedes canvas_, which is given a reference to it.
    window_ = std::make_unique<GameWindow>(size, "garagem");
    texts_ = std::make_unique<TextCache>(GARAGEM_FONT_FILE);
    scene_ = std::make_unique<SceneRenderer>();
    canvas_ = std::make_unique<CanvasRenderer>(*texts_);
    target_ = std::make_unique<DrawTarget>();
    followWindowSize();
}

WindowFrontEnd::~WindowFrontEnd() {
    // Session and runner are only referenced here and may live on, so callbacks holding `this` are
    // removed first.
    session_.setFrameObserver(nullptr);
    runner_.setScreenshot(nullptr);
    // The renderers' OpenGL objects go while the context is still there.
    target_.reset();
    canvas_.reset();
    scene_.reset();
    texts_.reset();
    window_.reset();
}

void WindowFrontEnd::followWindowSize() {
    // The display is the window: a new engine (a restart) or a resized window learns its size.
    if (!session_.running()) return;
    const int w = window_->width(), h = window_->height();
    // A window without area is ignored, and an unchanged size is not set again.
    if (w > 0 && h > 0 && (eng::Screen::displayWidth() != w || eng::Screen::displayHeight() != h)) eng::Screen::setDisplaySize(w, h);
}

void WindowFrontEnd::buildDrawList() {
    followWindowSize();
    builder_.build(list_, window_->width(), window_->height());
}

void WindowFrontEnd::draw() {
    const int w = window_->width(), h = window_->height();
    if (!session_.running()) {
        // With no engine running there is no state to build from; an emptied list keeps the last
        // game's objects out of the picture.
        list_.clear();
        scene_->draw(list_, w, h);
        return;
    }
    // Must precede the reads of Screen below, as it can set a new display size.
    buildDrawList();
    // The game's resolution is the drawing size; the picture is stretched over the window.
    const int dw = std::clamp(eng::Screen::width(), 1, 16384), dh = std::clamp(eng::Screen::height(), 1, 16384);
    target_->begin(dw, dh, w, h);
    scene_->draw(list_, dw, dh);
    canvas_->draw(dw, dh, eng::EventSystem::Raycast(eng::Input::mousePosition()));
    target_->finish();
}

bool WindowFrontEnd::screenshot(const std::filesystem::path& file, std::string& error) {
    // Drawn afresh because the back buffer's content is undefined once a frame has been presented.
    draw();
    return window_->readPixels().writePng(file, error);
}

std::string WindowFrontEnd::screenshotCommand(const std::filesystem::path& file) {
    std::string error;
    if (!screenshot(file, error)) throw ScriptError(error);
    // The size reported is the window's, which can differ from the game's resolution.
    return "wrote " + file.string() + " (" + std::to_string(window_->width()) + "x" + std::to_string(window_->height()) + ")";
}

int WindowFrontEnd::runScript(const std::filesystem::path& script, std::ostream& out, std::ostream& err) {
    session_.setFrameObserver([this] {
        // drain, not pump: the user's mouse and keys must not disturb the input of a running
        // script.
        if (input_.drain().quit) throw WindowClosed();
        draw();
        present();
    });
    runner_.setScreenshot([this](const std::filesystem::path& file) { return screenshotCommand(file); });
    // Shows the starting state before the first script line runs.
    draw();
    present();
    const int code = runner_.runFile(script, out, err);
    // If runFile throws, these two resets are skipped and the destructor makes them.
    session_.setFrameObserver(nullptr);
    runner_.setScreenshot(nullptr);
    return code;
}

bool WindowFrontEnd::frame(float dt, std::ostream& out) {
    // Input goes in before the step so that the step sees it; a screenshot asked for here shows
    // the state before the step.
    WindowInput::Events ev = input_.pump(*window_);
    if (ev.quit) return false;
    if (ev.screenshot) {
        std::string error;
        const std::filesystem::path file = std::filesystem::absolute(screenshotName());
        if (screenshot(file, error)) out << "screenshot: " << file.string() << "\n" << std::flush;
        else eng::log::warn("No screenshot: {}", error);
    }
    session_.engine().step(dt);
    // A quit requested during the step ends play without drawing that frame.
    if (eng::Application::isQuitRequested()) return false;
    draw();
    present();
    return true;
}

int WindowFrontEnd::play(CommandFeed& commands, std::ostream& out) {
    runner_.setScreenshot([this](const std::filesystem::path& file) { return screenshotCommand(file); });
    PlayFrontEnd text(session_, runner_);
    out << "garagem: playing in the window; commands typed here run too (help lists them)\n";
    text.begin(out);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (true) {
        const auto frameStart = Clock::now();
        // Waiting commands all run before the next step; one that yields an exit code ends play at
        // once, without the closing "bye".
        while (std::optional<std::string> line = commands.next())
            if (std::optional<int> code = text.command(*line, out)) return *code;
        out << std::flush;
        if (!session_.running()) return 1;
        // The engine advances by the time that passed, at most a tenth of a second at once.
        const float dt = std::min(std::chrono::duration<float>(frameStart - last).count(), 0.1f);
        last = frameStart;
        if (!frame(dt, out)) break;
        const int target = eng::Application::targetFrameRate() > 0 ? eng::Application::targetFrameRate() : 60;
        // Sleeping until a point counted from the frame's start includes the work done: at 60
        // frames a second, 5 ms of work leaves about 11.7 ms of sleep, and an overrun leaves none.
        std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target)));
    }
    out << "bye\n";
    return 0;
}

}  // namespace app
