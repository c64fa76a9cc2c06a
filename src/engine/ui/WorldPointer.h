#pragma once
// Presses that no interface graphic takes reach the 3D world: the object under a screen point is
// found along the ray from the drawing camera through it, nearest collider first. A trigger volume
// without a pointer taker (an invisible zone) lets the ray through; the first solid collider stops it,
// so a wall in front of a button in the world keeps the press from it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace eng::pointer {

// The collider's object under `screenPoint` (pixels, origin bottom-left) that takes a pointer event
// (itself or a parent), or nullptr.
GameObject* worldObjectAt(const Vec2& screenPoint);

}  // namespace eng::pointer
