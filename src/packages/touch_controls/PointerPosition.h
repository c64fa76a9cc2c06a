#pragma once
// Where a pointer is now, by the id that pointer events carry: a finger found by its finger id among
// the current touches, or the mouse for a negative id. A finger that has lifted has no position.
#include "engine/core/Math.h"

#include <optional>

namespace pkg {

std::optional<eng::Vec2> pointerPosition(int pointerId);

}  // namespace pkg
