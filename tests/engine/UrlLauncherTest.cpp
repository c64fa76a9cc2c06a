// Outside addresses: which the system is handed, how they are recorded, and that the opener gets the
// address as one argument, never read by a shell.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Application.h"
#include "engine/render/UrlLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

using eng::UrlLauncher;

TEST(UrlLauncher, OnlyHttpAndHttpsAddressesWithAHostAndNoSpacesAreWebAddresses) {
    const struct {
        const char* url;
        bool web;
    } kCases[] = {
        {"https://video.example.com/@garagem", true},
        {"http://loja.example.com/app?id=1#top", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"https://example.com", true},
        {"", false},
        {"example.com", false},
        {"https://", false},
        {"https:///path", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com/file", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--version", false},
        {"https://example.com/\x7f", false},
        {" https://example.com", false},
    };
    for (const auto& c : kCases) EXPECT_EQ(UrlLauncher::isWebAddress(c.url), c.web) << c.url;
}

TEST(UrlLauncher, ARefusedAddressIsLoggedReadablyAndNotRecorded) {
    eng::log::setEcho(false);
    // Must exist before the first OpenURL, since a capture sees only lines written while it lives.
    eng::log::Capture logged;
    eng::Engine engine;
    // The newline would split the log entry in two; the expected text has a question mark in its
    // place, so one request stays one line.
    eng::Application::OpenURL("file:///etc/passwd\nfake line");
    EXPECT_TRUE(eng::Application::openedURLs().empty());
    EXPECT_TRUE(logged.contains("Open URL refused (only http and https addresses are opened): file:///etc/passwd?fake line"));
    eng::Application::OpenURL("https://example.com/garagem");
    eng::Application::OpenURL("https://example.com/garagem");
    EXPECT_EQ(eng::Application::openedURLs().size(), 2u);  // once per request
    EXPECT_EQ(logged.count("Open URL: https://example.com/garagem"), 2u);
}

// A stand-in `xdg-open` first on the PATH writes the arguments it was given, one a line.
TEST(UrlLauncher, TheOpenerGetsTheAddressAsOneArgumentAndTheGameDoesNotWait) {
    eng::log::setEcho(false);
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("garagem-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto out = dir / "args.txt";
    {
        std::ofstream script(dir / "xdg-open");
        // The script writes args.tmp and then renames it to args.txt in the same directory, so
        // once args.txt exists it is complete. The polling loop below relies on that.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << (dir / "args.tmp").string() << "'\nmv '"
               << (dir / "args.tmp").string() << "' '" << out.string() << "'\n";
    }
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string saved = oldPath ? oldPath : "";
    // Put in front of the old PATH, so the script is found before an installed xdg-open while sh
    // can still find mv.
    setenv("PATH", (dir.string() + ":" + saved).c_str(), 1);

    // Full of characters a shell would act on; ${IFS} takes the place of a blank, which
    // isWebAddress would refuse.
    const std::string url = "https://example.com/a;touch${IFS}pwned'$(id)`id`&b=1|c";
    EXPECT_TRUE(UrlLauncher::launch(url));
    EXPECT_FALSE(UrlLauncher::launch("javascript:alert(1)"));
    setenv("PATH", saved.c_str(), 1);

    // launch does not wait for the opener, so the test polls: at most 500 waits of 10 ms, about 5
    // s, ending as soon as the file appears.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // The script prints one line per argument, so a split address or an extra argument would
    // change this text.
    EXPECT_EQ(got.str(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    std::filesystem::remove_all(dir);
}

TEST(UrlLauncher, AMissingOpenerIsReportedAndNothingStops) {
    eng::log::setEcho(false);
    eng::log::Capture logged;
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", "/nonexistent-garagem-path", 1);
    const bool started = UrlLauncher::launch("https://example.com/");
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_TRUE(logged.contains("Could not start xdg-open for https://example.com/"));
}
