#pragma once
// What the engine-roar components share: making and letting go of a layer's audio source, the
// revolutions ratio, and the player's listener.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "packages/vehicle/CarController.h"

#include <string>

namespace motorvoz {

// Both engine sounds: the pause before the start sound, and the limiter volume from which the high
// layer drops to a third of its loudness.
constexpr float kStartDelay = 0.15f;
constexpr float kLimiterAlto = 0.95f;
constexpr float kDivisorAlto = 3.3f;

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

// The rev-limiter layer of either engine sound. Below the audibility threshold a limiter source is
// first brought down to `teto` (what it may keep), then let go when the engine sound lets quiet layers go.
template <class Motor, class Criar>
void limitador(Motor& m, eng::Ref<eng::AudioSource>& fonte, float rpmRatio, float teto, Criar&& criar) {
    if (!m.maxRPMClip) m.useRPMLimit = false;
    if (!m.useRPMLimit) {
        destruir(fonte);
        return;
    }
    const float v = m.maxRPMVolCurve.Evaluate(rpmRatio) * m.masterVolume;
    const float pitch = m.highPitchCurve.Evaluate(rpmRatio) * m.pitchMultiplier;
    if (v > m.optimisationLevel) {
        if (!fonte) {
            fonte = criar(m.maxRPMClip, v, pitch);
        } else {
            fonte->volume = v;
            fonte->pitch = pitch;
        }
        return;
    }
    if (fonte && fonte->volume > teto) fonte->volume = teto;
    if (m.destroyAudioSources) destruir(fonte);
}

// The reversing layer of either engine sound: made at the revolutions ratio, then read at the speed
// over 55, without the pitch multiplier. A missing clip turns reversing off for good.
template <class Motor, class Criar>
void re(Motor& m, eng::Ref<eng::AudioSource>& fonte, float rpmRatio, Criar&& criar) {
    constexpr float kVelocidadeRe = 55;  // the speed that reads the curves at 1
    if (m.enableReverseGear && !m.reversingClip) {
        m.isReversing = false;
        m.enableReverseGear = false;
        return;
    }
    if (!m.enableReverseGear) m.isReversing = false;
    if (!m.enableReverseGear || !m.isReversing) {
        destruir(fonte);
        return;
    }
    if (m.reversingVolCurve.Evaluate(rpmRatio) * m.masterVolume > m.optimisationLevel) {
        const float t = m.carCurrentSpeed / kVelocidadeRe;
        if (!fonte) {
            fonte = criar(m.reversingClip, m.reversingVolCurve.Evaluate(rpmRatio) * m.masterVolume,
                          m.reversingPitchCurve.Evaluate(rpmRatio) * m.pitchMultiplier);
        } else {
            fonte->volume = m.reversingVolCurve.Evaluate(t) * m.masterVolume;
            fonte->pitch = m.reversingPitchCurve.Evaluate(t);
        }
    } else if (m.destroyAudioSources) {
        destruir(fonte);
    }
}

}  // namespace motorvoz
