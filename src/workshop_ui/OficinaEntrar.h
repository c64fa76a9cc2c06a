#pragma once
// The trigger zone at the workshop door: shows the workshop's entry panel while a car body
// ("ColisorCarro") is inside it.
#include "engine/core/Component.h"

class OficinaEntrar : public eng::Component {
    ENG_COMPONENT(OficinaEntrar, eng::Component)

    eng::Ref<eng::GameObject> painelOficina;

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
