// Wheels: each step, every awake body's wheels cast their rays, take their shares of the body's weight
// and push the body with their suspension and tyre forces (the model itself is in WheelModel.h).
#include "engine/physics/PhysicsWorldInternal.h"

#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

using namespace phys;

namespace {

// An angle brought back into -2 pi .. 2 pi (a wheel turns less than a revolution per step).
float wrapAngle(float a) {
    constexpr float turn = 2 * std::numbers::pi_v<float>;
    if (a > turn) a -= turn;
    else if (a < -turn) a += turn;
    return std::isfinite(a) ? a : 0.0f;
}

// A contact's directions: the wheel's forward laid on the ground, and across it.
struct ContactFrame {
    Vec3 forward, side;
};

ContactFrame contactFrame(const Quat& steer, const Vec3& normal) {
    const Vec3 wheelForward = steer * Vec3(0, 0, 1);
    Vec3 forward = wheelForward - normal * glm::dot(wheelForward, normal);
    forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : wheelForward;
    return {forward, glm::normalize(glm::cross(normal, forward))};
}

// A point in the frame of the body under a wheel (it moves with that body), or the world's.
Vec3 intoGround(const BodySlot* ground, const Vec3& p) {
    return ground && ground->rb ? toGlm(ground->rb->getWorldTransform().invXform(toBt(p))) : p;
}
Vec3 fromGround(const BodySlot* ground, const Vec3& p) {
    return ground && ground->rb ? toGlm(ground->rb->getWorldTransform() * toBt(p)) : p;
}

}  // namespace

// ============================================================== wheels

void PhysicsWorld::computeSprungMasses(BodySlot& b, const std::vector<WheelCollider*>& wheels) {
    const size_t n = wheels.size();
    float mass = std::max(b.mass, 0.001f);
    if (n == 0) return;
    // The layout in the body's frame (each wheel's top point, the centre of mass and the mass) seldom
    // changes from step to step, so the shares are kept until it does.
    std::vector<Vec3>& tops = b.sprungTops;
    bool same = tops.size() == n && b.sprungMass == mass && b.sprungCom == b.com.p;
    tops.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const Pose& local = wheels[i]->slot_->inBody;  // stepWheels keeps it current
        const Vec3 top = local.p + local.q * (local.s * wheels[i]->center());
        if (top != tops[i]) same = false;
        tops[i] = top;
    }
    if (same) return;
    b.sprungMass = mass;
    b.sprungCom = b.com.p;
    if (n == 1 || n > 16) {
        for (auto* w : wheels) w->sprungMass_ = mass / n;
        return;
    }
    // Least-squares share of the weight: the shares add up to the mass and balance about the centre of
    // mass in the body's horizontal plane as well as the layout allows.
    std::vector<float> xs(n), zs(n);
    for (size_t i = 0; i < n; ++i) {
        Vec3 d = tops[i] - b.com.p;
        xs[i] = d.x;
        zs[i] = d.z;
    }
    const float wSum = 100.0f;
    std::vector<double> m(n * (n + 1), 0.0);  // augmented matrix rows of n+1
    for (size_t r = 0; r < n; ++r) {
        for (size_t c = 0; c < n; ++c)
            m[r * (n + 1) + c] = double(wSum) * wSum + double(xs[r]) * xs[c] + double(zs[r]) * zs[c] + (r == c ? 1e-3 : 0.0);
        m[r * (n + 1) + n] = double(wSum) * wSum * mass;
    }
    for (size_t col = 0; col < n; ++col) {
        size_t piv = col;
        for (size_t r = col + 1; r < n; ++r)
            if (std::fabs(m[r * (n + 1) + col]) > std::fabs(m[piv * (n + 1) + col])) piv = r;
        if (piv != col)
            for (size_t c = 0; c <= n; ++c) std::swap(m[col * (n + 1) + c], m[piv * (n + 1) + c]);
        double d = m[col * (n + 1) + col];
        if (std::fabs(d) < 1e-12) continue;
        for (size_t r = 0; r < n; ++r) {
            if (r == col) continue;
            double f = m[r * (n + 1) + col] / d;
            for (size_t c = col; c <= n; ++c) m[r * (n + 1) + c] -= f * m[col * (n + 1) + c];
        }
    }
    double sum = 0;
    std::vector<double> share(n);
    for (size_t i = 0; i < n; ++i) {
        double d = m[i * (n + 1) + i];
        share[i] = std::fabs(d) > 1e-12 ? std::max(0.0, m[i * (n + 1) + n] / d) : 0.0;
        sum += share[i];
    }
    for (size_t i = 0; i < n; ++i) wheels[i]->sprungMass_ = sum > 0 ? float(share[i] / sum * mass) : mass / n;
}

