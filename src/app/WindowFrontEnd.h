#pragma once
// `garagem play` and `garagem run` in a window: each frame the render state becomes a draw list
// that the scene renderer draws, the canvases' widgets go on top, and the window's mouse, fingers and
// keys feed the engine's input.
//
// play: frames follow the clock at the game's target frame rate (60 when it sets none), each one
// stepping the engine by the time that really passed (the engine takes its fixed physics steps
// inside); commands typed in the terminal still run between frames. F12 writes a screenshot into
// the current folder. The window closing, `quit`, or the game asking to quit ends it.
// run: the script's frames keep their fixed duration and each one is drawn; `screenshot FILE.png`
// writes the picture. Closing the window stops the script with an error.
#include "app/CanvasRenderer.h"
#include "app/CommandFeed.h"
#include "app/DrawTarget.h"
#include "app/GameWindow.h"
#include "app/SceneRenderer.h"
#include "app/ScriptRunner.h"
#include "app/Session.h"
#include "app/TextCache.h"
#include "app/WindowInput.h"
#include "engine/render/DrawListBuilder.h"

#include <filesystem>
#include <iosfwd>
#include <memory>

namespace app {

class WindowFrontEnd {
public:
    // Opens the window; throws WindowError when it cannot.
    WindowFrontEnd(Session& session, ScriptRunner& runner, WindowSize size);
    ~WindowFrontEnd();

    int play(CommandFeed& commands, std::ostream& out);
    // One frame of play: the window's events, a step of `dt` seconds, the picture. False when the
    // window was closed or the game asked to quit (nothing was stepped or drawn then).
    bool frame(float dt, std::ostream& out);
    int runScript(const std::filesystem::path& script, std::ostream& out, std::ostream& err);

    // Draws the game as it is now into the back buffer; `present` shows it.
    void draw();
    void present() { window_->present(); }
    // Draws and writes the picture to `file`; false with `error` set when it cannot be written.
    bool screenshot(const std::filesystem::path& file, std::string& error);

    GameWindow& window() { return *window_; }
    const eng::DrawList& drawList() const { return list_; }
    // Builds the draw list only (what `draw` starts with).
    void buildDrawList();

private:
    void followWindowSize();
    // The script command's work: the picture written, or a ScriptError saying why not.
    std::string screenshotCommand(const std::filesystem::path& file);

    Session& session_;
    ScriptRunner& runner_;
    std::unique_ptr<GameWindow> window_;
    WindowInput input_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvas_;
    std::unique_ptr<DrawTarget> target_;
    eng::DrawListBuilder builder_;
    eng::DrawList list_;
};

}  // namespace app
