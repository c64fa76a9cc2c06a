/*
 * Checks a web address and starts xdg-open on it as a separate process, with a detached thread to
 * collect its exit. `launch` does not look at the launching switch, so a caller has to ask
 * `launching` first.
 */
#include "engine/render/UrlLauncher.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {
namespace {

std::atomic<bool> launchingOn{false};

// Only `s` is lowered, so `prefix` must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char p, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == p;
           });
}

bool unsafeByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f;
}

}  // namespace

bool UrlLauncher::isWebAddress(std::string_view url) {
    size_t rest = 0;
    if (startsWithNoCase(url, "https://")) rest = 8;
    else if (startsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (std::any_of(url.begin(), url.end(), unsafeByte)) return false;
    const std::string_view host = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    return !host.empty();
}

std::string UrlLauncher::printable(std::string_view url) {
    std::string s(url.substr(0, 500));
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    if (url.size() > s.size()) s += "...";
    return s;
}

void UrlLauncher::setLaunching(bool on) { launchingOn = on; }
bool UrlLauncher::launching() { return launchingOn; }

bool UrlLauncher::launch(std::string_view url) {
    if (!isWebAddress(url)) return false;
    // The argument vector needs text that is writable and ends in a null byte, which a string_view
    // does not promise.
    std::string address(url);
    char program[] = "xdg-open";
    char* argv[] = {program, address.data(), nullptr};
    // The opener's own output would break into the terminal front end's lines.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd <= 2; ++fd) posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    // The error comes back as the result, not in errno. Zero says only that the process was
    // started; whether a browser opened is not known here.
    const int rc = posix_spawnp(&pid, program, &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) {
        log::warn("Could not start xdg-open for {}: {}", printable(url), std::strerror(rc));
        return false;
    }
    // Without a wait the finished child would stay as a zombie. The pid is captured by value
    // because the thread outlives this call.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace eng
