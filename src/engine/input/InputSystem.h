#pragma once
// The engine-wide input service: one per engine, holding that engine's InputState. It latches the
// state at the start of every frame (before time advances and before any component runs), so the
// Down/Up readers of `Input` see an edge during exactly one frame.
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"

namespace eng {

class InputSystem : public EngineSystem {
public:
    explicit InputSystem(Engine& engine);

    InputState& state() { return state_; }

private:
    void armFrameStart();
    Engine& engine_;
    InputState state_;
};

}  // namespace eng
