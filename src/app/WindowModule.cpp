#include "app/WindowModule.h"

#include <dlfcn.h>

#include <system_error>

namespace app {
namespace {

OpenWindowFn registered = nullptr;

// The module's file: beside the running program.
std::filesystem::path moduleFile() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "garagem_window.so";
    return self.parent_path() / "garagem_window.so";
}

}  // namespace

void registerWindowFrontEnd(OpenWindowFn open) { registered = open; }

std::unique_ptr<WindowRun> openWindowFrontEnd(Session& session, ScriptRunner& runner, WindowSize size, std::string& why) {
    if (!registered) {
        // Loading the module runs its registration. It stays loaded to the end of the run.
        const std::filesystem::path file = moduleFile();
        if (!dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
            const char* e = dlerror();
            why = "the window module cannot be loaded: " + std::string(e ? e : file.string());
            return nullptr;
        }
        if (!registered) {
            why = file.string() + " has no window front end";
            return nullptr;
        }
    }
    return registered(session, runner, size, why);
}

}  // namespace app
