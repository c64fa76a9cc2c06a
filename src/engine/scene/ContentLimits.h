#pragma once
// The numbers content may hold. A scene or template is refused at load, naming its file and object,
// when a number is beyond what the game can mean by it: every float (alone or in a vector, colour
// or rotation) is finite and within ±kMaxMagnitude, an object's position, scale and shape size
// within ±kMaxLength, and a few physical quantities (a body's mass, a wheel's radius, a collider's
// size) within their own plausible bounds. Such numbers would otherwise reach the physics as NaN
// or fling bodies out of the town.
#include "engine/core/Reflection.h"

#include <string_view>

namespace eng {

class ContentLimits {
public:
    static constexpr double kMaxMagnitude = 1e6;
    static constexpr double kMaxLength = 1e4;  // metres: the town is a few hundred across

    struct FieldLimit {
        const char* type;   // a component type (its subtypes too)
        const char* field;  // a field of it
        double most;        // every number in the value keeps within ±most
        const char* unit;
    };
    // The per-field bounds, for tests that check every entry names a real field.
    static const std::vector<FieldLimit>& fieldLimits();

    // Throws ContentError when a number of `value`, read as `type`, is beyond kMaxMagnitude.
    // Values of other kinds (ints, strings, enums) pass.
    static void checkValue(const TypeDesc& type, const json& value);
    // Throws ContentError when a field of a component has its own bound and `value` exceeds it.
    static void checkField(const TypeInfo& component, std::string_view field, const json& value);
    // Every number inside `value` within ±most (`unit` follows the bound in the message).
    static void checkWithin(const json& value, double most, const char* unit);
};

}  // namespace eng
