/*
 * Hands each message to the live captures first and then, if echo is on, to spdlog at the matching
 * level. A single State holds both switches and the capture list, which captures join on
 * construction and leave on destruction.
 */
#include "engine/core/Log.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace eng::log {
namespace {
struct State {
    bool enabled = true;
    bool echo = true;
    std::vector<Capture*> captures;
};
// Built on first use, so code that logs during static initialisation finds it ready.
State& state() {
    static State s;
    return s;
}
}  // namespace

void write(Level level, std::string_view text) {
    State& s = state();
    if (!s.enabled) return;
    for (Capture* c : s.captures) c->lines_.push_back({level, std::string(text)});
    if (!s.echo) return;
    switch (level) {
        case Level::Debug: spdlog::debug("{}", text); break;
        case Level::Info: spdlog::info("{}", text); break;
        case Level::Warning: spdlog::warn("{}", text); break;
        case Level::Error: spdlog::error("{}", text); break;
    }
}

void setEnabled(bool on) { state().enabled = on; }
bool enabled() { return state().enabled; }
void setEcho(bool on) { state().echo = on; }

Capture::Capture() { state().captures.push_back(this); }
// Removes by address, so captures may end in any order.
Capture::~Capture() {
    auto& v = state().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Capture::contains(std::string_view text) const { return count(text) > 0; }

size_t Capture::count(std::string_view text) const {
    return std::count_if(lines_.begin(), lines_.end(),
                         [&](const Line& l) { return l.text.find(text) != std::string::npos; });
}

}  // namespace eng::log
