/*
 * Reads and writes the current engine's application state. Quitting and the frame rate are only
 * recorded for others to act on, while an address is checked, recorded and possibly launched.
 */
#include "engine/render/Application.h"

#include "engine/core/Log.h"
#include "engine/render/DisplayState.h"
#include "engine/render/UrlLauncher.h"

namespace eng {
namespace {
// Looked up anew on each call, so a change of current engine takes effect at once.
ApplicationState& st() { return DisplayState::current().application; }
}  // namespace

int Application::targetFrameRate() { return st().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { st().targetFrameRate = fps; }
void Application::Quit() { st().quitRequested = true; }
bool Application::isQuitRequested() { return st().quitRequested; }

void Application::OpenURL(std::string_view url) {
    // A refused address never reaches openedURLs.
    if (!UrlLauncher::isWebAddress(url)) {
        log::warn("Open URL refused (only http and https addresses are opened): {}", UrlLauncher::printable(url));
        return;
    }
    log::info("Open URL: {}", url);
    st().openedURLs.emplace_back(url);
    if (UrlLauncher::launching()) UrlLauncher::launch(url);
}

const std::vector<std::string>& Application::openedURLs() { return st().openedURLs; }

std::string_view Application::version() { return GARAGEM_VERSION; }

}  // namespace eng
