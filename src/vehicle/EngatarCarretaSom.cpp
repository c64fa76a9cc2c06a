/*
 * Moves the current car and trailer between hitched and free, keeping the joint, the trailer's
 * `colisorEngate`, the buttons and the car's own record in step. Hitching writes that record and
 * unhitching clears it. VerificarCarretinha later reads it to make the recorded trailer current
 * again and to set the buttons.
 */
#include "vehicle/EngatarCarretaSom.h"

#include "engine/core/Log.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/TruckTrailer.h"
#include "packages/vehicle/CarController.h"

ENG_REGISTER_COMPONENT(EngatarCarretaSom, "EngatarCarretaSom")

eng::Ref<EngatarCarretaSom> EngatarCarretaSom::instance_;

void EngatarCarretaSom::reflect(eng::ComponentBuilder<EngatarCarretaSom>& r) {
    r.field("btnEngatar", &EngatarCarretaSom::btnEngatar)
        .field("bntDesengatar", &EngatarCarretaSom::bntDesengatar)
        .field("bntAbrirPainelCarretinha", &EngatarCarretaSom::bntAbrirPainelCarretinha)
        .field("bntTirarOculos", &EngatarCarretaSom::bntTirarOculos);
    r.method("EngatarCarretinha", &EngatarCarretaSom::EngatarCarretinha)
        .method("DesengatarCarretinha", &EngatarCarretaSom::DesengatarCarretinha)
        .method("VerificarCarretinha", &EngatarCarretaSom::VerificarCarretinha);
}

namespace {
void mostrar(const eng::Ref<eng::GameObject>& o, bool on) {
    if (eng::GameObject* go = o.get()) go->SetActive(on);
}
}  // namespace

void EngatarCarretaSom::Awake() { instance_ = this; }

void EngatarCarretaSom::EngatarCarretinha() {
    Carro* car = Carro::Instance();
    Carretinha* trailer = Carretinha::Instance();
    // Everything is checked before anything changes, so a refused hitch leaves joint, buttons and
    // record as they were.
    if (!car || !trailer || !trailer->truckTrailer) {
        eng::log::warn("EngatarCarretinha: no current car or trailer to hitch");
        return;
    }
    trailer->truckTrailer->AttachTrailer(car->carro.controladorCarro.get());
    // Stays off for as long as the trailer is hitched; DesengatarCarretinha turns it back on.
    mostrar(trailer->colisorEngate, false);
    mostrar(bntDesengatar, true);
    mostrar(btnEngatar, false);
    car->carretinhaEngatada = true;
    car->carretinha = trailer;
    Carretinha::SetInstance(car->carretinha.get());
}

void EngatarCarretaSom::DesengatarCarretinha() {
    Carretinha* trailer = Carretinha::Instance();
    if (!trailer || !trailer->truckTrailer) return;
    trailer->truckTrailer->DetachTrailer();
    mostrar(trailer->colisorEngate, true);
    mostrar(bntDesengatar, false);
    // The joint is already released by now, so the trailer comes free even when there is no
    // current car to update.
    if (Carro* car = Carro::Instance()) {
        car->carretinhaEngatada = false;
        car->carretinha = nullptr;
    }
}

void EngatarCarretaSom::VerificarCarretinha() {
    Carro* car = Carro::Instance();
    if (!car) return;
    if (Carretinha* recorded = car->carretinha.get()) {
        // Another trailer may have become current meanwhile; restoring this one makes the unhitch
        // button act on the trailer this car pulls.
        Carretinha::SetInstance(recorded);
        // Joint and car flag must agree; if either says unhitched, both buttons keep their present
        // state.
        if (recorded->truckTrailer && recorded->truckTrailer->attached && car->carretinhaEngatada) {
            mostrar(bntDesengatar, true);
            mostrar(btnEngatar, false);
        }
    } else {
        mostrar(bntDesengatar, false);
        mostrar(btnEngatar, false);
    }
}
