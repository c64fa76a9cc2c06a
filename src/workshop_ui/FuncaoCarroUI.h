#pragma once
// The in-car function panel and the trailer panel: which of their buttons are offered depends on
// what the current car (Carro's single instance) or trailer (Carretinha's) has. The buttons' own
// actions belong to the scene state, the car and the trailer; this only shows, hides, enables and
// disables them. The car's door zone calls the car check, the trailer's panel zone the trailer check.
//
// The single instance is found by type when none is kept or the kept one was destroyed.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class FuncaoCarroUI : public eng::Component {
    ENG_COMPONENT(FuncaoCarroUI, eng::Component)

    eng::Ref<eng::Button> bntPainelCarro;  // opens the car function panel
    eng::Ref<eng::GameObject> bntMusic;
    eng::Ref<eng::GameObject> bntTetoSolar, bntLona, bntCapota;
    eng::Ref<eng::Button> bntLigarLed, bntLigarRGB;
    eng::Ref<eng::Button> bntLigarNeon;
    eng::Ref<eng::GameObject> bntSirene;
    eng::Ref<eng::GameObject> porta3, porta4;
    eng::Ref<eng::GameObject> vidro3, vidro4;
    eng::Ref<eng::GameObject> bntPortaMalaCarretinha;
    eng::Ref<eng::GameObject> bntReboque;
    eng::Ref<eng::Button> bntOnOffLed, bntOnOffRGB;

    static FuncaoCarroUI* Instance();

    // Offers the buttons of the current car.
    void AtivarOpDisponiveis();
    // Offers the buttons of the current trailer.
    void AtivarOpDisponiveisCarretinha();

private:
    static eng::Ref<FuncaoCarroUI> instance_;
};