// A wheel's body changes only when the colliders are read again (see sync), so the wheels are sorted
// onto their bodies then, not every step.
void PhysicsWorld::groupWheels() {
    wheelsGrouped_ = collidersRead_;
    for (auto& b : bodies_) b->wheels.clear();
    looseWheels_.clear();
    for (ColliderSlot* s : wheels_) {
        if (s->owner) s->owner->wheels.push_back(static_cast<WheelCollider*>(s->collider));
        else looseWheels_.push_back(s);
    }
}

void PhysicsWorld::stepWheels(float dt) {
    if (wheels_.empty()) return;
    if (wheelsGrouped_ != collidersRead_) groupWheels();
    std::vector<Pose>& poses = poseScratch_;
    for (auto& bp : bodies_) {
        BodySlot& b = *bp;
        const std::vector<WheelCollider*>& group = b.wheels;
        if (group.empty() || !b.inWorld) continue;
        bool dynamic = !b.kinematic;
        if (dynamic && b.rb->getActivationState() == ISLAND_SLEEPING) {
            // It wakes when a wheel drives, or when a brake that held it is eased.
            bool rouse = std::any_of(group.begin(), group.end(), [](WheelCollider* w) {
                return w->motorTorque_ != 0 || (w->resting_ && w->brakeTorque_ < w->heldBrake_);
            });
            if (rouse) b.rb->activate(true);
        }
        bool awake = b.rb->getActivationState() != ISLAND_SLEEPING;
        if (!awake) continue;  // a sleeping body keeps its wheels where they are
        // Each wheel's pose in its body's (scaled) frame stands until the colliders are next read again
        // (see sync): the world pose is then the body's pose and that.
        const Transform& bodyT = b.body->transform();
        const Pose bodyPose = worldPose(bodyT);
        poses.resize(group.size());
        for (size_t i = 0; i < group.size(); ++i) {
            ColliderSlot& ws = *group[i]->slot_;
            if (ws.inBodyRead != collidersRead_) {
                const Pose inBody = poseInAncestor(group[i]->transform(), bodyT);
                // A wheel moved on its body (a wider track, another ride height) rests anew where
                // it now stands, rather than pulling the body back to where it stood.
                if (inBody.p != ws.inBody.p || inBody.q != ws.inBody.q) group[i]->resting_ = false;
                ws.inBody = inBody;
                ws.inBodyRead = collidersRead_;
            }
            poses[i] = compose(Pose{bodyPose.p, bodyPose.q, Vec3(1)}, ws.inBody);
        }
        if (dynamic) computeSprungMasses(b, group);
        for (size_t i = 0; i < group.size(); ++i) simulateWheel(*group[i], *group[i]->slot_, poses[i], dt, dynamic);
    }
    for (ColliderSlot* s : looseWheels_) static_cast<WheelCollider&>(*s->collider).grounded_ = false;
    // Every wheel reckoned with the bodies' velocities at the start of the step; their pushes go in
    // now, as the step's impulses rather than forces: Bullet's contact solver reckons with the turn
    // that applied forces give a body only after it has solved its contacts, so a body resting on a
    // stand or against a wall next to its wheels would slide there unchecked.
    for (const WheelPush& p : pushScratch_) p.body->applyImpulse(p.impulse, p.at);
    pushScratch_.clear();
}

// The wheel's ray from its top point down its suspension and tyre, skipping its own body and rig and
// every character's capsule; `ground` receives the body under the wheel when it stands on one.
bool PhysicsWorld::castWheel(const ColliderSlot& s, const Vec3& top, const Vec3& up, float length, RaycastHit& hit, BodySlot*& ground) {
    CastFilter f;
    f.layerMask = collisionMask(s.layer);
    f.ignoreObject = s.owner->rb.get();
    f.ignoreRig = s.rig;
    f.ignoreCapsules = true;
    ColliderSlot* under = nullptr;
    if (!raycast(top, -up, length, f, &hit, &under)) return false;
    // A body's own collider is what the hit's rigidbody names.
    ground = under && under->role == Role::Child ? under->owner : nullptr;
    return true;
}

