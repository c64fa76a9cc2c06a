#pragma once
// Copies a live object and its children: names, tags, layers, active flags, poses, shapes and
// components with every reflected field. A reference to an object or component inside the copied
// subtree points at its copy; any other reference keeps its target.
#include "engine/core/Engine.h"

namespace eng {

class ObjectCloner {
public:
    // The copy is built dormant, placed, then enters the world. Without a parent it sits at the
    // original's world pose at the scene root of the active scene; under a parent it keeps the
    // original's local pose.
    static GameObject* clone(Engine& engine, const GameObject& original, Transform* parent);
};

}  // namespace eng
