/*
 * Places a camera relative to a target car once per late frame, after the view mode has chosen
 * between chasing, sitting inside and merely looking. In the chase view the distance is shared
 * state: a coroutine eases it after AutoFocus, and LateUpdate computes it directly the rest of the
 * time. The focusing flag decides which of the two owns it, with a deadline that hands it back if
 * the coroutine never finishes.
 */
#include "packages/vehicle/DrivingCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/VehicleSceneManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace pkg {

ENG_REGISTER_COMPONENT(DrivingCamera, "DrivingCamera")

namespace {
// Must equal the number of CameraMode values, since both the wrap-around and the range check rely
// on it.
constexpr int kModes = 6;

// A direction shorter than 1e-5 cannot be normalised meaningfully, as when the camera sits exactly
// on its focus, so it gives the identity rotation instead of NaNs.
eng::Quat lookRotation(const eng::Vec3& dir) {
    if (glm::length(dir) < 1e-5f) return eng::quatIdentity();
    return glm::quatLookAtLH(glm::normalize(dir), eng::Vec3(0, 1, 0));
}
}  // namespace

void DrivingCamera::reflect(eng::ComponentBuilder<DrivingCamera>& r) {
    r.field("target", &DrivingCamera::target)
        .field("targetController", &DrivingCamera::targetController)
        .field("cameraMode", &DrivingCamera::cameraMode)
        .field("thirdPersonDistance", &DrivingCamera::thirdPersonDistance)
        .field("thirdPersonHeight", &DrivingCamera::thirdPersonHeight)
        .field("inCarOffset", &DrivingCamera::inCarOffset)
        .field("thirdPersonFieldOfView", &DrivingCamera::thirdPersonFieldOfView)
        .field("inCarFieldOfView", &DrivingCamera::inCarFieldOfView)
        .field("fieldOfView", &DrivingCamera::fieldOfView)
        .field("autoFocus", &DrivingCamera::autoFocus)
        .field("autoFocusDuration", &DrivingCamera::autoFocusDuration)
        .field("autoFocusMargin", &DrivingCamera::autoFocusMargin);
    r.method("SetTarget", &DrivingCamera::SetTarget)
        .method("RemoveTarget", &DrivingCamera::RemoveTarget)
        .method("ChangeCamera", &DrivingCamera::ChangeCamera)
        .method("SetCameraMode", &DrivingCamera::SetCameraMode);
}

bool DrivingCamera::framingTwo() const { return static_cast<bool>(focusA_) && static_cast<bool>(focusB_); }

// Clearing the target also passes through here, so the camera stays recorded with the manager even
// with nothing to follow.
void DrivingCamera::SetTarget(eng::GameObject* go) {
    target = go;
    targetController = go ? go->GetComponent<CarController>() : nullptr;
    if (auto* manager = VehicleSceneManager::Instance()) manager->activePlayerCamera = this;
}

// From the last mode, 5, this gives (5 + 1) % 6 = 0, the third-person view.
void DrivingCamera::ChangeCamera() { switchTo(static_cast<CameraMode>((static_cast<int>(cameraMode) + 1) % kModes)); }

void DrivingCamera::SetCameraMode(int mode) {
    if (mode >= 0 && mode < kModes) switchTo(static_cast<CameraMode>(mode));
}

// The driver's head would fill the in-car view: the target is told by name ("EsconderCabeca" on
// entering the in-car view, "MostrarCabeca" on switching to any other), as the package knows nothing
// of the game's car.
void DrivingCamera::switchTo(CameraMode mode) {
    // Compared before the assignment below, so choosing the current mode again sends no messages.
    // The new mode is kept even when there is no car to tell.
    const bool changed = mode != cameraMode;
    cameraMode = mode;
    eng::GameObject* car = target.get();
    if (!changed || !car) return;
    const char* call = mode == CameraMode::InCar ? "EsconderCabeca" : "MostrarCabeca";
    for (const auto& c : car->components())
        if (c) c->CallMethod(call);
}

float DrivingCamera::distanceToFrame() const {
    const float base = std::isfinite(thirdPersonDistance) && thirdPersonDistance > 0 ? thirdPersonDistance : 6.0f;
    const eng::Transform* a = focusA_.get();
    const eng::Transform* b = focusB_.get();
    if (!a || !b) return base;
    // Both targets must fit: back off by their separation plus a margin, never closer than the usual view.
    const float separation = glm::length(a->position() - b->position());
    // A negative or non-finite margin counts as 0, so it can't pull the camera closer than the
    // separation requires.
    const float margin = std::isfinite(autoFocusMargin) ? std::max(0.0f, autoFocusMargin) : 0.0f;
    // With a base of 6, targets 8 apart and a margin of 2, the result is 6 + 8 + 2 = 16.
    return std::max(base, base + separation + margin);
}

