// The window code's entry: registers the window front end with the program when it is loaded (at
// the start of a program that has it built in, or when the program loads the window module).
#include "app/WindowFrontEnd.h"
#include "app/WindowModule.h"

namespace app {
namespace {

class WindowRunner final : public WindowRun {
public:
    WindowRunner(Session& session, ScriptRunner& runner, WindowSize size) : front_(session, runner, size) {}
    int runScript(const std::filesystem::path& script, std::ostream& out, std::ostream& err) override {
        return front_.runScript(script, out, err);
    }
    int play(CommandFeed& commands, std::ostream& out) override { return front_.play(commands, out); }

private:
    WindowFrontEnd front_;
};

std::unique_ptr<WindowRun> open(Session& session, ScriptRunner& runner, WindowSize size, std::string& why) {
    try {
        return std::make_unique<WindowRunner>(session, runner, size);
    } catch (const WindowError& e) {
        why = e.what();
        return nullptr;
    }
}

const bool registered = [] {
    registerWindowFrontEnd(open);
    return true;
}();

}  // namespace
}  // namespace app
