#pragma once
// The revolutions feed of a roar object with the light engine sound: it bridges the vehicle package's
// car controller on the car's root to the engine sound on its own object. On its first frame it copies
// the car's revolution limit and top speed into the engine sound and silences the car's own engine
// sources ("All Audio Sources/..." under the car's root) with its silent clip; every frame it passes
// on the revolutions, speed, gear change, reversing and the gas pedal.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "packages/vehicle/CarController.h"

class Motorvoz_mobile;

class MotorvozAlimentacao_mobile : public eng::Component {
    ENG_COMPONENT(MotorvozAlimentacao_mobile, eng::Component)

    const eng::AudioClip* somSilencioso = nullptr;

    void Start() override;
    void Update() override;

private:
    eng::Ref<pkg::CarController> carController;
    eng::Ref<Motorvoz_mobile> engineSound;
};
