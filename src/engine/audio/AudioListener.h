#pragma once
// The ears of the scene: 3D sound is heard from this object's position (usually on the camera).
// The first enabled listener on an active object is the one the mixer uses.
#include "engine/core/Component.h"

namespace eng {

class AudioListener : public Component {
    ENG_COMPONENT(AudioListener, Component)
};

}  // namespace eng
