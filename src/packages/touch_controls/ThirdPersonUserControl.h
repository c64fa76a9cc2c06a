#pragma once
// The package's sample third-person control: the stick and jump values a sample character reads.
// On-screen input components write them; the sample character is not part of the game.
#include "engine/core/Component.h"

namespace pkg {

class ThirdPersonUserControl : public eng::Component {
    ENG_COMPONENT(ThirdPersonUserControl, eng::Component)

    bool m_Jump = false;
    float Hinput = 0;  // horizontal stick, -1..1
    float Vinput = 0;  // vertical stick, -1..1
};

}  // namespace pkg
