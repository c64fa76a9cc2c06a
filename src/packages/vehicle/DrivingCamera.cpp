#include "packages/vehicle/DrivingCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/VehicleSceneManager.h"

#include <glm/gtc/quaternion.hpp>

namespace pkg {

ENG_REGISTER_COMPONENT(DrivingCamera, "DrivingCamera")

namespace {
constexpr int kModes = 6;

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
        .field("autoFocus", &DrivingCamera::autoFocus);
    r.method("SetTarget", &DrivingCamera::SetTarget)
        .method("RemoveTarget", &DrivingCamera::RemoveTarget)
        .method("ChangeCamera", &DrivingCamera::ChangeCamera)
        .method("SetCameraMode", &DrivingCamera::SetCameraMode);
}

void DrivingCamera::SetTarget(eng::GameObject* go) {
    target = go;
    targetController = go ? go->GetComponent<CarController>() : nullptr;
    if (auto* manager = VehicleSceneManager::Instance()) manager->activePlayerCamera = this;
}

void DrivingCamera::ChangeCamera() { cameraMode = static_cast<CameraMode>((static_cast<int>(cameraMode) + 1) % kModes); }

void DrivingCamera::SetCameraMode(int mode) {
    if (mode >= 0 && mode < kModes) cameraMode = static_cast<CameraMode>(mode);
}

eng::Camera* DrivingCamera::camera() const { return gameObject().GetComponentInChildren<eng::Camera>(true); }

void DrivingCamera::LateUpdate() {
    eng::GameObject* go = target.get();
    if (!go) return;
    const eng::Transform& t = go->transform();
    eng::Transform& self = transform();
    switch (cameraMode) {
        case CameraMode::ThirdPerson: {
            eng::Vec3 focus = t.position() + eng::Vec3(0, thirdPersonHeight * 0.5f, 0);
            eng::Vec3 eye = t.position() - t.forward() * thirdPersonDistance + eng::Vec3(0, thirdPersonHeight, 0);
            self.setPositionAndRotation(eye, lookRotation(focus - eye));
            fieldOfView = thirdPersonFieldOfView;
            break;
        }
        case CameraMode::InCar:
            self.setPositionAndRotation(t.TransformPoint(inCarOffset), t.rotation());
            fieldOfView = inCarFieldOfView;
            break;
        default:
            self.setRotation(lookRotation(t.position() - self.position()));
            break;
    }
    if (auto* cam = camera()) cam->fieldOfView = fieldOfView;
}

}  // namespace pkg
