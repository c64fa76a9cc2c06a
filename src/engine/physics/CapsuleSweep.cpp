#include "engine/physics/CapsuleSweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng::phys {

namespace {

// A shape within this of the skin counts as reached.
constexpr float kReached = 1e-4f;
// A motion closing on a shape more slowly than this (per metre travelled) runs along it.
constexpr float kAlong = 1e-3f;
// Cores closer than this overlap: no direction can be told from their closest points.
constexpr float kInside = 1e-5f;

bool boundsOverlap(const Vec3& lo1, const Vec3& hi1, const Vec3& lo2, const Vec3& hi2) {
    return lo1.x <= hi2.x && lo2.x <= hi1.x && lo1.y <= hi2.y && lo2.y <= hi1.y && lo1.z <= hi2.z && lo2.z <= hi1.z;
}

// The parameter along `a` + s (`b` - `a`), s in 0..1, of the point closest to the box core (local
// coordinates). The squared distance to a box is a sum over the axes of a quadratic outside each slab
// and zero within it, so along the segment it is quadratic between the points where the segment
// crosses a slab's planes: each piece is minimised on its own.
float closestOnSegmentToBox(const Vec3& a, const Vec3& b, const Vec3& e) {
    const Vec3 u = b - a;
    float cuts[8] = {0, 1};
    int n = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(u[i]) < 1e-9f) continue;
        for (float side : {-1.0f, 1.0f}) {
            const float c = (side * e[i] - a[i]) / u[i];
            if (!(c > 0 && c < 1)) continue;
            int k = n++;  // insertion keeps the (at most eight) cuts in order
            for (; k > 0 && cuts[k - 1] > c; --k) cuts[k] = cuts[k - 1];
            cuts[k] = c;
        }
    }
    float best = std::numeric_limits<float>::max(), bestS = 0;
    for (int k = 0; k + 1 < n; ++k) {
        const float s0 = cuts[k], s1 = cuts[k + 1], mid = 0.5f * (s0 + s1);
        float qa = 0, qb = 0, qc = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = a[i] + mid * u[i];
            float o;
            if (x > e[i]) o = a[i] - e[i];
            else if (x < -e[i]) o = a[i] + e[i];
            else continue;
            qa += u[i] * u[i];
            qb += 2 * o * u[i];
            qc += o * o;
        }
        const float s = qa > 1e-12f ? std::clamp(-qb / (2 * qa), s0, s1) : s0;
        const float v = (qa * s + qb) * s + qc;
        if (v < best) {
            best = v;
            bestS = s;
        }
    }
    return bestS;
}

float closestOnSegmentToPoint(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 u = b - a;
    const float uu = glm::dot(u, u);
    return uu > 1e-12f ? std::clamp(glm::dot(p - a, u) / uu, 0.0f, 1.0f) : 0.0f;
}

// Closest points of two segments (the parameters along each), after Ericson's Real-Time Collision
// Detection, 5.1.9.
void closestOfSegments(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, float& s, float& t) {
    const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float eps = 1e-12f;
    if (a <= eps && e <= eps) {
        s = t = 0;
        return;
    }
    if (a <= eps) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    const float c = glm::dot(d1, r);
    if (e <= eps) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    const float b = glm::dot(d1, d2), denom = a * e - b * b;
    s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

Vec3 toLocal(const RoundShape& box, const Vec3& p) {
    const Vec3 d = p - box.center;
    return Vec3(glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2]));
}

}  // namespace

RoundShape RoundShape::box(const Vec3& center, const glm::mat3& axes, const Vec3& halfExtents) {
    RoundShape s;
    s.kind = Box;
    s.center = center;
    s.axes = axes;
    s.halfExtents = halfExtents;
    Vec3 reach(0);
    for (int i = 0; i < 3; ++i) reach += glm::abs(axes[i]) * halfExtents[i];
    s.lo = center - reach;
    s.hi = center + reach;
    return s;
}

RoundShape RoundShape::sphere(const Vec3& center, float radius) {
    RoundShape s;
    s.kind = Point;
    s.a = s.b = s.center = center;
    s.radius = radius;
    s.lo = center - Vec3(radius);
    s.hi = center + Vec3(radius);
    return s;
}

RoundShape RoundShape::capsule(const Vec3& a, const Vec3& b, float radius) {
    RoundShape s;
    s.kind = Segment;
    s.a = a;
    s.b = b;
    s.center = 0.5f * (a + b);
    s.radius = radius;
    s.lo = glm::min(a, b) - Vec3(radius);
    s.hi = glm::max(a, b) + Vec3(radius);
    return s;
}

