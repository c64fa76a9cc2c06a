#pragma once
// The vehicle package's driving camera: follows its target car in one of several views. It works the
// eng::Camera on its own object (or below it): each late frame it places the camera for the view and
// gives it the view's field of view.
//
// View modes: 0 third person (behind and above the car), 1 in the car (at the driver's seat),
// 2 by the wheel, 3 fixed, 4 cinematic, 5 top-down. Modes other than third person and in-car keep the
// camera where it is and only look at the car.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace eng {
class Camera;
}  // namespace eng

namespace pkg {

class CarController;

enum class CameraMode { ThirdPerson, InCar, Wheel, Fixed, Cinematic, Top };

class DrivingCamera : public eng::Component {
    ENG_COMPONENT(DrivingCamera, eng::Component)

    eng::Ref<eng::GameObject> target;
    eng::Ref<CarController> targetController;  // the target's car controller, when it has one
    CameraMode cameraMode = CameraMode::ThirdPerson;
    float thirdPersonDistance = 6;
    float thirdPersonHeight = 2;
    eng::Vec3 inCarOffset{-0.35f, 1.1f, 0.1f};  // driver's eye point in the car's space
    float thirdPersonFieldOfView = 55;
    float inCarFieldOfView = 60;
    float fieldOfView = 55;  // the field of view in use
    bool autoFocus = true;   // third-person auto-focus: frame the car (and its trailer) again when hitching changes
    float autoFocusDuration = 1;  // seconds the auto-focus takes to reach its framing
    float autoFocusMargin = 2;    // metres kept beyond the farther of two framed targets

    // Follows `go` from now on (nullptr: no target). The package's scene manager records this camera
    // as the player's.
    void SetTarget(eng::GameObject* go);
    void RemoveTarget() { SetTarget(nullptr); }
    // Next view mode, wrapping after the last. A change of view tells the target's components to hide
    // the driver's head in the in-car view ("EsconderCabeca") and show it in the others ("MostrarCabeca").
    void ChangeCamera();
    void SetCameraMode(int mode);  // out-of-range modes are ignored

    // Auto-focus: with two targets (a trailer and its car) the third-person view moves back until both
    // fit, looking at the point between them; without targets (either null) it frames its own car again.
    // Restarting replaces a running auto-focus.
    void AutoFocus(eng::Transform* first, eng::Transform* second);
    // The third-person distance in use (grows while two targets are framed).
    float currentDistance() const { return currentDistance_; }
    bool framingTwo() const;

    eng::Camera* camera() const;

    void LateUpdate() override;

private:
    void switchTo(CameraMode mode);
    eng::Routine RotinaAutoFocus(float from);
    float distanceToFrame() const;

    eng::Ref<eng::Transform> focusA_;
    eng::Ref<eng::Transform> focusB_;
    float currentDistance_ = -1;  // < 0: not set yet, use thirdPersonDistance
    bool focusing_ = false;       // the auto-focus routine is easing the distance
    float focusUntil_ = 0;        // when the easing ends (a routine stopped from outside is not waited for)
};

}  // namespace pkg

template <>
struct eng::EnumTraits<pkg::CameraMode> {
    static std::vector<std::pair<std::string, int>> values() {
        return {{"ThirdPerson", 0}, {"InCar", 1}, {"Wheel", 2}, {"Fixed", 3}, {"Cinematic", 4}, {"Top", 5}};
    }
};
