#pragma once
// Hitching and unhitching the current trailer (Carretinha's single instance) to the current car
// (Carro's): the hitch button ties them through the trailer's hitch joint, the unhitch button frees
// them. The component owns those two buttons, the trailer-panel button and the glasses button that
// the trailer's zones (ColisorCarretinhaController) show and hide.
//
// The single instance is the one created last; it is never searched for.
#include "engine/core/Component.h"

class EngatarCarretaSom : public eng::Component {
    ENG_COMPONENT(EngatarCarretaSom, eng::Component)

    eng::Ref<eng::GameObject> btnEngatar;                // the hitch button
    eng::Ref<eng::GameObject> bntDesengatar;             // the unhitch button
    eng::Ref<eng::GameObject> bntAbrirPainelCarretinha;  // opens the trailer's function panel
    eng::Ref<eng::GameObject> bntTirarOculos;            // the character's glasses button

    static EngatarCarretaSom* Instance() { return instance_.get(); }

    void EngatarCarretinha();
    // Also called by the workshops when the car drives in with the trailer hitched.
    void DesengatarCarretinha();
    // The player got into the car: the hitch buttons follow what the car has recorded.
    void VerificarCarretinha();

    void Awake() override;

private:
    static eng::Ref<EngatarCarretaSom> instance_;
};
