#pragma once
// Tuning calls of the vehicle package on a car controller: suspension distance and camber per axle, and
// the headlight colour. The workshop, the scene's sliders and the car's start-up call them.
#include "engine/core/Math.h"

namespace pkg {

class CarController;

class CarCustomization {
public:
    // Suspension travel of the two front (rear) wheels, metres; a negative distance counts as 0.
    static void SetFrontSuspensionsDistances(CarController& car, float distance);
    static void SetRearSuspensionsDistances(CarController& car, float distance);
    // Camber of the two front (rear) wheels, degrees.
    static void SetFrontCambers(CarController& car, float camber);
    static void SetRearCambers(CarController& car, float camber);
    // The colour of the headlight beams.
    static void SetHeadlightsColor(CarController& car, const eng::Color& color);
};

}  // namespace pkg
