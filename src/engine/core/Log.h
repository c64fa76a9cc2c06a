#pragma once
// The engine's log: one line per message, with a level. It can be switched off for the rest of a
// run, its debug lines alone too (the game does so from its menu, keeping warnings and errors), and
// tests capture what was written.
#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::log {

enum class Level { Debug, Info, Warning, Error };

struct Line {
    Level level;
    std::string text;
};

// Writes one line unless the log is switched off. Captures see every line that was written.
void write(Level level, std::string_view text);

// Debug lines: a trace of what the game does, for whoever reads the log.
template <class... A> void debug(fmt::format_string<A...> f, A&&... a) { write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void info(fmt::format_string<A...> f, A&&... a) { write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void warn(fmt::format_string<A...> f, A&&... a) { write(Level::Warning, fmt::format(f, std::forward<A>(a)...)); }
template <class... A> void error(fmt::format_string<A...> f, A&&... a) { write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

// The on/off switch. Off drops every line, captures included.
void setEnabled(bool on);
bool enabled();
// Debug lines alone: off drops them the same way, while the other levels go on.
void setDebugEnabled(bool on);
bool debugEnabled();

// Echo to the terminal (stderr); on by default. Tests and the session runner turn it off and read
// lines through a capture instead.
void setEcho(bool on);

// Records every line written while it lives. Captures nest; each sees all lines.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    friend void write(Level, std::string_view);
    std::vector<Line> lines_;
};

}  // namespace eng::log
