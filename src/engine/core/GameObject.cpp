/*
 * Builds a game object around its transform and answers component lookups by walking the component
 * list and the transform tree. Lookups pass over destroyed components and match derived types
 * through isA. Switching an object that is in the world, or adding a component while an engine is
 * current, also goes through Engine; otherwise only the object's own state changes.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->go_ = this;
    transform_ = t.get();
    // The list owns the transform; transform_ merely borrows it, so this entry must stay for as
    // long as the object is used.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool on) {
    if (on == activeSelf_) return;
    // Outside the world only the flag changes, and activeInHierarchy_ keeps its value.
    if (inWorld_) Engine::current().setObjectActive(*this, on);
    else activeSelf_ = on;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (isDestroyed()) {
        log::error("{} was destroyed: no {} added", name_, type.name);
        return nullptr;
    }
    // An object has exactly one transform.
    if (&type == &Transform::staticType()) return transform_;
    if (!type.create) {
        log::error("{} cannot be added to {}: the type is abstract", type.name, name_);
        return nullptr;
    }
    auto c = type.create();
    Component* raw = c.get();
    // The owner and the list entry are set before attachComponent, so the engine receives a
    // component that already knows its object.
    raw->go_ = this;
    components_.push_back(std::move(c));
    if (Engine::hasCurrent()) Engine::current().attachComponent(*this, *raw);
    return raw;
}

bool GameObject::isLive(const Component* c) { return c && !c->isDestroyed(); }
bool GameObject::componentIs(const Component& c, const TypeInfo& t) { return c.type().isA(t); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (isLive(c.get()) && c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::collectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const {
    // An inactive object cuts off its whole subtree. The inWorld_ test matters because
    // activeInHierarchy_ starts false: without it, a scene still being built would yield nothing.
    if (!includeInactive && !activeInHierarchy_ && inWorld_) return;
    for (auto& c : components_)
        if (isLive(c.get()) && c->type().isA(type)) out.push_back(c.get());
    for (Transform* child : transform_->children_) child->gameObject().collectInChildren(type, includeInactive, out);
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && inWorld_) return nullptr;
    if (auto* c = GetComponent(type)) return c;
    // Depth first: the first child's whole subtree is searched before the second child.
    for (Transform* child : transform_->children_)
        if (auto* c = child->gameObject().GetComponentInChildren(type, includeInactive)) return c;
    return nullptr;
}

Component* GameObject::GetComponentInParent(const TypeInfo& type) const {
    for (const Transform* t = transform_; t; t = t->parent_)
        if (auto* c = t->gameObject().GetComponent(type)) return c;
    return nullptr;
}

std::string GameObject::path() const {
    std::string p = name_;
    // For Lamp under Room under House, p grows from "Lamp" to "Room/Lamp" to "House/Room/Lamp".
    for (const Transform* t = transform_->parent_; t; t = t->parent_) p = t->gameObject().name_ + "/" + p;
    return p;
}

}  // namespace eng
