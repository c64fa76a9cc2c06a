/*
 * Keeps a pose relative to the parent and derives world values by walking up the parent links on
 * each call. No world value is cached, so a moved ancestor shows at the next read. World setters
 * convert into the parent's space and then use the local setters, which skip equal values and note
 * changes on watched transforms. SetParent keeps the parent pointer and the parent's child list in
 * step.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(Transform, "Transform")

void Transform::reflect(ComponentBuilder<Transform>& r) {
    r.field("localPosition", &Transform::localPosition_);
    r.field("localRotation", &Transform::localRotation_);
    r.field("localScale", &Transform::localScale_);
}

glm::mat4 Transform::localToWorld() const {
    // Applied right to left: scale, then rotate, then translate, so the local position is not
    // affected by this object's own scale or rotation.
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// Scales multiply per axis and ignore rotations between the levels, so under a rotated, unevenly
// scaled parent this only approximates the matrix.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const Vec3& p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::setRotation(const Quat& q) { setLocalRotation(parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q); }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(glm::inverse(localToWorld()) * Vec4(p, 1)); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || isDestroyed()) return;
    if (newParent && newParent->isDestroyed()) {
        // Its memory goes at the end of the frame; a child under it would dangle.
        log::error("{} not moved: its new parent {} was destroyed", gameObject().name(), newParent->gameObject().name());
        return;
    }
    // Walking up from the new parent must not meet this transform; a cycle would make the
    // recursive world getters and root() run forever.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) {
            log::error("{} not moved: {} is below it", gameObject().name(), newParent->gameObject().name());
            return;
        }
    // The world pose has to be read before the links change, since it depends on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // Noted here because the local setters below may find equal values, or not run at all,
    // although the world pose moved.
    changed();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis where the parent's
        // scale is 0 takes the world value instead of dividing by zero.
        setLocalScale(Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z));
    }
    GameObject& go = gameObject();
    // The whole subtree moves, this object included. Detaching to the root leaves the scene as it
    // was.
    if (parent_ && parent_->gameObject().scene() != go.scene_) {
        // Children live in their parent's scene.
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            t->gameObject().scene_ = parent_->gameObject().scene_;
            for (auto* c : t->children_) stack.push_back(c);
        }
    }
    if (go.inWorld_ && Engine::hasCurrent()) Engine::current().onParentChanged(go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[index];
}

// Matches direct children level by level, first match in child order, without backtracking: for
// "a/b", if the first "a" has no "b", a second "a" is not tried and the result is nullptr. An
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto* c : t->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace eng
