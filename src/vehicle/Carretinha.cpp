#include "vehicle/Carretinha.h"

#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(Carretinha, "Carretinha")

eng::Ref<Carretinha> Carretinha::instance_;

void Carretinha::Rodas::reflect(eng::RecordBuilder<Rodas>& r) { r.field("tamanhoPneu", &Rodas::tamanhoPneu); }

void Carretinha::CarretinhaSkin::reflect(eng::RecordBuilder<CarretinhaSkin>& r) {
    r.field("numSkin", &CarretinhaSkin::numSkin);
}

void Carretinha::reflect(eng::ComponentBuilder<Carretinha>& r) {
    r.field("idCarretinha", &Carretinha::idCarretinha)
        .field("carroEmCimaReboque", &Carretinha::carroEmCimaReboque)
        .field("rodas", &Carretinha::rodas)
        .field("carretinhaSkin", &Carretinha::carretinhaSkin);
}

Carretinha* Carretinha::Instance() { return instance_.get(); }

void Carretinha::SetInstance(Carretinha* c) { instance_ = c; }

void Carretinha::Awake() { SetInstance(this); }
