/*
 * Turns a compiled plan into dormant objects in two passes over its nodes: the first creates each
 * object with its flags, pose and components, the second writes the field values. Keeping them
 * apart lets a field refer to an object that stands later in the plan. The roots come back
 * separately, for the caller to bring into the world or discard.
 */
#include "engine/scene/SceneBuilder.h"

namespace eng {

SceneBuilder::Built SceneBuilder::build(const BuildPlan& plan, Engine& engine, Scene* scene) {
    Built b;
    b.objects.reserve(plan.nodes.size());
    b.roots.reserve(plan.roots.size());
    try {
        for (const PlanNode& n : plan.nodes) {
            GameObject* go = engine.createDormant(n.name, scene);
            b.objects.push_back(go);
            if (n.parent < 0) b.roots.push_back(go);
            go->setTag(n.tag);
            go->setLayer(n.layer);
            if (!n.active) go->SetActive(false);
            go->shape = n.shape;
            Transform& t = go->transform();
            // The parent is looked up among the objects made so far, so a plan must list a parent
            // before its children.
            if (n.parent >= 0) t.SetParent(&b.objects[n.parent]->transform(), false);
            t.setLocalPosition(n.position);
            t.setLocalRotation(n.rotation);
            t.setLocalScale(n.scale);
            for (const PlanComponent& pc : n.components) {
                Component* c = go->AddComponent(*pc.type);
                if (!c) throw ContentError(plan.source + ": object " + json(plan.pathOf(static_cast<int>(&n - plan.nodes.data()))).dump() + ": cannot create a " + pc.type->name);
                if (!pc.enabled) c->setEnabled(false);
            }
        }
        for (size_t i = 0; i < plan.nodes.size(); ++i) {
            const PlanNode& n = plan.nodes[i];
            const auto& comps = b.objects[i]->components();
            for (size_t k = 0; k < n.components.size(); ++k) {
                // A new object already holds one component of its own, so the plan's component 0
                // is comps[1]. This relies on each AddComponent above having appended exactly one,
                // in plan order.
                Component* c = comps[k + 1].get();
                for (const ValueOp& op : n.components[k].fields) {
                    try {
                        op.apply(op.field->access(c), b.objects);
                    } catch (const ContentError& e) {
                        throw ContentError(plan.source + ": object " + json(plan.pathOf(static_cast<int>(i))).dump() + ", " + n.components[k].type->name +
                                           "." + op.field->name + ": " + e.what());
                    }
                }
            }
        }
    } catch (...) {
        // Each root is recorded right after its creation, so one that fails while getting its
        // components is still found here.
        discard(engine, b.roots);
        throw;
    }
    return b;
}

void SceneBuilder::enterWorld(Engine& engine, const std::vector<GameObject*>& roots) {
    // Entering the world runs component code, which may destroy a later root, so each is checked
    // just before its turn.
    for (GameObject* r : roots)
        if (!r->isDestroyed()) engine.enterWorld(*r);
}

void SceneBuilder::discard(Engine& engine, const std::vector<GameObject*>& roots) {
    for (GameObject* r : roots)
        if (!r->isDestroyed()) engine.destroy(*r);
}

}  // namespace eng
