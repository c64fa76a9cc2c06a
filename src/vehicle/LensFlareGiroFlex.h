#pragma once
// A beacon lamp's two lens flares, dimmed with the distance to the camera the player sees through: on
// every `intervaloFrames`-th frame their brightness becomes flareBrightness x (4 / d) x 0.99 / 3 for a
// camera d units away (0.495 at 4 units with the default factor). The camera is the vehicle package's
// active main camera, taken again whenever that changes; with no camera nothing changes. A camera on
// the lamp itself counts as a hair's breadth away, so the brightness stays finite.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/LensFlare.h"

class LensFlareGiroFlex : public eng::Component {
    ENG_COMPONENT(LensFlareGiroFlex, eng::Component)

    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<eng::LensFlare> lensFlare1, lensFlare2;
    float brilhoAtual = 0;
    float flareBrightness = 1.5f;

    void Update() override;

private:
    int intervaloFrames = 15;
};
