#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"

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

}  // namespace eng