void PhysicsWorld::simulateWheel(WheelCollider& w, ColliderSlot& s, const Pose& wp, float dt, bool applyForces) {
    BodySlot& b = *s.owner;
    btRigidBody& rb = *b.rb;
    const WheelParams params = wheelParams(w);
    const Vec3 up = glm::normalize(wp.q * Vec3(0, 1, 0));
    const Vec3 top = wp.p + wp.q * (wp.s * w.center());
    const float radius = wheelRadius(params);
    const float travelMax = suspensionTravel(params);
    const Quat steer = wp.q * glm::angleAxis(glm::radians(w.steerAngle_), Vec3(0, 1, 0));
    w.topPoint_ = top;
    w.wheelRotation_ = steer;
    w.posed_ = true;

    RaycastHit hit;
    BodySlot* ground = nullptr;
    if (!castWheel(s, top, up, travelMax + radius, hit, ground)) {
        w.grounded_ = false;
        w.resting_ = false;
        w.travel_ = travelMax;
        w.hit_ = WheelHit{};
        w.angularVelocity_ = freeSpin(params, w.angularVelocity_, dt);
        w.spinAngle_ = wrapAngle(w.spinAngle_ + w.angularVelocity_ * dt);
        return;
    }

    const float travel = hit.distance - radius;    // wheel centre below the top point
    const float compression = travelMax - travel;  // beyond travelMax when the wheel bottoms out
    w.travel_ = std::clamp(travel, 0.0f, travelMax);
    w.grounded_ = true;

    // The contact: forward along the ground, sideways across it, and the contact point's velocity
    // against the ground (which moves too when it is a body).
    const Vec3 n = hit.normal;
    const ContactFrame frame = contactFrame(steer, n);
    const Vec3 comWorld = toGlm(rb.getCenterOfMassPosition());
    Vec3 v = toGlm(rb.getVelocityInLocalPoint(toBt(hit.point - comWorld)));
    if (ground && ground->rb) v -= toGlm(ground->rb->getVelocityInLocalPoint(toBt(hit.point) - ground->rb->getCenterOfMassPosition()));
    const float vx = glm::dot(v, frame.forward), vy = glm::dot(v, frame.side);

    const float load = suspensionLoad(params, w.sprungMass_, glm::length(gravity_), compression, -glm::dot(v, up));

    // The mass that resists a push at the contact point is less than the body's (the body also turns),
    // and each wheel takes its share of it: cancelling the slip with the whole sprung mass would
    // overshoot and make the body rock.
    const float share = b.mass > 0 ? std::clamp(w.sprungMass_ / std::max(b.mass, 0.001f), 0.0f, 1.0f) : 0.25f;
    const btVector3 arm = toBt(hit.point - comWorld);
    auto massAlong = [&](const Vec3& dir) {
        btVector3 ad = arm.cross(toBt(dir));
        float inv = rb.getInvMass() + ad.dot(rb.getInvInertiaTensorWorld() * ad);
        return inv > 0 ? share / inv : 0.0f;
    };
    // A contact that moves slower than kRestSpeed against the ground comes to rest, and stays held at
    // that point until it moves faster, the wheel stands on something else or leaves the ground, or the
    // tyre cannot hold it. It is held across the wheel, and along it while braked; a free wheel rolls
    // on, its rest point going with it.
    TyreHold hold;
    const Collider* on = applyForces ? hit.collider.get() : nullptr;
    const bool slow = std::fabs(vx) < kRestSpeed && std::fabs(vy) < kRestSpeed;
    if (!on || !slow || w.restOn_ != on) w.resting_ = false;
    if (on && slow) {
        if (!w.resting_) {
            w.resting_ = true;
            w.restOn_ = on;
            w.restPoint_ = intoGround(ground, hit.point);
        }
        const Vec3 off = hit.point - fromGround(ground, w.restPoint_);
        hold.side = true;
        hold.sideOffset = glm::dot(off, frame.side);
        hold.forward = params.brakeTorque > 0;
        if (hold.forward) hold.forwardOffset = glm::dot(off, frame.forward);
        else w.restPoint_ = intoGround(ground, hit.point - frame.side * hold.sideOffset);
    }
    const TyreForce tyre = tyreForce(params, vx, vy, load, massAlong(frame.forward) * 0.9f, massAlong(frame.side) * 0.9f, dt, hold);
    if (!tyre.held) w.resting_ = false;  // rolling or sliding on
    w.heldBrake_ = w.resting_ && hold.forward ? params.brakeTorque : 0.0f;

    w.angularVelocity_ = groundSpin(params, w.angularVelocity_, vx, tyre, dt);
    w.spinAngle_ = wrapAngle(w.spinAngle_ + w.angularVelocity_ * dt);

    w.hit_.point = hit.point;
    w.hit_.normal = n;
    w.hit_.forwardDir = frame.forward;
    w.hit_.sidewaysDir = frame.side;
    w.hit_.force = load;
    w.hit_.forwardSlip = (w.angularVelocity_ * radius - vx) / std::max(std::fabs(vx), 1.0f);
    w.hit_.sidewaysSlip = std::copysign(tyre.slipAngle, vy);
    w.hit_.collider = hit.collider;

    if (!applyForces) return;
    const Vec3 force = n * load + frame.forward * tyre.longitudinal + frame.side * tyre.lateral;
    const Vec3 at = hit.point + up * w.forceAppPointDistance_;
    pushScratch_.push_back({&rb, toBt(force * dt), toBt(at - comWorld)});
    if (ground && ground->rb && ground->inWorld && !ground->kinematic && ground->rb->isActive())
        pushScratch_.push_back({ground->rb.get(), toBt(-force * dt), toBt(hit.point) - ground->rb->getCenterOfMassPosition()});
}

}  // namespace eng
