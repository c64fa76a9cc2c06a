#pragma once
// Which way a slider or scroll bar grows from its minimum to its maximum.
#include "engine/core/Reflection.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class WidgetDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <>
struct EnumTraits<WidgetDirection> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    }
};

// 0 for the horizontal directions, 1 for the vertical ones.
inline int directionAxis(WidgetDirection d) { return d == WidgetDirection::LeftToRight || d == WidgetDirection::RightToLeft ? 0 : 1; }
inline bool directionReversed(WidgetDirection d) { return d == WidgetDirection::RightToLeft || d == WidgetDirection::TopToBottom; }

}  // namespace eng
