#pragma once
// One finger on the screen as game code reads it (`Input::GetTouch`), and the raw form a front end
// feeds (`Input::setTouches`): only the fingers now down and where they are. Phases and deltas are
// worked out when the frame's input is latched.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumTraits<TouchPhase> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"Began", 0}, {"Moved", 1}, {"Stationary", 2}, {"Ended", 3}, {"Canceled", 4}};
    }
};

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       // screen pixels, origin bottom-left
    Vec2 deltaPosition{0, 0};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// A finger that is down, as a front end or script reports it.
struct TouchPoint {
    int fingerId = 0;
    Vec2 position{0, 0};
};

}  // namespace eng
