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

namespace {

// The share of the way back to its rest point a held contact is asked to make up in one step: all of
// it at once would overshoot, with the body's other wheels making up theirs at the same time.
constexpr float kHoldReturn = 0.5f;

float forwardPeak(const WheelParams& w) { return w.forward.extremumValue * w.forward.stiffness; }
float sidePeak(const WheelParams& w) { return w.sideways.extremumValue * w.sideways.stiffness; }

// Along the wheel as it rolls: the motor, the brake up to what stops the contact, and the rolling
// resistance, the whole within the curve's grip.
void alongTheWheel(const WheelParams& w, float vx, float load, float massForward, float dt, TyreForce& t) {
    const float radius = wheelRadius(w);
    const float stop = -vx * massForward / dt;
    t.drive = w.motorTorque / radius;
    const float brakeMax = std::max(0.0f, w.brakeTorque) / radius;
    t.brake = std::clamp(stop - t.drive, -brakeMax, brakeMax);
    const float rolling = std::clamp(-w.dampingRate * vx / (radius * radius), -std::fabs(stop), std::fabs(stop));
    t.longitudinal = t.drive + t.brake + rolling;
    t.slipping = std::fabs(t.longitudinal) > forwardPeak(w) * load;
    if (t.slipping) t.longitudinal = std::copysign(w.forward.asymptoteValue * w.forward.stiffness * load, t.longitudinal);
}

// Across the wheel as it rolls: what cancels the side slip, up to the curve's grip at the slip angle.
void acrossTheWheel(const WheelParams& w, float vx, float vy, float load, float massSide, float dt, TyreForce& t) {
    t.slipAngle = std::atan2(std::fabs(vy), std::max(std::fabs(vx), 1.0f));
    const float lateralGrip = w.sideways.Evaluate(t.slipAngle) * load;
    t.lateral = std::clamp(-vy * massSide / dt, -lateralGrip, lateralGrip);
}

// Both directions share one friction circle: a tyre that drives at its limit has no grip left to
// corner. False when the forces had to be scaled down to it.
bool intoTheCircle(const WheelParams& w, float load, TyreForce& t) {
    const float gripMax = std::max(forwardPeak(w), sidePeak(w)) * load;
    const float total = std::sqrt(t.longitudinal * t.longitudinal + t.lateral * t.lateral);
    if (total <= gripMax || total <= 0) return true;
    t.longitudinal *= gripMax / total;
    t.lateral *= gripMax / total;
    return false;
}

// The forces that keep a resting contact at its point: what cancels its motion and makes up part of
// its offset over one step, in each held direction. False when the brake or the grip cannot give it.
bool holdAtRest(const WheelParams& w, float vx, float vy, float load, float massForward, float massSide, float dt,
                const TyreHold& hold, TyreForce& t) {
    if (hold.forward) {
        const float radius = wheelRadius(w);
        t.drive = w.motorTorque / radius;
        t.longitudinal = -(vx + kHoldReturn * hold.forwardOffset / dt) * massForward / dt;
        t.brake = t.longitudinal - t.drive;
        if (std::fabs(t.brake) > std::max(0.0f, w.brakeTorque) / radius) return false;  // the brake gives
        if (std::fabs(t.longitudinal) > forwardPeak(w) * load) return false;            // the tyre slides
    } else {
        alongTheWheel(w, vx, load, massForward, dt, t);
    }
    acrossTheWheel(w, vx, vy, load, massSide, dt, t);
    if (hold.side) {
        // At rest the tyre grips across with its full static grip, not the curve's at a slip angle
        // that a standing wheel does not have.
        t.lateral = -(vy + kHoldReturn * hold.sideOffset / dt) * massSide / dt;
        if (std::fabs(t.lateral) > sidePeak(w) * load) return false;
    }
    return intoTheCircle(w, load, t);
}

}  // namespace

TyreForce tyreForce(const WheelParams& w, float vx, float vy, float load, float massForward, float massSide, float dt,
                    const TyreHold& hold) {
    TyreForce t;
    if (hold.forward || hold.side) {
        t.held = holdAtRest(w, vx, vy, load, massForward, massSide, dt, hold, t);
        if (t.held) return t;
        t = TyreForce{};
    }
    alongTheWheel(w, vx, load, massForward, dt, t);
    acrossTheWheel(w, vx, vy, load, massSide, dt, t);
    intoTheCircle(w, load, t);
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