// One null argument clears both handles, so a half-set pair is never stored here. A pair can still
// lose a member later, which is why the readers test both handles again.
void DrivingCamera::AutoFocus(eng::Transform* first, eng::Transform* second) {
    if (first && second) {
        focusA_ = first;
        focusB_ = second;
    } else {
        focusA_ = nullptr;
        focusB_ = nullptr;
    }
    // Easing starts from the distance on screen, so restarting halfway causes no jump. The
    // negative initial value means no distance has been computed yet.
    const float from = currentDistance_ >= 0 ? currentDistance_ : thirdPersonDistance;
    // Has to come before the new routine starts: it ends a running easing that would otherwise
    // write the same distance, and called later it would end the new one too.
    StopAllCoroutines();
    focusing_ = true;
    focusUntil_ = eng::Time::time() + std::max(0.0f, std::isfinite(autoFocusDuration) ? autoFocusDuration : 0.0f);
    StartCoroutine(RotinaAutoFocus(from));
}

// The starting distance is fixed, but the goal is measured again each frame, so the easing still
// lands correctly when the targets move meanwhile. A duration of zero skips the loop and goes
// straight to the final framing.
eng::Routine DrivingCamera::RotinaAutoFocus(float from) {
    const float duration = std::isfinite(autoFocusDuration) && autoFocusDuration > 0 ? autoFocusDuration : 0.0f;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await eng::WaitFrame{};
        elapsed += eng::Time::deltaTime();
        const float k = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float s = k * k * (3 - 2 * k);  // ease in and out
        // A quarter of the way through, s = 0.0625 * 2.5 = 0.156, so easing from 6 to 16 has
        // reached about 7.56.
        currentDistance_ = from + (distanceToFrame() - from) * s;
    }
    // Set the exact framing before clearing the flag, as LateUpdate takes over the distance from
    // then on.
    currentDistance_ = distanceToFrame();
    focusing_ = false;
}

eng::Camera* DrivingCamera::camera() const { return gameObject().GetComponentInChildren<eng::Camera>(true); }

void DrivingCamera::LateUpdate() {
    eng::GameObject* go = target.get();
    if (!go) return;
    const eng::Transform& t = go->transform();
    eng::Transform& self = transform();
    switch (cameraMode) {
        case CameraMode::ThirdPerson: {
            // While two targets are framed, the routine keeps the distance fitted to their separation.
            const eng::Transform* a = focusA_.get();
            const eng::Transform* b = focusB_.get();
            const bool two = a && b;
            // Outside the easing the distance keeps fitting the pair (or the usual view once one is gone).
            if (focusing_ && eng::Time::time() > focusUntil_ + 0.5f) focusing_ = false;
            // The negative case covers an easing that has not written a distance yet; placing the
            // camera with -1 would put it in front of the car.
            if (!focusing_ || currentDistance_ < 0) currentDistance_ = distanceToFrame();
            const float distance = currentDistance_;
            const eng::Vec3 centre = two ? (a->position() + b->position()) * 0.5f : t.position();
            // The camera aims at half its own height above the centre. With the default distance 6
            // and height 2, it sits 6 behind and 2 up, and looks at a point 1 up, so it tilts
            // slightly down.
            eng::Vec3 focus = centre + eng::Vec3(0, thirdPersonHeight * 0.5f, 0);
            // The backward direction comes from the target car even when two objects are framed;
            // only the centre moves to their midpoint.
            eng::Vec3 eye = centre - t.forward() * distance + eng::Vec3(0, thirdPersonHeight, 0);
            self.setPositionAndRotation(eye, lookRotation(focus - eye));
            fieldOfView = thirdPersonFieldOfView;
            break;
        }
        case CameraMode::InCar:
            self.setPositionAndRotation(t.TransformPoint(inCarOffset), t.rotation());
            fieldOfView = inCarFieldOfView;
            break;
        // The remaining modes only turn the camera, and leave the field of view as the previous
        // view set it.
        default:
            self.setRotation(lookRotation(t.position() - self.position()));
            break;
    }
    if (auto* cam = camera()) cam->fieldOfView = fieldOfView;
}

}  // namespace pkg
