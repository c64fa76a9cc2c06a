/*
 * Holds the vehicle package's settings in an engine system and routes each static getter and
 * setter through current(), which picks the instance. Cars read the behaviour as a reference to
 * one of two constant tables selected by the preset.
 */
#include "packages/vehicle/VehicleSettings.h"

#include "engine/core/Log.h"

#include <memory>

namespace pkg {
namespace {

// Its initialiser runs for the side effect: it hands the engine a factory for this system during
// static initialisation.
const bool registered = [] {
    eng::Engine::registerSystem(0, [](eng::Engine&) -> std::unique_ptr<eng::EngineSystem> { return std::make_unique<VehicleSettings>(); });
    return true;
}();

constexpr DrivingBehavior kSimulatorBehavior{};
// Fields not named keep a neutral value. A 30 degree steer angle becomes 39 with the factor 1.3.
constexpr DrivingBehavior kDriftBehavior{.rearSidewaysGrip = 0.6f, .steerScale = 1.3f, .tractionControl = false};

}  // namespace

VehicleSettings& VehicleSettings::current() {
    if (eng::Engine::hasCurrent())
        if (auto* s = eng::Engine::current().system<VehicleSettings>()) return *s;
    // Values set on this instance are not carried over to an engine's own system.
    static VehicleSettings fallback;
    return fallback;
}

int VehicleSettings::drivingBehaviorPreset() { return current().preset_; }

const DrivingBehavior& VehicleSettings::drivingBehavior() {
    return current().preset_ == kDrift ? kDriftBehavior : kSimulatorBehavior;
}

void VehicleSettings::setDrivingBehaviorPreset(int preset) {
    // Valid numbers are not contiguous: 1 is refused although 0 and 2 are accepted.
    if (preset != kSimulator && preset != kDrift) {
        eng::log::warn("VehicleSettings: no driving behaviour preset {}; keeping {}", preset, current().preset_);
        return;
    }
    current().preset_ = preset;
}

MobileInputMode VehicleSettings::mobileInputMode() { return current().inputMode_; }
void VehicleSettings::setMobileInputMode(MobileInputMode mode) { current().inputMode_ = mode; }

bool VehicleSettings::automaticGear() { return current().automaticGear_; }
void VehicleSettings::setAutomaticGear(bool on) { current().automaticGear_ = on; }

}  // namespace pkg
