#pragma once
// Marks the scene's listener object. Nothing reads it besides its single instance, which is found by
// type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"

class AudioListnerController : public eng::Component {
    ENG_COMPONENT(AudioListnerController, eng::Component)

    static AudioListnerController* Instance();

private:
    static eng::Ref<AudioListnerController> instance_;
};
