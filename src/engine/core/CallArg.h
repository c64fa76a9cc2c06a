#pragma once
// An argument of a call by name: a plain value, or an object (the calling widget, or a script target).
// Apart from the reflection header because it holds a JSON value, which only the callers need whole.
#include "engine/core/Reflection.h"

#include <nlohmann/json.hpp>

namespace eng {

struct Arg {
    json value;
    Object* object = nullptr;
};

}  // namespace eng
