/*
 * Evaluates tyre grip from slip, answers queries about a wheel's spin, pose and contact, and
 * checks its settings. The queries compute nothing physical: they convert the state left by the
 * last physics step. Evaluate needs only the curve's own numbers, and the tyre model uses it to
 * limit sideways force.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsMath.h"

#include <cmath>
#include <numbers>

namespace eng {

ENG_REGISTER_COMPONENT(WheelCollider, "WheelCollider")

void WheelCollider::reflect(ComponentBuilder<WheelCollider>& r) {
    r.field("radius", &WheelCollider::radius_);
    r.field("mass", &WheelCollider::mass_);
    r.field("suspensionDistance", &WheelCollider::suspensionDistance_);
    r.field("suspensionSpring", &WheelCollider::suspensionSpring_);
    r.field("forceAppPointDistance", &WheelCollider::forceAppPointDistance_);
    r.field("wheelDampingRate", &WheelCollider::wheelDampingRate_);
    r.field("forwardFriction", &WheelCollider::forwardFriction_);
    r.field("sidewaysFriction", &WheelCollider::sidewaysFriction_);
    r.field("motorTorque", &WheelCollider::motorTorque_);
    r.field("brakeTorque", &WheelCollider::brakeTorque_);
    r.field("steerAngle", &WheelCollider::steerAngle_);
}

float WheelFrictionCurve::Evaluate(float slip) const {
    float s = std::fabs(slip);
    float value;
    // A zero extremumSlip skips this division, so the curve then starts at its peak.
    if (extremumSlip > 0 && s <= extremumSlip) {
        value = extremumValue * (s / extremumSlip);
    } else if (asymptoteSlip > extremumSlip && s < asymptoteSlip) {
        // With slips 0.4 and 0.8 and values 1.0 and 0.5, slip 0.6 gives t = 0.5 and grip 0.75.
        float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        value = s <= extremumSlip ? extremumValue : asymptoteValue;
    }
    // The tyre model clamps force between minus and plus this grip, so a negative result would
    // invert the range.
    return std::max(0.0f, value * stiffness);
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * std::numbers::pi_v<float>); }

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
    phys::Pose wp = phys::worldPose(transform());
    Vec3 up = glm::normalize(wp.q * Vec3(0, 1, 0));
    Vec3 top = wp.p + wp.q * (wp.s * center());
    position = top - up * travel_;
    // Applied right to left: spin about the axle, then steer, then the object's rotation. Swapping
    // the first two would leave the axle unsteered.
    rotation = wp.q * glm::angleAxis(glm::radians(steerAngle_), Vec3(0, 1, 0)) * glm::angleAxis(spinAngle_, Vec3(1, 0, 0));
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::CheckContent(std::vector<std::string>& problems) const {
    const std::string who = "WheelCollider on '" + gameObject().name() + "'";
    // Written as a negated test so that NaN is reported too.
    if (!(radius_ > 0)) problems.push_back(who + " has a radius that is not above zero");
    if (suspensionDistance_ < 0) problems.push_back(who + " has a negative suspension distance");
    if (suspensionSpring_.spring < 0 || suspensionSpring_.damper < 0) problems.push_back(who + " has a negative spring or damper");
    if (brakeTorque_ < 0) problems.push_back(who + " has a negative brake torque");
}

}  // namespace eng
