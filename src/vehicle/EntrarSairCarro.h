#pragma once
// The zone around a car where the on-foot character can get in. Walking in makes that car the current
// one, moves the character's limb targets onto it and offers the in-car panel's options for it; the
// enter button is shown while the character stays inside and hidden when it leaves. The button becomes
// pressable on entry only while the car's driver door is shut (an open door leaves it as it was).
#include "engine/core/Component.h"

class Carro;

class EntrarSairCarro : public eng::Component {
    ENG_COMPONENT(EntrarSairCarro, eng::Component)

    eng::Ref<eng::GameObject> bntEntrar;  // the scene state's enter button, taken on the first frame
    eng::Ref<Carro> carroNovaInstancia;   // the car this zone belongs to (on the zone's root object)

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
};
