#pragma once
// The window front end is a module of its own (garagem_window.so, beside the program), loaded only
// when a window is opened: the window, font, OpenGL and picture libraries, and the display and sound
// server libraries behind them, then cost a run in the terminal nothing. Programs that have the
// window code built in (the tests) register it at start and load nothing.
#include "app/GameWindow.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

namespace app {

class CommandFeed;
class ScriptRunner;
class Session;

// What the program asks of an open window (WindowFrontEnd.h says how each runs).
class WindowRun {
public:
    virtual ~WindowRun() = default;
    virtual int runScript(const std::filesystem::path& script, std::ostream& out, std::ostream& err) = 0;
    virtual int play(CommandFeed& commands, std::ostream& out) = 0;
};

// Opens the window; nullptr with the reason in `why` when it cannot.
using OpenWindowFn = std::unique_ptr<WindowRun> (*)(Session& session, ScriptRunner& runner, WindowSize size,
                                                    std::string& why);

// Called by the window code when it is loaded.
void registerWindowFrontEnd(OpenWindowFn open);

// Opens the window, loading the module first when the window code is not part of the program.
// nullptr, with the reason, when the module or the window cannot be had.
std::unique_ptr<WindowRun> openWindowFrontEnd(Session& session, ScriptRunner& runner, WindowSize size, std::string& why);

}  // namespace app
