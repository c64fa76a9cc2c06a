/*
 * Sets the brightness of two flares from the lamp's distance to the active camera. Update first
 * settles which camera counts, then computes one value, keeps it in brilhoAtual and gives it to
 * whichever flares exist.
 */
#include "vehicle/LensFlareGiroFlex.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "packages/vehicle/VehicleSceneManager.h"

#include <algorithm>

ENG_REGISTER_COMPONENT(LensFlareGiroFlex, "LensFlareGiroFlex")

namespace {
// The nearest a camera counts as being.
constexpr float kDistanciaMinima = 1e-3f;
}  // namespace

void LensFlareGiroFlex::reflect(eng::ComponentBuilder<LensFlareGiroFlex>& r) {
    r.field("mainCamera", &LensFlareGiroFlex::mainCamera)
        .field("lensFlare1", &LensFlareGiroFlex::lensFlare1)
        .field("lensFlare2", &LensFlareGiroFlex::lensFlare2)
        .field("brilhoAtual", &LensFlareGiroFlex::brilhoAtual)
        .field("flareBrightness", &LensFlareGiroFlex::flareBrightness);
}

void LensFlareGiroFlex::Update() {
    // Between these frames the flares keep their last brightness, so a camera change shows up to
    // 14 frames late.
    if (eng::Time::frameCount() % intervaloFrames != 0) return;
    const auto* gerente = pkg::VehicleSceneManager::Instance();
    eng::Camera* ativa = gerente ? gerente->activeMainCamera() : nullptr;
    if (!mainCamera) mainCamera = ativa;
    else if (ativa && mainCamera->gameObject().name() != ativa->gameObject().name()) mainCamera = ativa;
    const eng::Camera* camera = mainCamera.get();
    if (!camera) return;
    // The floor avoids a division by zero; at 0.001 units the default factor gives 1980.
    const float d = std::max(glm::length(transform().position() - camera->transform().position()), kDistanciaMinima);
    // Doubling the distance halves the result: with the default factor, 8 units give 1.5 x 0.5 x
    // 0.33 = 0.2475.
    brilhoAtual = flareBrightness * (4.0f / d) * 0.99f / 3.0f;
    for (eng::LensFlare* flare : {lensFlare1.get(), lensFlare2.get()})
        if (flare) flare->brightness = brilhoAtual;
}
