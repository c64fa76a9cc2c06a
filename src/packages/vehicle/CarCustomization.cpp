/*
 * Copies one tuning value onto both wheels of an axle, or onto the whole set of headlights, of the
 * car passed in; the class holds no state of its own. Suspension goes through a helper straight to
 * the wheel colliders, while camber is only stored on the wheel records.
 */
#include "packages/vehicle/CarCustomization.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "packages/vehicle/CarController.h"

#include <algorithm>

namespace pkg {
namespace {
void setSuspension(CarWheel& w, float distance) {
    // A wheel without a collider is skipped. Negative input is raised to zero, so -0.1 sets 0.
    if (auto* c = w.wheelCollider.get()) c->setSuspensionDistance(std::max(0.0f, distance));
}
}  // namespace

void CarCustomization::SetFrontSuspensionsDistances(CarController& car, float distance) {
    setSuspension(car.frontLeftWheel, distance);
    setSuspension(car.frontRightWheel, distance);
}

void CarCustomization::SetRearSuspensionsDistances(CarController& car, float distance) {
    setSuspension(car.rearLeftWheel, distance);
    setSuspension(car.rearRightWheel, distance);
}

void CarCustomization::SetFrontCambers(CarController& car, float camber) {
    car.frontLeftWheel.camber = camber;
    car.frontRightWheel.camber = camber;
}

void CarCustomization::SetRearCambers(CarController& car, float camber) {
    car.rearLeftWheel.camber = camber;
    car.rearRightWheel.camber = camber;
}

void CarCustomization::SetHeadlightsColor(CarController& car, const eng::Color& color) {
    // The controller's own colour is set as well as the lights', so the two agree even when a
    // light handle is empty.
    car.headlightColor = color;
    for (auto& light : car.headlights)
        if (light) light->color = color;
}

}  // namespace pkg
