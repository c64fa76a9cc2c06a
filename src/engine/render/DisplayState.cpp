/*
 * Gives each engine its own display state and finds the current one.
 */
#include "engine/render/DisplayState.h"

#include <memory>

namespace eng {
namespace {
const bool registered = [] {
    Engine::registerSystem(0, [](Engine&) -> std::unique_ptr<EngineSystem> { return std::make_unique<DisplayState>(); });
    return true;
}();
}  // namespace

DisplayState& DisplayState::current() {
    if (Engine::hasCurrent())
        if (auto* s = Engine::current().system<DisplayState>()) return *s;
    // Created on first use; nothing here copies its settings into an engine later.
    static DisplayState fallback;
    return fallback;
}

}  // namespace eng
