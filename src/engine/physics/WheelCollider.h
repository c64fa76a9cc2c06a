#pragma once
// A wheel of a rigid body: a ray-cast suspension with a tyre, on a child object of the body. Every
// physics step the world casts a ray from the wheel's top point (the object's position plus `center`:
// the wheel's centre with the suspension fully compressed) down along the object's -Y, over
// `suspensionDistance` plus `radius`, and applies the suspension and tyre forces to the owning body at
// the contact point.
//
// Suspension: the force holds the wheel's share of the body's weight (its sprung mass, from the wheel
// layout about the centre of mass) at the target position, plus `spring` newtons per metre away from
// it, plus `damper` newton seconds per metre of compression speed. `targetPosition` 0 is the fully
// extended suspension, 1 fully compressed.
//
// Tyre: the wheel's forward is the object's +Z turned by `steerAngle` (degrees) about its +Y.
// `motorTorque` (newton metres, positive forward) drives the wheel; `brakeTorque` (newton metres, never
// negative) holds it still. The longitudinal and sideways grip follow the friction curves: the force is
// what it takes to remove the slip, up to the curve's value at the current slip times the load; forward
// slip is the spin against the road speed as a ratio, sideways slip the slip angle in radians. The two
// share one friction circle.
//
// A wheel whose contact comes to rest is held there as static friction holds: across the wheel, and
// along it while braked, as long as the grip (and the brake) can. A wheel is inert (not grounded) while
// it has no dynamic body above it, or its body is asleep; a wheel with motor torque wakes its body, and
// so does one whose brake is eased below what held it.
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace eng {

// The suspension spring.
struct JointSpring {
    float spring = 35000.0f;       // N/m
    float damper = 4500.0f;        // N s/m
    float targetPosition = 0.5f;   // 0 extended .. 1 compressed
    friend bool operator==(const JointSpring&, const JointSpring&) = default;
    static void reflect(RecordBuilder<JointSpring>& r) {
        r.field("spring", &JointSpring::spring).field("damper", &JointSpring::damper).field("targetPosition", &JointSpring::targetPosition);
    }
};

// Grip against slip: rises from 0 to `extremumValue` at `extremumSlip`, falls to `asymptoteValue` at
// `asymptoteSlip` and stays there; the whole curve is scaled by `stiffness`. Values are friction
// coefficients (force over load).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;
    float Evaluate(float slip) const;
    friend bool operator==(const WheelFrictionCurve&, const WheelFrictionCurve&) = default;
    static void reflect(RecordBuilder<WheelFrictionCurve>& r) {
        r.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .field("extremumValue", &WheelFrictionCurve::extremumValue)
            .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

// The wheel's contact with the ground, from the last physics step.
struct WheelHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    Vec3 forwardDir{0, 0, 1};
    Vec3 sidewaysDir{1, 0, 0};
    float force = 0;         // suspension force, newtons
    float forwardSlip = 0;   // slip ratio
    float sidewaysSlip = 0;  // slip angle, radians
    Ref<Collider> collider;
};

class WheelCollider : public Collider {
    ENG_COMPONENT(WheelCollider, Collider)

    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; }
    // Kilograms; the wheel's spin inertia is that of a disc of this mass and radius.
    float mass() const { return mass_; }
    void setMass(float m) { mass_ = m; }
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float d) { suspensionDistance_ = d; }
    JointSpring suspensionSpring() const { return suspensionSpring_; }
    void setSuspensionSpring(const JointSpring& s) { suspensionSpring_ = s; }
    // Height above the contact point where the tyre forces act (lower rolls the body less).
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void setForceAppPointDistance(float d) { forceAppPointDistance_ = d; }
    // Damping of the wheel's free spin, and the rolling resistance it gives on the road.
    float wheelDampingRate() const { return wheelDampingRate_; }
    void setWheelDampingRate(float r) { wheelDampingRate_ = r; }
    WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void setForwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
    WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void setSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }

    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float t) { motorTorque_ = t; }
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float t) { brakeTorque_ = t; }
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees) { steerAngle_ = degrees; }

    bool isGrounded() const { return grounded_; }
    // Whether a physics step has placed the wheel yet (its pose is the suspension's, not the top point).
    bool isPosed() const { return posed_; }
    // Revolutions per minute of the wheel's spin.
    float rpm() const;
    // The share of the body's mass this wheel carries.
    float sprungMass() const { return sprungMass_; }
    // World pose of the wheel: its centre where the suspension holds it, turned by the steer angle and
    // rolled by its spin. Before the first physics step: the top point with the object's rotation.
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    // The ground contact of the last step; false when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;

    // A wheel is not a shape: it collides only through its ray.
    ShapeDesc shapeDesc(const Vec3&) const override { return {}; }
    void CheckContent(std::vector<std::string>& problems) const override;

private:
    friend class PhysicsWorld;

    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_;
    float forceAppPointDistance_ = 0.0f;
    float wheelDampingRate_ = 0.25f;
    WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque_ = 0;
    float brakeTorque_ = 0;
    float steerAngle_ = 0;

    // Simulation state, written by the physics world.
    bool grounded_ = false;
    bool posed_ = false;        // a physics step has placed the wheel
    float travel_ = 0;          // distance of the wheel centre below the top point
    float angularVelocity_ = 0; // rad/s of spin
    float spinAngle_ = 0;       // radians rolled, for the pose
    float sprungMass_ = 0;
    WheelHit hit_;
    // Where the contact came to rest, kept while the tyre holds it there: in the frame of the body under
    // the wheel when it stands on one, else in the world's.
    bool resting_ = false;
    Vec3 restPoint_{0, 0, 0};
    const Collider* restOn_ = nullptr;  // what it rests on; compared, never followed
    float heldBrake_ = 0;               // the brake torque that held it along the wheel, 0 if none did
    Vec3 topPoint_{0, 0, 0};
    Quat wheelRotation_{1, 0, 0, 0};  // object rotation, steer included
};

}  // namespace eng
