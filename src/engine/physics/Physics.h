#pragma once
// Scene queries and world settings of the current engine's physics world.
//
// Casts see the world as it stands at the call (objects moved by game code since the last physics step
// included). They ignore trigger colliders unless asked with QueryTriggerInteraction::Collide, and they
// ignore colliders whose object's layer is not in `layerMask`. A cast that starts inside a collider does
// not report that collider.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace eng {

class Transform;

enum class QueryTriggerInteraction { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's body; empty for static colliders
    Transform* transform() const;  // of the body when there is one, else of the collider
};

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    // Every layer but "ignore raycast" (layer 2).
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The first hit along the ray within maxDistance (a negative or infinite distance: unlimited).
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = -1,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = -1,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every hit along the ray, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance = -1,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // A sphere of `radius` swept from origin along direction. The distance is how far the sphere's
    // centre travels before it touches.
    static bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                           float maxDistance = -1, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    // World gravity, metres per second squared (default 0, -9.81, 0).
    static Vec3 gravity();
    static void setGravity(const Vec3& g);

    // Layer collision matrix: colliders on the two layers (0..31) do not collide (default: all collide).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Pushes transform changes made by game code to the physics world now (casts and steps do it on
    // their own).
    static void SyncTransforms();
};

}  // namespace eng
