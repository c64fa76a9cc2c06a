#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <cmath>

namespace eng::phys {

WheelParams wheelParams(const WheelCollider& w) {
    WheelParams p;
    p.radius = w.radius();
    p.mass = w.mass();
    p.suspensionDistance = w.suspensionDistance();
    p.spring = w.suspensionSpring();
    p.dampingRate = w.wheelDampingRate();
    p.forward = w.forwardFriction();
    p.sideways = w.sidewaysFriction();
    p.motorTorque = w.motorTorque();
    p.brakeTorque = w.brakeTorque();
    return p;
}

float wheelRadius(const WheelParams& w) { return std::max(std::fabs(w.radius), 0.01f); }
float suspensionTravel(const WheelParams& w) { return std::max(0.0f, w.suspensionDistance); }
float wheelInertia(const WheelParams& w) {
    const float radius = wheelRadius(w);
    return std::max(0.5f * std::max(w.mass, 0.01f) * radius * radius, 1e-4f);
}

float suspensionLoad(const WheelParams& w, float sprungMass, float gravity, float compression, float compressionSpeed) {
    const JointSpring& spring = w.spring;
    const float target = std::clamp(spring.targetPosition, 0.0f, 1.0f) * suspensionTravel(w);
    const float load = sprungMass * gravity + spring.spring * (compression - target) + spring.damper * compressionSpeed;
    return std::max(0.0f, load);
}

TyreForce tyreForce(const WheelParams& w, float vx, float vy, float load, float massForward, float massSide, float dt) {
    const float radius = wheelRadius(w);
    const WheelFrictionCurve& forward = w.forward;
    const WheelFrictionCurve& sideways = w.sideways;
    TyreForce t;

    // Along the wheel: the motor, the brake up to what stops the contact, and the rolling resistance.
    const float forwardPeak = forward.extremumValue * forward.stiffness;
    const float forwardSlide = forward.asymptoteValue * forward.stiffness;
    const float stop = -vx * massForward / dt;
    t.drive = w.motorTorque / radius;
    const float brakeMax = std::max(0.0f, w.brakeTorque) / radius;
    t.brake = std::clamp(stop - t.drive, -brakeMax, brakeMax);
    const float rolling = std::clamp(-w.dampingRate * vx / (radius * radius), -std::fabs(stop), std::fabs(stop));
    t.longitudinal = t.drive + t.brake + rolling;
    t.slipping = std::fabs(t.longitudinal) > forwardPeak * load;
    if (t.slipping) t.longitudinal = std::copysign(forwardSlide * load, t.longitudinal);

    // Across it: what cancels the side slip, up to the curve's grip at the slip angle.
    t.slipAngle = std::atan2(std::fabs(vy), std::max(std::fabs(vx), 1.0f));
    const float lateralGrip = sideways.Evaluate(t.slipAngle) * load;
    t.lateral = std::clamp(-vy * massSide / dt, -lateralGrip, lateralGrip);

    // Both share one friction circle: a tyre that drives at its limit has no grip left to corner.
    const float gripMax = std::max(forwardPeak, sideways.extremumValue * sideways.stiffness) * load;
    const float total = std::sqrt(t.longitudinal * t.longitudinal + t.lateral * t.lateral);
    if (total > gripMax && total > 0) {
        t.longitudinal *= gripMax / total;
        t.lateral *= gripMax / total;
    }
    return t;
}

float groundSpin(const WheelParams& w, float spin, float vx, const TyreForce& tyre, float dt) {
    const float radius = wheelRadius(w);
    const float rolled = vx / radius;
    if (!tyre.slipping) return rolled;
    if (std::fabs(tyre.drive) <= std::fabs(tyre.brake)) return 0;  // locked by the brake
    // The motor's torque beyond what the road takes spins the wheel up; never slower than rolling.
    const float motor = w.motorTorque;
    const float excess = (motor - tyre.longitudinal * radius) / wheelInertia(w);
    return std::max(std::fabs(spin + excess * dt), std::fabs(rolled)) * (motor >= 0 ? 1.0f : -1.0f);
}

float freeSpin(const WheelParams& w, float spin, float dt) {
    const float inertia = wheelInertia(w);
    const float slowing = std::max(0.0f, w.brakeTorque) + w.dampingRate;
    const float omega = spin + w.motorTorque / inertia * dt;
    const float slow = slowing / inertia * dt;
    return std::fabs(omega) <= slow ? 0.0f : omega - std::copysign(slow, omega);
}

}  // namespace eng::phys
