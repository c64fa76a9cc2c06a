#pragma once
// Photo mode: one tap on the photo button clears the screen (the game's interface and the banner
// advert go away and a logo shows), the next tap brings everything back. There are two interface
// sets, the one shown while driving (`carro`) and the one shown on foot (`player`), each with its own
// photo button and logo; one flag says whether the interface is hidden, shared by both toggles, so a
// toggle reached after hiding with the other one shows first.
//
// The scene state uses the driving set as the player gets into the car: its controls are put away
// when getting in starts and come back once the player is seated; the logo, the banner and the flag
// are left as they are.
//
// The single instance is found by type: when none is kept, or the kept one was destroyed, the first
// active one in the scene is kept; nullptr when the scene has none.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class CameraPrint : public eng::Component {
    ENG_COMPONENT(CameraPrint, eng::Component)

    // The driving interface (field `carro`).
    struct Carro {
        eng::Ref<eng::GameObject> dashboard;          // the car's gauges
        eng::Ref<eng::GameObject> controllerButtons;  // the driving buttons
        eng::Ref<eng::GameObject> bntPrint;           // the photo button
        eng::Ref<eng::GameObject> bntLogo;            // shown only while the interface is hidden
        eng::Ref<eng::GameObject> canvasGeral;        // the general overlay
        eng::Ref<eng::GameObject> canvasLocaisMapa;   // the map-places overlay
        static void reflect(eng::RecordBuilder<Carro>& r);
    };

    // The on-foot interface (field `player`).
    struct Player {
        eng::Ref<eng::GameObject> canvasGeral;
        eng::Ref<eng::GameObject> canvasLocaisMapa;
        eng::Ref<eng::GameObject> bntPrint;
        eng::Ref<eng::GameObject> bntLogo;
        eng::Ref<eng::GameObject> cams;            // the camera buttons
        eng::Ref<eng::GameObject> jumpButtom;      // the jump button
        eng::Ref<eng::GameObject> joystickRegion;  // the stick area
        static void reflect(eng::RecordBuilder<Player>& r);
    };

    Carro carro;
    Player player;

    static CameraPrint* Instance();

    // The driving toggle and the on-foot toggle.
    void EsconderMostrarUI();
    void EsconderMostrarUIPlayer();
    // Seated in the car: the driving controls are back. Getting in: they are put away.
    void AtivarBotoesAoEntrar();
    void DesativarBotoesAoEntrarNoCarro();

    bool UiEscondida() const { return uiEscondida; }

    void CheckContent(std::vector<std::string>& problems) const override;

private:
    // Flips the flag and shows the banner when the interface comes back, hides it when it goes.
    // Returns whether the interface is shown now.
    bool alternar();
    void botoesCarro(bool on);

    bool uiEscondida = false;
    static eng::Ref<CameraPrint> instance_;
};
