#pragma once
// A trigger zone on the car by its boot: while the on-foot player (tag "Player") stands in it the
// driving scene's boot controls are blocked (the boot slider hidden, the boot button not pressable),
// so the lid cannot swing into the player; on leaving, the slider shows again exactly when the scene
// state wants it shown and the button is pressable again.
//
// The scene state lends its boot controls through `controlesDaCena`; without it the zone does nothing.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

// The driving scene's boot controls at one moment.
struct ControlesPortaMala {
    eng::GameObject* slide = nullptr;  // the boot slider's object
    eng::Button* botao = nullptr;      // the boot button
    bool mostrarSlide = false;         // the scene state shows the slider
};

class ToroBlockPortaMala : public eng::Component {
    ENG_COMPONENT(ToroBlockPortaMala, eng::Component)

    // Set by the driving scene's state.
    static ControlesPortaMala (*controlesDaCena)();

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
