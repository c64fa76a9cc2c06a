#pragma once
// The vehicle package's view of the scene: every registered vehicle, the player's vehicle and the
// driving camera.
//
// Registration is kept for the whole run rather than by the manager object, so cars enabled before the
// manager exists are counted: a car controller registers when it is enabled and leaves the list when it
// is disabled or destroyed. AllVehicles lists the enabled ones in the order they registered.
//
// The manager component itself is found by type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"

#include <vector>

namespace eng {
class Camera;
}  // namespace eng

namespace pkg {

class CarController;
class DrivingCamera;

class VehicleSceneManager : public eng::Component {
    ENG_COMPONENT(VehicleSceneManager, eng::Component)

    eng::Ref<CarController> activePlayerVehicle;
    eng::Ref<DrivingCamera> activePlayerCamera;

    static VehicleSceneManager* Instance();

    static void RegisterVehicle(CarController& car);
    static void UnregisterVehicle(CarController& car);
    // Enabled vehicles in registration order.
    static std::vector<CarController*> AllVehicles();

    void RegisterPlayer(CarController* car);
    void DeRegisterPlayer();
    // The camera the player sees through: the driving camera's, else the scene's main camera.
    eng::Camera* activeMainCamera() const;

private:
    static eng::Ref<VehicleSceneManager> instance_;
};

}  // namespace pkg
