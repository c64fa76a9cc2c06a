#pragma once
// A rigid body simulated by the physics world. It owns the colliders on its object and on descendants
// that have no rigid body of their own (one compound shape), and the world writes its pose back to the
// object's Transform after every physics step.
//
// Mass is spread over the colliders by volume: that gives the automatic centre of mass and the inertia
// tensor (about the colliders' own centroid, along their principal axes). Setting `centerOfMass` moves
// the centre of mass to that local point and keeps the inertia tensor; `ResetCenterOfMass` goes back to
// the automatic one. A body without colliders behaves as a solid sphere of diameter 1.
//
// Dynamic bodies move under gravity, forces and contacts. Kinematic bodies (`isKinematic`) move only
// where game code puts them: MovePosition / MoveRotation reach the given pose at the next physics step
// (pushing dynamic bodies they meet along the way); setting the Transform or `position` teleports.
// Moving the Transform of a dynamic body teleports it too, keeping its velocity, and wakes it.
//
// Sleeping: a dynamic body that stays nearly still for two seconds falls asleep (IsSleeping); it wakes
// on contact, on a force, torque or velocity set, on a teleport, or on WakeUp.
//
// Settings (mass, drag, flags, constraints, centre of mass) may be changed at any time, also through
// reflection; the world applies them before its next step or query.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace eng {

class PhysicsWorld;
namespace phys {
struct BodySlot;
}

enum class RigidbodyInterpolation { None = 0, Interpolate = 1 };

template <>
struct EnumTraits<RigidbodyInterpolation> {
    static std::vector<std::pair<std::string, int>> values() { return {{"None", 0}, {"Interpolate", 1}}; }
};

// How AddForce and its variants read their vector.
enum class ForceMode {
    Force,           // newtons, applied over the next physics step
    Acceleration,    // metres per second squared over the next step, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // metres per second, at once, whatever the mass
};

// Axes a body may not move along or turn about (world axes).
struct RigidbodyConstraints {
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
    friend bool operator==(const RigidbodyConstraints&, const RigidbodyConstraints&) = default;
    static void reflect(RecordBuilder<RigidbodyConstraints>& r) {
        r.field("freezePositionX", &RigidbodyConstraints::freezePositionX)
            .field("freezePositionY", &RigidbodyConstraints::freezePositionY)
            .field("freezePositionZ", &RigidbodyConstraints::freezePositionZ)
            .field("freezeRotationX", &RigidbodyConstraints::freezeRotationX)
            .field("freezeRotationY", &RigidbodyConstraints::freezeRotationY)
            .field("freezeRotationZ", &RigidbodyConstraints::freezeRotationZ);
    }
};

class Rigidbody : public Component {
    ENG_COMPONENT(Rigidbody, Component)

    Rigidbody();
    ~Rigidbody() override;

    // ---- settings ----
    // Kilograms; a value not above zero is logged and replaced by a small positive mass.
    float mass() const { return mass_; }
    void setMass(float m);
    // Linear and angular damping per second (0: none).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    // Switching interpolation (in either direction) restarts it from the current pose.
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation i);
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(const RigidbodyConstraints& c);
    void setFreezeRotation(bool on);
    // Radians per second; faster spins are clamped after each step.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float w);

    // ---- state ----
    // Velocity of the centre of mass, world space, metres per second.
    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    // World space, radians per second.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& w);
    // Velocity of a world-space point moving with the body.
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    Vec3 GetRelativePointVelocity(const Vec3& localPoint) const;

    // Centre of mass in the object's local space (automatic unless set).
    Vec3 centerOfMass() const;
    void setCenterOfMass(const Vec3& local);
    void ResetCenterOfMass();
    Vec3 worldCenterOfMass() const;
    // Principal moments of inertia (kg m^2) and the rotation of the principal axes in local space.
    Vec3 inertiaTensor() const;
    Quat inertiaTensorRotation() const;

    // The object's world pose (the world writes it back after every step). Setting it teleports the
    // body at the next step or query, as moving the Transform does.
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);

    // Kinematic bodies: reach this pose at the next physics step. Dynamic bodies: teleport there at the
    // next step.
    void MovePosition(const Vec3& p);
    void MoveRotation(const Quat& q);

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The pose between the last two physics steps (alpha 0: the older one, 1: the newer one), for a
    // front end drawing between steps. Without interpolation it is the current pose.
    void GetInterpolatedPose(float alpha, Vec3& position, Quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    friend class PhysicsWorld;
    void markChanged();
    // The world's state for this body, up to date (nullptr while the body is not in a world).
    phys::BodySlot* liveSlot() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    RigidbodyConstraints constraints_;
    float maxAngularVelocity_ = 7.0f;
    Vec3 centerOfMass_{0, 0, 0};     // used when customCenterOfMass_
    bool customCenterOfMass_ = false;
    Vec3 reportedCom_{0, 0, 0};      // the automatic value last written to centerOfMass_

    // Kept while the body is outside a world, applied when it enters one.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};

    PhysicsWorld* world_ = nullptr;
    phys::BodySlot* slot_ = nullptr;
};

}  // namespace eng
