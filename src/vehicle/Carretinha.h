#pragma once
// The trailer that the player's car can tow. Each trailer template carries one. Like the car, it keeps
// a single instance that is set on creation and by SetInstance and never searched for.
#include "engine/core/Component.h"

class Carro;

class Carretinha : public eng::Component {
    ENG_COMPONENT(Carretinha, eng::Component)

    // Wheels and tyres (field `rodas`).
    struct Rodas {
        int tamanhoPneu = 0;  // tyre size 0..8; the template's value is the stored default
        static void reflect(eng::RecordBuilder<Rodas>& r);
    };

    // Skins (field `carretinhaSkin`).
    struct CarretinhaSkin {
        int numSkin = 0;  // 0 = no skin; the trailer's colours are stored once per skin
        static void reflect(eng::RecordBuilder<CarretinhaSkin>& r);
    };

    int idCarretinha = 0;  // trailer model number; part of every stored key of this trailer
    // The car standing in the deck zone of a car-carrier trailer: the first car whose collider enters the
    // zone (tagged "CarroNoReboque") registers itself here, and a car leaving the zone empties it.
    eng::Ref<Carro> carroEmCimaReboque;
    Rodas rodas;
    CarretinhaSkin carretinhaSkin;

    // The trailer all others address; nullptr until a trailer is created.
    static Carretinha* Instance();
    static void SetInstance(Carretinha* c);

    void Awake() override;

private:
    static eng::Ref<Carretinha> instance_;
};
