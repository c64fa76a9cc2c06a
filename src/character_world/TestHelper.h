#pragma once
// Sets the frame rate the game asks for, and toggles slow motion with the "Slow Motion" button:
// a press makes the time scale `_slowMotion` when it is exactly 1, and 1 otherwise.
#include "engine/core/Component.h"

namespace TrqCharacter {

class TestHelper : public eng::Component {
    ENG_COMPONENT(TestHelper, eng::Component)

    int _targetFrameRate = 60;
    float _slowMotion = 0.1f;

    void Awake() override;
    void Update() override;
};

}  // namespace TrqCharacter
