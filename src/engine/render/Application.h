#pragma once
// Application-wide requests the game makes: the frame rate it wants, quitting, opening an outside
// address. The program's front end reads them; only an address is acted on here, by UrlLauncher. State belongs to the
// running engine (see DisplayState.h).
#include "engine/core/Reflection.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct ApplicationState {
    int targetFrameRate = -1;  // -1: the platform's default
    bool quitRequested = false;
    std::vector<std::string> openedURLs;  // in request order
    static void reflect(RecordBuilder<ApplicationState>& r) {
        r.field("targetFrameRate", &ApplicationState::targetFrameRate)
            .field("quitRequested", &ApplicationState::quitRequested)
            .field("openedURLs", &ApplicationState::openedURLs);
    }
};

struct Application {
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // Asks the program to end after the current frame.
    static void Quit();
    static bool isQuitRequested();
    // Opens an outside web address (http or https; anything else is logged and refused): the request
    // is logged and kept in order, and handed to the system when launching is on (UrlLauncher.h).
    static void OpenURL(std::string_view url);
    static const std::vector<std::string>& openedURLs();
    // The game's version ("1.2.3"), from the build.
    static std::string_view version();
};

}  // namespace eng
