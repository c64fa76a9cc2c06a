#pragma once
// The engine's ray-cast wheel as plain arithmetic, apart from the world's bookkeeping: the suspension's
// load, the tyre's forces within its grip, and the wheel's spin. The physics world casts the wheel's
// ray, measures the contact point's velocity and the mass the body puts against a push there, and
// feeds them in (PhysicsWorldWheels.cpp); the benchmarks drive the same functions on plain Bullet.
#include "engine/physics/WheelCollider.h"

namespace eng::phys {

// A wheel's settings as the model reads them, taken from a WheelCollider by wheelParams (its header
// says what each one means).
struct WheelParams {
    float radius = 0, mass = 0, suspensionDistance = 0;
    JointSpring spring;
    float dampingRate = 0;
    WheelFrictionCurve forward, sideways;
    float motorTorque = 0, brakeTorque = 0;
};
WheelParams wheelParams(const WheelCollider& w);

// The radius and suspension travel the model uses: a wheel is never thinner than 1 cm, and its travel
// is never negative.
float wheelRadius(const WheelParams& w);
float suspensionTravel(const WheelParams& w);
// The spin inertia: a disc of the wheel's mass and radius.
float wheelInertia(const WheelParams& w);

// The suspension's push along the contact normal, in newtons: the wheel's share of the body's weight
// at the target position, the spring around it and the damper. It never pulls. `compression` is
// metres above the fully extended suspension (beyond the travel when the wheel bottoms out).
float suspensionLoad(const WheelParams& w, float sprungMass, float gravity, float compression, float compressionSpeed);

// The tyre's forces at a contact, in newtons along the contact's forward and sideways directions.
struct TyreForce {
    float longitudinal = 0, lateral = 0;
    float drive = 0, brake = 0;  // the motor's and the brake's parts of the longitudinal force, before the grip limits
    float slipAngle = 0;         // radians, never negative
    bool slipping = false;       // the longitudinal force passed the tyre's peak grip
    bool held = false;           // a hold asked for was kept within the brake and the grip
};

// A contact that came to rest and is held at the point where it did: how far it has moved from there
// since (metres along the contact's forward and sideways directions). A tyre holds its contact across
// the wheel whenever it rests, and along it too when the wheel is braked; a free wheel rolls.
struct TyreHold {
    bool forward = false, side = false;
    float forwardOffset = 0, sideOffset = 0;
};

// Below this speed of the contact against the ground (metres per second, each direction) a tyre may
// come to rest and grip as static friction does, if its grip can stop it within the step.
inline constexpr float kRestSpeed = 0.5f;

// Enough force to cancel the contact's slip over one step (`vx` forward and `vy` sideways, metres per
// second, against the ground), each direction limited by the grip its friction curve gives at the
// current slip, and the two together by the tyre's friction circle. `massForward` and `massSide` are
// the masses that resist a push at the contact along each direction.
//
// With a hold, each held direction takes exactly what brings the contact back to rest at its point,
// whatever pushes it (a slope, a trailer, another body), so a held wheel does not creep. When that
// passes the brake or the grip the hold is not kept (`held` false) and the forces are those without
// it: the wheel rolls or slides.
TyreForce tyreForce(const WheelParams& w, float vx, float vy, float load, float massForward, float massSide, float dt,
                    const TyreHold& hold = {});

// The wheel's spin (radians per second) after a step on the ground: rolling with the road, spinning up
// under a motor that breaks the grip, or locked by a brake that does.
float groundSpin(const WheelParams& w, float spin, float vx, const TyreForce& tyre, float dt);
// The spin after a step in the air: the motor drives it, the brake and the damping slow it.
float freeSpin(const WheelParams& w, float spin, float dt);

}  // namespace eng::phys
