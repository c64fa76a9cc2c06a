/*
 * Refuses content numbers that are too large, throwing ContentError with the number and its bound.
 * checkValue applies the general magnitude to floating types, checkField applies the per-field
 * table, and both hand the value to checkWithin, which visits the numbers nested in it.
 */
#include "engine/scene/ContentLimits.h"

#include "engine/scene/ContentFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace eng {
namespace {

// Arrays are unwrapped down to their element type, so an array of arrays of Vec3 counts as
// floating. A Record does not, so checkValue passes one without looking inside.
bool isFloating(const TypeDesc& t) {
    const TypeDesc* at = &t;
    while (at->kind == Kind::Array && at->element) at = at->element;
    switch (at->kind) {
        case Kind::Float:
        case Kind::Color:
        case Kind::Vec2:
        case Kind::Vec3:
        case Kind::Vec4:
        case Kind::Quat: return true;
        default: return false;
    }
}

// Whole values lose their decimal part in messages: 10000.0 is shown as 10000.
std::string number(double v) {
    std::string s = json(v).dump();
    if (s.ends_with(".0")) s.resize(s.size() - 2);
    return s;
}

}  // namespace

// The value is walked with a list, not by recursion.
void ContentLimits::checkWithin(const json& value, double most, const char* unit) {
    // Holds pointers into `value`, which stays unchanged during the walk. Items are taken from the
    // back, so with several bad numbers the one reported need not be the first in the file.
    std::vector<const json*> pending{&value};
    while (!pending.empty()) {
        const json& j = *pending.back();
        pending.pop_back();
        if (j.is_structured()) {
            for (const json& e : j) pending.push_back(&e);
        } else if (j.is_number()) {
            double v = j.get<double>();
            // The finite test is needed because NaN compares false with any bound. The bound
            // itself passes: with most 1e4 and " m", 10000 is accepted and 20000 is refused as "at
            // most 10000 m either way".
            if (!std::isfinite(v) || std::abs(v) > most)
                throw ContentError(number(v) + " is beyond what it can be (at most " + number(most) + unit + " either way)");
        }
    }
}

const std::vector<ContentLimits::FieldLimit>& ContentLimits::fieldLimits() {
    static const std::vector<FieldLimit> limits = {
        {"Rigidbody", "mass", 1e5, " kg"},
        {"WheelCollider", "radius", 5, " m"},
        {"WheelCollider", "mass", 1e3, " kg"},
        {"WheelCollider", "suspensionDistance", 5, " m"},
        {"BoxCollider", "size", kMaxLength, " m"},
        {"SphereCollider", "radius", kMaxLength, " m"},
        {"CapsuleCollider", "radius", kMaxLength, " m"},
        {"CapsuleCollider", "height", kMaxLength, " m"},
        {"CharacterController", "radius", 100, " m"},
        {"CharacterController", "height", 100, " m"},
        {"Collider", "center", kMaxLength, " m"},
    };
    return limits;
}

void ContentLimits::checkValue(const TypeDesc& type, const json& value) {
    if (isFloating(type)) checkWithin(value, kMaxMagnitude, "");
}

void ContentLimits::checkField(const TypeInfo& component, std::string_view field, const json& value) {
    for (const FieldLimit& l : fieldLimits()) {
        // The loop goes on after a match because field names repeat: "radius" has an entry for
        // four types, and only the type test below tells them apart.
        if (field != l.field) continue;
        const TypeInfo* t = TypeInfo::byName(l.type);
        if (t && component.isA(*t)) checkWithin(value, l.most, l.unit);
    }
}

}  // namespace eng
