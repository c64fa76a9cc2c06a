#include "packages/vehicle/CarController.h"

#include "packages/vehicle/VehicleSceneManager.h"

namespace pkg {

ENG_REGISTER_COMPONENT(CarController, "CarController")

void CarWheel::reflect(eng::RecordBuilder<CarWheel>& r) {
    r.field("wheelCollider", &CarWheel::wheelCollider).field("camber", &CarWheel::camber);
}

void CarController::reflect(eng::ComponentBuilder<CarController>& r) {
    r.field("canControl", &CarController::canControl)
        .field("engineRunning", &CarController::engineRunning)
        .field("speed", &CarController::speed)
        .field("engineRPM", &CarController::engineRPM)
        .field("minEngineRPM", &CarController::minEngineRPM)
        .field("maxEngineRPM", &CarController::maxEngineRPM)
        .field("maxSpeed", &CarController::maxSpeed)
        .field("currentGear", &CarController::currentGear)
        .field("totalGears", &CarController::totalGears)
        .field("reversing", &CarController::reversing)
        .field("fuelTank", &CarController::fuelTank)
        .field("fuelTankCapacity", &CarController::fuelTankCapacity)
        .field("throttleInput", &CarController::throttleInput)
        .field("brakeInput", &CarController::brakeInput)
        .field("steerInput", &CarController::steerInput)
        .field("driveType", &CarController::driveType)
        .field("frontLeftWheel", &CarController::frontLeftWheel)
        .field("frontRightWheel", &CarController::frontRightWheel)
        .field("rearLeftWheel", &CarController::rearLeftWheel)
        .field("rearRightWheel", &CarController::rearRightWheel)
        .field("headlightColor", &CarController::headlightColor)
        .field("headlights", &CarController::headlights)
        .field("lowBeamHeadlightsOn", &CarController::lowBeamHeadlightsOn)
        .field("attachedTrailer", &CarController::attachedTrailer);
    r.method("StartEngine", &CarController::StartEngine)
        .method("KillEngine", &CarController::KillEngine)
        .method("KillOrStartEngine", &CarController::KillOrStartEngine)
        .method("SetCanControl", &CarController::SetCanControl)
        .method("SetDriveType", &CarController::SetDriveType)
        .method("ToggleHeadlights", &CarController::ToggleHeadlights);
}

std::array<eng::WheelCollider*, 4> CarController::wheels() const {
    return {frontLeftWheel.wheelCollider.get(), frontRightWheel.wheelCollider.get(), rearLeftWheel.wheelCollider.get(),
            rearRightWheel.wheelCollider.get()};
}

void CarController::StartEngine() { engineRunning = true; }

void CarController::KillEngine() {
    engineRunning = false;
    engineRPM = 0;
}

void CarController::KillOrStartEngine() {
    if (engineRunning) KillEngine();
    else StartEngine();
}

void CarController::SetDriveType(int type) {
    if (type >= 0 && type <= 2) driveType = static_cast<WheelDrive>(type);
}

void CarController::ToggleHeadlights() {
    lowBeamHeadlightsOn = !lowBeamHeadlightsOn;
    for (auto& light : headlights)
        if (light) light->setEnabled(lowBeamHeadlightsOn);
}

void CarController::OnEnable() { VehicleSceneManager::RegisterVehicle(*this); }

void CarController::OnDisable() { VehicleSceneManager::UnregisterVehicle(*this); }

void CarController::CheckContent(std::vector<std::string>& problems) const {
    const char* names[] = {"frontLeftWheel", "frontRightWheel", "rearLeftWheel", "rearRightWheel"};
    auto all = wheels();
    for (size_t i = 0; i < all.size(); ++i)
        if (!all[i]) problems.push_back(std::string(names[i]) + ".wheelCollider is empty");
    if (fuelTankCapacity < 0 || fuelTank < 0) problems.push_back("the fuel tank cannot hold a negative amount");
    if (maxEngineRPM <= minEngineRPM) problems.push_back("maxEngineRPM must be above minEngineRPM");
}

}  // namespace pkg
