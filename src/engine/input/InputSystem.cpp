#include "engine/input/InputSystem.h"

#include <memory>

namespace eng {
namespace {
const bool registered = [] {
    Engine::registerSystem(-100, [](Engine& e) -> std::unique_ptr<EngineSystem> { return std::make_unique<InputSystem>(e); });
    return true;
}();
}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) { armFrameStart(); }

void InputSystem::armFrameStart() {
    // A frame-start call runs once; each one queues the next. It finds the system through the engine
    // so that a call left queued in an engine being torn down touches nothing.
    Engine* e = &engine_;
    engine_.requestAtFrameStart([e] {
        if (auto* s = e->system<InputSystem>()) {
            // Time has not advanced yet: unscaledDeltaTime is still the previous frame's.
            s->state_.latch(e->time().unscaledDeltaTime);
            s->armFrameStart();
        }
    });
}

}  // namespace eng
