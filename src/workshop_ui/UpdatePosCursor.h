#pragma once
// Keeps the map's cursor on the player's position and heading: on the car while the player sits in it,
// on the walking character otherwise. The car is the car single instance of each frame, so a car
// change is followed at once. The character's body is taken on the first frame, and again whenever the
// one taken is gone (a character created later, or a new one in its place).
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class UpdatePosCursor : public eng::Component {
    ENG_COMPONENT(UpdatePosCursor, eng::Component)

    eng::Ref<eng::Transform> cursorTransform;
    eng::Ref<eng::Transform> veiculoTransform;     // the car's, taken on the first frame
    eng::Ref<eng::Transform> personagemTransform;  // the character's body, taken on the first frame

    void Start() override;
    void Update() override;
};
