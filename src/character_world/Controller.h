#pragma once
// The hooks through which `Character` asks for input every frame. A concrete controller reads its
// source (the player's controls, or anything else) and hands the character a control rotation, a
// movement input and a jump flag.
#include "engine/core/Component.h"

namespace TrqCharacter {

class Character;

class Controller : public eng::Component {
    ENG_COMPONENT(Controller, eng::Component)

    eng::Ref<Character> _character;

    // Called on creation; takes the character of this object.
    virtual void Init();
    virtual void OnInputUpdate() = 0;
    virtual void OnBeforeCharacterMoved() = 0;
    virtual void OnAfterCharacterMoved() = 0;

    void Awake() override { Init(); }
};

}  // namespace TrqCharacter
