#pragma once
// The base of every collider: a shape on an object that the physics world collides with, casts against
// and tests for trigger contacts.
//
// Ownership: a collider belongs to the nearest rigid body on its own object or above it in the
// hierarchy; that body's compound shape holds it, and the collider moves with the body. A collider with
// no rigid body above it is static level geometry (it still follows its transform when game code moves
// it). A trigger collider never collides; it reports contacts instead (the rules are in PhysicsWorld.h).
//
// The tag and layer are the object's (GameObject::tag, GameObject::layer); the layer collision matrix is
// Physics::IgnoreLayerCollision. Sizes are in the object's local space and follow its world scale.
//
// Settings may be changed at any time; the physics world picks the changes up before its next step or
// query. Disabling the collider (or deactivating its object) takes it out of the world at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace phys {
struct ColliderSlot;
}

// An axis-aligned box in world space.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};  // half the size

    Vec3 size() const { return extents * 2.0f; }
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    bool Contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};

class Collider : public Component {
    ENG_COMPONENT(Collider, Component)

    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Offset of the shape's centre in the object's local space.
    Vec3 center() const { return center_; }
    void setCenter(const Vec3& c);

    // The rigid body this collider belongs to (nearest active one on this object or above), or nullptr
    // for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (empty at the object's position for shapeless colliders).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;

    // The shape in the collider's frame, already scaled: what the physics world builds.
    struct ShapeDesc {
        enum Kind { None, Box, Sphere, Capsule } kind = None;
        Vec3 halfExtents{0, 0, 0};  // box
        float radius = 0;           // sphere, capsule
        float height = 0;           // capsule: full height, caps included
        int axis = 1;               // capsule: 0 x, 1 y, 2 z
        friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
    };
    // `scale` is the absolute world scale of the collider's object.
    virtual ShapeDesc shapeDesc(const Vec3& scale) const = 0;

protected:
    // Called by setters: the world re-reads the settings before its next step or query.
    void markChanged();
    PhysicsWorld* world() const { return world_; }
    phys::ColliderSlot* slot() const { return slot_; }

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec3 center_{0, 0, 0};

    PhysicsWorld* world_ = nullptr;     // set while registered with the world
    phys::ColliderSlot* slot_ = nullptr;
};

}  // namespace eng
