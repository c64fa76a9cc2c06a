/*
 * Copies an object with its children and components in two passes. The first builds the dormant
 * tree and maps each original to its copy; the second copies field values, using that map to turn
 * references within the tree towards the copies. The root is then placed, and only after that does
 * the copy enter the world.
 */
#include "engine/scene/ObjectCloner.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {
namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// Walks records and arrays by type description, so references nested in them are redirected too.
// Other kinds go through their JSON form, and that reading can throw.
void copyValue(const TypeDesc& t, void* from, void* to, const CopyMap& copies) {
    switch (t.kind) {
        case Kind::Record:
            for (const FieldDesc& f : t.fields) copyValue(*f.type, f.access(from), f.access(to), copies);
            return;
        case Kind::Array: {
            size_t n = t.size(from);
            if (t.resize) t.resize(to, n);
            // An array that cannot be resized may be shorter than the source; the second bound
            // then stops the copy at its end.
            for (size_t i = 0; i < n && i < t.size(to); ++i) copyValue(*t.element, t.at(from, i), t.at(to, i), copies);
            return;
        }
        case Kind::ObjectRef:
        case Kind::ComponentRef: {
            ObjectId id = t.getRef(from);
            auto it = copies.find(detail::resolveObject(id));
            // A reference to something outside the copied tree, or to nothing, keeps its id, so
            // the copy shares that target with the original.
            t.setRef(to, it != copies.end() && it->first ? it->second->id() : id);
            return;
        }
        default: readValue(t, to, writeValue(t, from), nullptr); return;
    }
}

struct Cloning {
    Engine& engine;
    Scene* scene;
    CopyMap copies;
    std::vector<std::pair<Component*, Component*>> components;  // original, copy

    GameObject* copyTree(const GameObject& from, GameObject* parentCopy) {
        GameObject* go = engine.createDormant(from.name(), scene);
        go->setTag(from.tag());
        go->setLayer(from.layer());
        if (!from.activeSelf()) go->SetActive(false);
        go->shape = from.shape;
        Transform& t = go->transform();
        // Parented before the local pose is set, so the pose written below is the final one
        // relative to the parent's copy.
        if (parentCopy) t.SetParent(&parentCopy->transform(), false);
        t.setLocalPosition(from.transform().localPosition());
        t.setLocalRotation(from.transform().localRotation());
        t.setLocalScale(from.transform().localScale());
        copies[&from] = go;
        // The Transform is skipped in the loop below, so it is mapped here; otherwise references
        // to it would still lead to the original.
        copies[&from.transform()] = &t;
        for (const auto& c : from.components()) {
            if (c->isDestroyed() || c.get() == &from.transform()) continue;
            Component* copy = go->AddComponent(c->type());
            // Without a copy there is no map entry, so references to this component keep pointing
            // at the original's.
            if (!copy) continue;
            if (!c->enabled()) copy->setEnabled(false);
            copies[c.get()] = copy;
            components.emplace_back(c.get(), copy);
        }
        for (Transform* child : from.transform().children())
            if (!child->gameObject().isDestroyed()) copyTree(child->gameObject(), go);
        return go;
    }
};

}  // namespace

GameObject* ObjectCloner::clone(Engine& engine, const GameObject& original, Transform* parent) {
    Cloning c{engine, parent ? parent->gameObject().scene() : engine.activeScene(), {}, {}};
    GameObject* root = c.copyTree(original, nullptr);
    // Runs after the whole tree exists, so a field may refer to a child or component created later
    // than its owner.
    for (auto& [from, to] : c.components) {
        for (const FieldDesc* f : from->type().allFields()) {
            // Caught per field, so one bad value costs a warning and the rest of the copy goes on.
            try {
                copyValue(*f->type, f->access(from), f->access(to), c.copies);
            } catch (const ContentError& e) {
                log::warn("Copy of {}: {}.{} keeps its default: {}", from->gameObject().path(), from->type().name, f->name,
                          e.what());
            }
        }
    }
    Transform& t = root->transform();
    if (parent) {
        t.SetParent(parent, false);
    } else {
        // The copy has no parent, so the original's world pose replaces the local one. An original
        // at local x 1 under an unrotated, unscaled parent at x 10 gives a copy at 11, not 1.
        Vec3 scale = original.transform().lossyScale();
        t.setPosition(original.transform().position());
        t.setRotation(original.transform().rotation());
        t.setLocalScale(scale);
    }
    // Comes last so that the copy enters with its references, fields and pose already set.
    engine.enterWorld(*root);
    return root;
}

}  // namespace eng
