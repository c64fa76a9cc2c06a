#pragma once
// The revolutions feed of a roar object with the full engine sound (Motorvoz): as the light feed, and
// the pedal by a throttle threshold, released while the gearbox changes gear when
// `soltarPedalNaTroca` is set; a backwards car presses the pedal on reverse throttle.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "packages/vehicle/CarController.h"

class Motorvoz;

class MotorvozAlimentacao : public eng::Component {
    ENG_COMPONENT(MotorvozAlimentacao, eng::Component)

    const eng::AudioClip* somSilencioso = nullptr;
    float limiarPedal = 0.01f;
    bool soltarPedalNaTroca = true;

    void Start() override;
    void Update() override;

private:
    eng::Ref<pkg::CarController> carController;
    eng::Ref<Motorvoz> engineSound;
};
