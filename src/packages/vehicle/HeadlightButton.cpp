/*
 * A pointer click and a call by name both end in Press, which looks up the manager and its active
 * vehicle afresh each time, so a change of car needs no rewiring here.
 */
#include "packages/vehicle/HeadlightButton.h"

#include "packages/vehicle/CarController.h"
#include "packages/vehicle/VehicleSceneManager.h"

namespace pkg {

ENG_REGISTER_COMPONENT(HeadlightButton, "HeadlightButton")

void HeadlightButton::reflect(eng::ComponentBuilder<HeadlightButton>& r) { r.method("Press", &HeadlightButton::Press); }

void HeadlightButton::Press() {
    const VehicleSceneManager* manager = VehicleSceneManager::Instance();
    if (CarController* car = manager ? manager->activePlayerVehicle.get() : nullptr) car->CycleHeadlights();
}

void HeadlightButton::OnPointerClick(const eng::PointerEventData&) { Press(); }

}  // namespace pkg