CoreDistance closestToCore(const RoundShape& shape, const Vec3& a, const Vec3& b) {
    CoreDistance d;
    switch (shape.kind) {
        case RoundShape::Box: {
            const Vec3 la = toLocal(shape, a), lb = toLocal(shape, b);
            const float s = closestOnSegmentToBox(la, lb, shape.halfExtents);
            const Vec3 q = la + s * (lb - la);
            const Vec3 p = glm::clamp(q, -shape.halfExtents, shape.halfExtents);
            d.onSegment = a + s * (b - a);
            d.onShape = shape.center + shape.axes * p;
            break;
        }
        case RoundShape::Point:
            d.onSegment = a + closestOnSegmentToPoint(a, b, shape.a) * (b - a);
            d.onShape = shape.a;
            break;
        case RoundShape::Segment: {
            float s, t;
            closestOfSegments(a, b, shape.a, shape.b, s, t);
            d.onSegment = a + s * (b - a);
            d.onShape = shape.a + t * (shape.b - shape.a);
            break;
        }
    }
    d.distance = glm::length(d.onSegment - d.onShape);
    return d;
}

bool sweepCapsule(const std::vector<RoundShape>& shapes, const Capsule& capsule, const Vec3& dir, float length, float skin,
                  bool backOff, SweepHit& hit) {
    const Capsule end = capsule.moved(dir * length);
    const Vec3 lo = glm::min(capsule.lo(), end.lo()) - Vec3(skin), hi = glm::max(capsule.hi(), end.hi()) + Vec3(skin);
    bool found = false;
    float best = length;
    for (const RoundShape& shape : shapes) {
        if (!boundsOverlap(lo, hi, shape.lo, shape.hi)) continue;
        const float reach = capsule.radius + shape.radius + skin;
        CoreDistance d = closestToCore(shape, capsule.a, capsule.b);
        if (d.distance < kInside) continue;
        Vec3 n = (d.onSegment - d.onShape) / d.distance;
        float gap = d.distance - reach, slope = glm::dot(n, dir), t = 0;
        if (gap <= kReached) {
            if (slope > -kAlong) continue;  // running along it or leaving it
            if (backOff && gap < 0) t = std::max(gap / -slope, -2 * skin);
        } else {
            // Newton's steps on a convex distance stay short of the contact; each lands on the
            // tangent's root, which the distance has not reached yet.
            bool reached = false;
            for (int i = 0; i < 32; ++i) {
                if (slope >= -1e-6f) break;  // the distance grows from here on
                t += gap / -slope;
                if (t > best) break;
                d = closestToCore(shape, capsule.a + dir * t, capsule.b + dir * t);
                reached = d.distance < kInside;
                if (reached) break;
                n = (d.onSegment - d.onShape) / d.distance;
                gap = d.distance - reach;
                slope = glm::dot(n, dir);
                reached = gap <= kReached || i == 31;
                if (reached) break;
            }
            if (!reached) continue;
        }
        if (found && t >= best) continue;
        found = true;
        best = t;
        hit.travel = t;
        hit.normal = n;
        hit.point = d.onShape + n * shape.radius;
        hit.shape = &shape;
    }
    return found;
}

Vec3 depenetration(const RoundShape& shape, const Capsule& capsule, float skin, const Vec3& from) {
    const float reach = capsule.radius + shape.radius;
    const CoreDistance d = closestToCore(shape, capsule.a, capsule.b);
    if (d.distance >= reach) return Vec3(0);
    if (d.distance >= kInside) return (d.onSegment - d.onShape) / d.distance * (reach + skin - d.distance);
    const Vec3 mid = 0.5f * (capsule.a + capsule.b);
    if (shape.kind != RoundShape::Box) {
        Vec3 away = from - shape.center;
        away.y = std::max(away.y, 0.0f);
        const float len = glm::length(away);
        return (len > 1e-4f ? away / len : Vec3(0, 1, 0)) * (reach + skin);
    }
    // Out through one face of the box, far enough that the whole axis is clear of it.
    const Vec3 la = toLocal(shape, capsule.a), lb = toLocal(shape, capsule.b), lf = toLocal(shape, from);
    const Vec3& e = shape.halfExtents;
    const bool fromNear = glm::length(from - mid) > 1e-4f;
    int bestAxis = 1;
    float bestSide = 1, bestPush = std::numeric_limits<float>::max(), bestOut = 0;
    for (int i = 0; i < 3; ++i)
        for (float side : {-1.0f, 1.0f}) {
            const float push = (side > 0 ? e[i] - std::min(la[i], lb[i]) : std::max(la[i], lb[i]) + e[i]) + reach + skin;
            const float out = fromNear ? side * lf[i] - e[i] : 0;  // how far `from` lies outside this face
            const bool better = out > 0 || bestOut > 0 ? out > bestOut : push < bestPush;
            if (better) {
                bestAxis = i;
                bestSide = side;
                bestPush = push;
                bestOut = out;
            }
        }
    return shape.axes[bestAxis] * (bestSide * bestPush);
}

}  // namespace eng::phys
