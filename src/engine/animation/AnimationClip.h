#pragma once
// An animation clip of an animator controller: a length in seconds, a loop flag, curves over the clip's
// time that set animated properties, and events at times that call operations by name (see
// AnimatorController.h for the file format and Animator.h for how they run).
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// What a curve sets. Transform components are local values; Euler angles are in degrees.
enum class AnimatedPropertyKind { LocalPosition, LocalEulerAngles, LocalScale, Active, ComponentEnabled, ComponentField };

// One animated property of one object path, shared by every clip and driver of a controller.
struct AnimatedProperty {
    std::string path;      // "" the animator's object, "a/b" a descendant, "*" every child at that level
    std::string property;  // as written: "localPosition.x", "active", "Light.intensity"
    AnimatedPropertyKind kind = AnimatedPropertyKind::LocalPosition;
    int axis = 0;                                // x, y, z for the transform kinds
    const TypeInfo* component = nullptr;         // ComponentEnabled, ComponentField
    std::vector<const FieldDesc*> fieldChain;    // ComponentField: record fields from the component down
    Kind fieldKind = Kind::Float;                // ComponentField: Float, Int or Bool
    bool optional = false;                       // its object may be missing (the controller's optionalPaths)
};

struct ClipCurve {
    int property = 0;  // index into AnimatorController::properties
    AnimationCurve curve;
};

// Calls the operation `function` on the components of the animator's object. The operation's argument
// (if it takes one) is the int, float or string given here.
struct AnimationEvent {
    float time = 0;
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, at least 0.001
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // in time order
};

}  // namespace eng
