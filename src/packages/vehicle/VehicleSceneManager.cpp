/*
 * Keeps a process-wide list of car handles beside a lazily found manager component that names the
 * player's car and camera. Cars enter and leave the list through static calls that need no
 * manager, and each of these calls, like each listing, also drops handles whose car is gone.
 * Callers go through Instance and must handle a null result.
 */
#include "packages/vehicle/VehicleSceneManager.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/CarController.h"
#include "packages/vehicle/DrivingCamera.h"

#include <algorithm>

namespace pkg {

ENG_REGISTER_COMPONENT(VehicleSceneManager, "VehicleSceneManager")

eng::Ref<VehicleSceneManager> VehicleSceneManager::instance_;

namespace {
// A function-local static is built on first use, so a car can register without depending on the
// initialisation order of other source files.
std::vector<eng::Ref<CarController>>& registry() {
    static std::vector<eng::Ref<CarController>> r;
    return r;
}
// Destroyed cars (and cars of an engine that is gone) read as empty handles; drop them.
void prune() {
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const eng::Ref<CarController>& c) { return !c; }), r.end());
}
}  // namespace

void VehicleSceneManager::reflect(eng::ComponentBuilder<VehicleSceneManager>& r) {
    r.field("activePlayerVehicle", &VehicleSceneManager::activePlayerVehicle)
        .field("activePlayerCamera", &VehicleSceneManager::activePlayerCamera);
    r.method("RegisterPlayer", &VehicleSceneManager::RegisterPlayer)
        .method("DeRegisterPlayer", &VehicleSceneManager::DeRegisterPlayer);
}

// The search runs only while no live manager is held, and is skipped without a current engine; the
// result is then null.
VehicleSceneManager* VehicleSceneManager::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<VehicleSceneManager>();
    return instance_.get();
}

void VehicleSceneManager::RegisterVehicle(CarController& car) {
    prune();
    auto& r = registry();
    // Registering twice keeps the single entry and its original place in the order.
    if (std::find(r.begin(), r.end(), eng::Ref<CarController>(car)) == r.end()) r.emplace_back(car);
}

void VehicleSceneManager::UnregisterVehicle(CarController& car) {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), eng::Ref<CarController>(car)), r.end());
    prune();
}

std::vector<CarController*> VehicleSceneManager::AllVehicles() {
    prune();
    std::vector<CarController*> out;
    // Every handle can be dereferenced here because the empty ones were pruned just above.
    for (const auto& c : registry())
        if (c->isActiveAndEnabled()) out.push_back(c.get());
    return out;
}

void VehicleSceneManager::RegisterPlayer(CarController* car) { activePlayerVehicle = car; }

void VehicleSceneManager::DeRegisterPlayer() { activePlayerVehicle.reset(); }

// A driving camera whose render camera is missing or disabled is passed over in favour of the main
// camera.
eng::Camera* VehicleSceneManager::activeMainCamera() const {
    if (auto* cam = activePlayerCamera.get())
        if (auto* c = cam->camera(); c && c->isActiveAndEnabled()) return c;
    return eng::Camera::main();
}

}  // namespace pkg
