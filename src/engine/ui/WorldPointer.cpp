/*
 * Turns a screen point into a ray from the drawing camera and walks its hits in order, returning
 * the first object that can take a press, click or drag.
 */
#include "engine/ui/WorldPointer.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"

#include <cmath>

namespace eng::pointer {

GameObject* worldObjectAt(const Vec2& screenPoint) {
    const Camera* cam = Camera::drawing();
    if (!cam) return nullptr;
    Vec3 origin, direction;
    cam->ScreenPointToRay(screenPoint, origin, direction);
    // An infinite, NaN, zero or negative far plane falls back to 1000, so the ray keeps a finite,
    // positive length.
    const float reach = std::isfinite(cam->farClipPlane) && cam->farClipPlane > 0 ? cam->farClipPlane : 1000.0f;
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, direction, reach, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide)) {
        Collider* collider = hit.collider.get();
        if (!collider) continue;
        GameObject* go = &collider->gameObject();
        // Takers are tested before solidity, so a trigger volume with a handler still gets the
        // press.
        if (handlerObject(go, Event::Down) || handlerObject(go, Event::Click) || dragObject(go)) return go;
        if (!collider->isTrigger()) return nullptr;
    }
    return nullptr;
}

}  // namespace eng::pointer
