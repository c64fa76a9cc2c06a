#pragma once
// Hands a web address to the system, which opens it in the browser or in whichever app it chooses.
// Only http and https addresses are handed over. The address goes to `xdg-open` as one argument of
// an argument vector (no shell reads it); the game does not wait for it, and a finished opener is
// reaped off the game thread.
//
// Launching is off unless the program switches it on (`garagem play`): under tests and scripted runs
// addresses are only recorded (see Application::OpenURL).
#include <string>
#include <string_view>

namespace eng {

struct UrlLauncher {
    // "http://" or "https://" (any case), then a host, and no spaces or control characters anywhere.
    static bool isWebAddress(std::string_view url);
    // The address as a log line may show it: control characters read as '?'.
    static std::string printable(std::string_view url);

    static void setLaunching(bool on);
    static bool launching();

    // Starts the system's opener for `url` (a web address) and returns at once. False, with a log
    // line, when it could not be started.
    static bool launch(std::string_view url);
};

}  // namespace eng
