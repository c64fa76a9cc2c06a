#pragma once
// A trigger zone of a trailer: the hitch zone (`carretinhaEngatar`) offers the hitch button while the
// car's hitch collider ("EngateCarro") is inside it; the panel zone (`painelCarretinha`) offers the
// trailer-panel button in place of the glasses button while the character ("Player") is inside it.
// Entering either zone makes this trailer the current one.
#include "engine/core/Component.h"

class Carretinha;

class ColisorCarretinhaController : public eng::Component {
    ENG_COMPONENT(ColisorCarretinhaController, eng::Component)

    bool carretinhaEngatar = false;
    bool painelCarretinha = false;
    eng::Ref<Carretinha> carretinhaInstanciaNova;  // the trailer on this zone's root object

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
