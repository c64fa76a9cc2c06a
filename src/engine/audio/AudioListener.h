#pragma once
// The ears of the scene: 3D sound is heard from this object's position, its right side to the right
// channel (usually on the camera). The first enabled listener on an active object, in creation order,
// is the one the audio system uses; without one every source is heard as if it were 2D.
#include "engine/core/Component.h"

namespace eng {

class AudioSystem;

class AudioListener : public Component {
    ENG_COMPONENT(AudioListener, Component)

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace eng
