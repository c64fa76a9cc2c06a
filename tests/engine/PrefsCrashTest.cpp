// A writer process is killed (SIGKILL) at random moments while it writes preferences; every write it
// reported as returned must be in the file afterwards, and the file must pass its integrity check.
#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;
using eng::Prefs;
using Clock = std::chrono::steady_clock;

// Iteration n of round r writes a value that is a function of (r, n), so the parent can check it. Three
// of four writes go to keys of their own, one of each type; the fourth overwrites one shared key.
struct Expected {
    enum Kind { Int, Float, String } kind;
    int i = 0;
    float f = 0;
    std::string s;
};

std::string keyFor(int round, std::uint64_t n) { return "r" + std::to_string(round) + "-" + std::to_string(n); }
int latestFor(int round, std::uint64_t n) { return round * 1000000 + static_cast<int>(n); }

Expected expectedFor(int round, std::uint64_t n) {
    switch (n % 4) {
        case 0: return {Expected::Int, round * 100000 + static_cast<int>(n), 0, {}};
        case 1: return {Expected::Float, 0, static_cast<float>(n) + 0.5f, {}};
        default: return {Expected::String, 0, 0, "value " + std::to_string(round) + "/" + std::to_string(n)};
    }
}

[[noreturn]] void writeUntilKilled(const fs::path& file, int round, int reportFd) {
    auto store = Prefs::openFile(file);
    for (std::uint64_t n = 0;; ++n) {
        if (n % 4 == 3) {
            store->SetInt("latest", latestFor(round, n));
        } else {
            const Expected e = expectedFor(round, n);
            const std::string key = keyFor(round, n);
            if (e.kind == Expected::Int) store->SetInt(key, e.i);
            if (e.kind == Expected::Float) store->SetFloat(key, e.f);
            if (e.kind == Expected::String) store->SetString(key, e.s);
        }
        // The write returned: only now is it reported.
        if (::write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(3);
    }
}

// Reads reports until the deadline (nullopt: until the writer's end closes). Returns the byte count.
size_t readReports(int fd, std::optional<Clock::time_point> until) {
    size_t bytes = 0;
    char buffer[4096];
    for (;;) {
        int timeout = -1;
        if (until) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*until - Clock::now()).count();
            if (left <= 0) return bytes;
            timeout = static_cast<int>(left);
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return bytes;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return bytes;
        bytes += static_cast<size_t>(got);
    }
}

TEST(PrefsCrash, KilledWriterLosesNoWriteThatReturned) {
    const fs::path dir = fs::temp_directory_path() / ("garagem-prefs-crash-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.db";

    constexpr unsigned kSeed = 20240611;
    constexpr int kRounds = 30;
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> delayMs(1, 100);
    SCOPED_TRACE("seed " + std::to_string(kSeed));

    std::map<std::string, Expected> expected;
    int latestReported = -1;
    std::uint64_t totalReported = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const auto deadline = Clock::now() + std::chrono::milliseconds(delayMs(rng));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(file, round, fds[1]);
        }
        close(fds[1]);
        size_t bytes = readReports(fds[0], deadline);
        kill(child, SIGKILL);
        bytes += readReports(fds[0], std::nullopt);
        close(fds[0]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped on its own, status "
                                                                         << status;

        // Reports are the counters 0, 1, 2, ... of the writes that returned.
        const std::uint64_t returned = bytes / sizeof(std::uint64_t);
        totalReported += returned;
        for (std::uint64_t n = 0; n < returned; ++n) {
            if (n % 4 == 3)
                latestReported = latestFor(round, n);
            else
                expected[keyFor(round, n)] = expectedFor(round, n);
        }

        eng::log::Capture capture;
        auto store = Prefs::openFile(file);
        ASSERT_EQ(store->path(), file);
        EXPECT_TRUE(capture.lines().empty()) << capture.lines().front().text;
        EXPECT_TRUE(store->integrityOk());
        size_t missing = 0;
        for (const auto& [key, e] : expected) {
            const bool same = e.kind == Expected::Int     ? store->GetInt(key, -1) == e.i
                              : e.kind == Expected::Float ? store->GetFloat(key, -1.0f) == e.f
                                                          : store->GetString(key) == e.s;
            missing += !same;
        }
        EXPECT_EQ(missing, 0u) << "of " << expected.size() << " returned writes";
        // The in-flight write may have committed too, so the shared key is at least the last reported value.
        EXPECT_GE(store->GetInt("latest", -1), latestReported);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(totalReported, 0u);
    fs::remove_all(dir);
}

}  // namespace
