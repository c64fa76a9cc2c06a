/*
 * Answers which camera fills the screen and turns screen points into world rays, using the
 * object's transform as the camera's pose. The main camera wins over depth, and the aspect ratio
 * falls back on the screen's. ScreenPointToRay has to agree with the projection built in
 * DrawListBuilder, or a picked point would not match the picture.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Camera, "Camera")

void Camera::reflect(ComponentBuilder<Camera>& r) {
    r.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("aspect", &Camera::aspect)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize);
}

float Camera::aspectRatio() const {
    if (aspect > 0) return aspect;
    int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Camera* Camera::main() {
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return FindObjectsOfType<Camera>(); }

Camera* Camera::drawing() {
    if (Camera* c = main()) return c;
    Camera* best = nullptr;
    // With >=, the later camera in the list wins when depths are equal.
    for (Camera* c : allCameras())
        if (!best || c->depth >= best->depth) best = c;
    return best;
}

void Camera::ScreenPointToRay(const Vec2& p, Vec3& origin, Vec3& direction) const {
    // At least 1, so a screen of no size cannot divide by zero.
    const float w = static_cast<float>(std::max(Screen::width(), 1)), h = static_cast<float>(std::max(Screen::height(), 1));
    // The point in the view's -1..1 square; cameras look along their +z with +x right and +y up.
    const float x = 2 * p.x / w - 1, y = 2 * p.y / h - 1;
    const float near = std::max(nearClipPlane, 1e-3f);
    const Transform& t = transform();
    Vec3 local;
    if (orthographic) {
        const float size = std::max(orthographicSize, 1e-3f);
        // Orthographic rays are parallel: the point shifts the origin, and the direction is
        // shared.
        origin = t.position() + t.rotation() * Vec3(x * size * aspectRatio(), y * size, near);
        direction = t.forward();
        return;
    }
    const float fov = std::clamp(std::isfinite(fieldOfView) ? fieldOfView : 60.0f, 1.0f, 179.0f);
    const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
    // With z at 1, local * near lies exactly on the near plane. On a screen 800 wide, p.x = 600
    // gives x = 0.5.
    local = Vec3(x * tanHalf * aspectRatio(), y * tanHalf, 1);
    direction = glm::normalize(t.rotation() * local);
    origin = t.position() + t.rotation() * (local * near);
}

}  // namespace eng
