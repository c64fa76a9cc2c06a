#pragma once
// The driving scene's state: it wires the player, the car and the trailer together and holds the
// scene's on-screen controls. So far only the controls the car itself switches are here: the tarp
// button (pressable only with a sound system that fits under the tarp) and the enter-car button (not
// pressable while the driver's door is open).
//
// The single instance is found by type: when none is kept, or the kept one was destroyed, the first
// active one in the scene is kept; nullptr when the scene has none.
#include "engine/core/Component.h"

namespace eng {
class Button;
}  // namespace eng

class GameController : public eng::Component {
    ENG_COMPONENT(GameController, eng::Component)

    // The car's roof and bed buttons (field `bntsCarro`).
    struct BntsCarro {
        eng::Ref<eng::Button> bntLona;  // opens and closes the bed tarp
        static void reflect(eng::RecordBuilder<BntsCarro>& r);
    };

    // Getting in and out of the car (field `auxCarro`).
    struct AuxCarro {
        eng::Ref<eng::Button> bntEntrarCarro;  // the enter-car button
        static void reflect(eng::RecordBuilder<AuxCarro>& r);
    };

    BntsCarro bntsCarro;
    AuxCarro auxCarro;

    static GameController* Instance();

private:
    static eng::Ref<GameController> instance_;
};
