#pragma once
// Builds a plan's objects in an engine: every object is created dormant (no lifecycle), gets its
// components, flags and pose, then every field is set (references last, so they may point
// anywhere in the plan). The caller then lets the roots enter the world, in file order, so that
// creation and enable run depth-first in child order once every field is set.
#include "engine/core/Engine.h"
#include "engine/scene/BuildPlan.h"

#include <vector>

namespace eng {

class SceneBuilder {
public:
    struct Built {
        std::vector<GameObject*> objects;  // one for each plan node
        std::vector<GameObject*> roots;    // in file order
    };

    // Creates the objects dormant in `scene`. On an error the objects made so far are destroyed
    // and the error (a ContentError naming the file and object, or whatever a constructor threw)
    // goes on to the caller.
    static Built build(const BuildPlan& plan, Engine& engine, Scene* scene);

    static void enterWorld(Engine& engine, const std::vector<GameObject*>& roots);
    // Destroys dormant roots (their lifecycle never ran, so no component hears of it).
    static void discard(Engine& engine, const std::vector<GameObject*>& roots);
};

}  // namespace eng
