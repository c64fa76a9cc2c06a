#pragma once
// Position, rotation and scale relative to a parent, and the ordered list of children.
#include "engine/core/Changes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace eng {

class Transform : public Component {
    ENG_COMPONENT(Transform, Component)

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quat& q) {
        if (q == localRotation_) return;
        localRotation_ = q;
        changed();
    }
    void setLocalScale(const Vec3& s) {
        if (s == localScale_) return;
        localScale_ = s;
        changed();
    }
    Vec3 localEulerAngles() const { return eulerDegreesFromQuat(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(quatFromEulerDegrees(deg)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setPositionAndRotation(const Vec3& p, const Quat& q) {
        setPosition(p);
        setRotation(q);
    }
    Vec3 eulerAngles() const { return eulerDegreesFromQuat(rotation()); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    glm::mat4 localToWorld() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    Transform* parent() const { return parent_; }
    // Re-parents this transform (nullptr: to the scene root). By default the world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    // Bounds-checked: an index out of range gives nullptr.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view path) const;  // child path "a/b/c"
    int GetSiblingIndex() const;
    bool IsChildOf(const Transform& other) const;
    Transform& root();

    // A system that copies this transform's pose (the physics world, for its colliders and the objects
    // above them) watches it: every change to it is then counted in eng::changes.
    void markWatched() const { watched_ = true; }

private:
    friend class Engine;
    friend class GameObject;
    void changed() {
        if (watched_) changes::note();
    }
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable bool watched_ = false;
};

}  // namespace eng
