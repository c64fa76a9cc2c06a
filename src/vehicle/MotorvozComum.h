#pragma once
// What the engine-roar components share: making and letting go of a layer's audio source, the
// revolutions ratio, and the player's listener.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "packages/vehicle/CarController.h"

#include <string>

namespace motorvoz {

// How every source a roar component creates is set up.
struct ConfigFonte {
    float spatialBlend = 1;
    eng::AudioRolloffMode rolloff = eng::AudioRolloffMode::Custom;
    float dopplerLevel = 1;
    float minDistance = 1;
    float maxDistance = 50;
    std::string grupo;  // output group; empty: none
    float spread = 0;
    bool loop = true;
};

// Adds a source to `dono` playing `clip` at the volume and pitch, set up by `config`; nullptr when there
// is no clip.
eng::AudioSource* criarFonte(eng::GameObject& dono, const eng::AudioClip* clip, float volume, float pitch,
                             const ConfigFonte& config);
// Destroys the source when it exists.
void destruir(eng::Ref<eng::AudioSource>& fonte);

// Revolutions over the limit; a limit of 0 or less (or not a number) gives 0, logged once per owner.
float razao(float rpm, float limite, bool& avisado, const eng::Component& dono);

// The player's audio listener object, from the scene state; nullptr when there is none.
eng::GameObject* ouvinteDoJogador();

// Distance between two objects.
float distancia(const eng::GameObject& a, const eng::GameObject& b);

// The car controller on the root of `c`'s car; nullptr when there is none.
pkg::CarController* carroDe(const eng::Component& c);
// The car's own engine sources ("All Audio Sources/..." under its root) get the silent clip.
void silenciarFontesDoCarro(pkg::CarController& car, const eng::AudioClip* silencioso);
// A feed's first frame: the car's limits go into the engine sound, the car's own engine is silenced.
template <class Motor>
void prepararCarro(pkg::CarController& car, Motor& motor, const eng::AudioClip* silencioso) {
    motor.maxRPMLimit = car.maxEngineRPM;
    motor.carMaxSpeed = car.maxSpeed;
    silenciarFontesDoCarro(car, silencioso);
}

}  // namespace motorvoz
