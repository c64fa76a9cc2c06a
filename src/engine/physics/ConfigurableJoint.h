#pragma once
// A joint with six configurable motions between the rigid body of its object (the nearest one on its
// object or above) and `connectedBody`.
//
// The joint frame sits at `anchor` (local to the joint's object) with its X along `axis` and its Y along
// `secondaryAxis`; on the connected body the same frame sits at `connectedAnchor` (local to the connected
// body's object). With `autoConfigureConnectedAnchor` the connected anchor is computed whenever the
// connected body changes, so that the joint holds the two bodies where they stand at that moment.
//
// Each of the three linear motions (along the joint's X, Y, Z) and the three angular motions (about them)
// is Locked, Limited or Free. Limited linear motion stays within `linearLimit.limit` of the anchor on
// each limited axis; limited angular motion stays within lowAngularXLimit..highAngularXLimit (degrees)
// about X and within +-angularYLimit / +-angularZLimit about Y and Z (at most 90 degrees for Y).
//
// With no connected body the joint is inactive: its body moves freely (it is not tied to the world).
// Changing the connected body, a motion, a limit or an anchor at run time rebuilds the joint at the next
// physics step; disabling the component removes it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <vector>

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace phys {
struct JointSlot;
}

enum class JointMotion { Locked = 0, Limited = 1, Free = 2 };

template <>
struct EnumTraits<JointMotion> {
    static std::vector<std::pair<std::string, int>> values() { return {{"Locked", 0}, {"Limited", 1}, {"Free", 2}}; }
};

// A limit of a joint motion: metres for linear limits, degrees for angular ones.
struct SoftJointLimit {
    float limit = 0;
    float bounciness = 0;  // 0..1
    friend bool operator==(const SoftJointLimit&, const SoftJointLimit&) = default;
    static void reflect(RecordBuilder<SoftJointLimit>& r) {
        r.field("limit", &SoftJointLimit::limit).field("bounciness", &SoftJointLimit::bounciness);
    }
};

class ConfigurableJoint : public Component {
    ENG_COMPONENT(ConfigurableJoint, Component)

    ConfigurableJoint();
    ~ConfigurableJoint() override;

    Rigidbody* connectedBody() const;
    void setConnectedBody(Rigidbody* body);

    Vec3 anchor() const { return anchor_; }
    void setAnchor(const Vec3& a);
    Vec3 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(const Vec3& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool on);
    Vec3 axis() const { return axis_; }
    void setAxis(const Vec3& a);
    Vec3 secondaryAxis() const { return secondaryAxis_; }
    void setSecondaryAxis(const Vec3& a);

    JointMotion xMotion() const { return xMotion_; }
    JointMotion yMotion() const { return yMotion_; }
    JointMotion zMotion() const { return zMotion_; }
    JointMotion angularXMotion() const { return angularXMotion_; }
    JointMotion angularYMotion() const { return angularYMotion_; }
    JointMotion angularZMotion() const { return angularZMotion_; }
    void setXMotion(JointMotion m);
    void setYMotion(JointMotion m);
    void setZMotion(JointMotion m);
    void setAngularXMotion(JointMotion m);
    void setAngularYMotion(JointMotion m);
    void setAngularZMotion(JointMotion m);

    SoftJointLimit linearLimit() const { return linearLimit_; }
    void setLinearLimit(const SoftJointLimit& l);
    SoftJointLimit lowAngularXLimit() const { return lowAngularXLimit_; }
    void setLowAngularXLimit(const SoftJointLimit& l);
    SoftJointLimit highAngularXLimit() const { return highAngularXLimit_; }
    void setHighAngularXLimit(const SoftJointLimit& l);
    SoftJointLimit angularYLimit() const { return angularYLimit_; }
    void setAngularYLimit(const SoftJointLimit& l);
    SoftJointLimit angularZLimit() const { return angularZLimit_; }
    void setAngularZLimit(const SoftJointLimit& l);

    // Whether the two joined bodies collide with each other.
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool on);

    // The body the joint acts on: the nearest rigid body on this object or above.
    Rigidbody* body() const;
    // True while a constraint is in force (a connected body, both bodies in the world).
    bool isActive() const;

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    friend class PhysicsWorld;
    void markChanged();

    Ref<Rigidbody> connectedBody_;
    Vec3 anchor_{0, 0, 0};
    Vec3 connectedAnchor_{0, 0, 0};
    bool autoConfigureConnectedAnchor_ = true;
    Vec3 axis_{1, 0, 0};
    Vec3 secondaryAxis_{0, 1, 0};
    JointMotion xMotion_ = JointMotion::Free, yMotion_ = JointMotion::Free, zMotion_ = JointMotion::Free;
    JointMotion angularXMotion_ = JointMotion::Free, angularYMotion_ = JointMotion::Free, angularZMotion_ = JointMotion::Free;
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularXLimit_;
    SoftJointLimit highAngularXLimit_;
    SoftJointLimit angularYLimit_;
    SoftJointLimit angularZLimit_;
    bool enableCollision_ = false;

    PhysicsWorld* world_ = nullptr;
    phys::JointSlot* slot_ = nullptr;
};

}  // namespace eng
