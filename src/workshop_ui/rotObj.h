#pragma once
// A display turntable: turns a model slowly and endlessly about its own up axis. It turns on frames
// whose count is a multiple of `intervaloFrames`, by that frame's time times `rotSpeed` degrees, so
// at the default interval of 2 it turns at about half of `rotSpeed` degrees a second.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class rotObj : public eng::Component {
    ENG_COMPONENT(rotObj, eng::Component)

    float rotSpeed = 200;
    eng::Ref<eng::Transform> personagemtransform;  // the model turned

    void Update() override;

private:
    int intervaloFrames = 2;
};
