/*
 * Sets the tuning sliders to the values saved for the current car and trailer. AtualizarSlides
 * checks for the save controller and then runs a car pass and a trailer pass, each of which is
 * skipped when its object is absent. Within a pass, flags choose which sliders are touched, and
 * values are looked up by the object's id and a part key. Suspension sliders are moved with an
 * audio source switched off around the change.
 */
#include "vehicle/AtualizarSlidesCarro.h"

#include "game/SaveController.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/SuspensaoAr.h"

ENG_REGISTER_COMPONENT(AtualizarSlidesCarro, "AtualizarSlidesCarro")

void AtualizarSlidesCarro::Suspencao::reflect(eng::RecordBuilder<Suspencao>& r) {
    r.field("audioSourceSuspensaoAr", &Suspencao::audioSourceSuspensaoAr)
        .field("suspFrente", &Suspencao::suspFrente)
        .field("suspTras", &Suspencao::suspTras);
}
void AtualizarSlidesCarro::Cambagem::reflect(eng::RecordBuilder<Cambagem>& r) {
    r.field("cambagemFrente", &Cambagem::cambagemFrente).field("cambagemTras", &Cambagem::cambagemTras);
}
void AtualizarSlidesCarro::TamanhoAroCarro::reflect(eng::RecordBuilder<TamanhoAroCarro>& r) {
    r.field("tamanhoAroCarro", &TamanhoAroCarro::tamanhoAroCarro);
}
void AtualizarSlidesCarro::PosRodaCarro::reflect(eng::RecordBuilder<PosRodaCarro>& r) {
    r.field("rodaFrente", &PosRodaCarro::rodaFrente).field("rodaTras", &PosRodaCarro::rodaTras);
}
void AtualizarSlidesCarro::TalaRoda::reflect(eng::RecordBuilder<TalaRoda>& r) { r.field("talaRoda", &TalaRoda::talaRoda); }
void AtualizarSlidesCarro::CarretinhaItens::reflect(eng::RecordBuilder<CarretinhaItens>& r) {
    r.field("suspencaoCarretinha", &CarretinhaItens::suspencaoCarretinha)
        .field("tamanhoAroCarretinha", &CarretinhaItens::tamanhoAroCarretinha)
        .field("talaRodaCarretinha", &CarretinhaItens::talaRodaCarretinha);
}

void AtualizarSlidesCarro::reflect(eng::ComponentBuilder<AtualizarSlidesCarro>& r) {
    r.field("suspencao_bool", &AtualizarSlidesCarro::suspencao_bool)
        .field("cambagem_bool", &AtualizarSlidesCarro::cambagem_bool)
        .field("tamanhoAroCarro_bool", &AtualizarSlidesCarro::tamanhoAroCarro_bool)
        .field("posRoda", &AtualizarSlidesCarro::posRoda)
        .field("suspencaoCarretinha_bool", &AtualizarSlidesCarro::suspencaoCarretinha_bool)
        .field("tamAroCarretinha_bool", &AtualizarSlidesCarro::tamAroCarretinha_bool)
        .field("talaRodaCarretinha", &AtualizarSlidesCarro::talaRodaCarretinha)
        .field("suspencao", &AtualizarSlidesCarro::suspencao)
        .field("cambagem", &AtualizarSlidesCarro::cambagem)
        .field("tamanhoAroCarro", &AtualizarSlidesCarro::tamanhoAroCarro)
        .field("posRodaCarro", &AtualizarSlidesCarro::posRodaCarro)
        .field("talaRoda", &AtualizarSlidesCarro::talaRoda)
        .field("carretinha", &AtualizarSlidesCarro::carretinha);
    r.method("AtualizarSlides", &AtualizarSlidesCarro::AtualizarSlides);
}

namespace {

// An unassigned slider is skipped, so a flag may be on while only some of its sliders exist.
void colocar(const eng::Ref<eng::Slider>& slider, float valor) {
    if (eng::Slider* s = slider.get()) s->setValue(valor);
}

}  // namespace

// Runs the given slider changes with the suspension sound's source disabled, so that anything they
// set off can't be heard through it. The callback runs before this returns, which is why the
// callers' lambdas may capture locals by reference.
template <class F>
void AtualizarSlidesCarro::semChiado(F&& mover) {
    eng::AudioSource* chiado = suspencao.audioSourceSuspensaoAr.get();
    // The source assigned to this component wins; the one on the SuspensaoAr instance is only a
    // fallback. With neither, the sliders still move.
    if (!chiado)
        if (SuspensaoAr* ar = SuspensaoAr::Instance()) chiado = ar->audiSource.get();
    // Remembered so that a source already disabled beforehand is not switched on at the end.
    const bool ligado = chiado && chiado->enabled();
    if (ligado) chiado->setEnabled(false);
    mover();
    // Must follow the slider changes; enabling the source any earlier would let them sound.
    if (ligado) chiado->setEnabled(true);
}

void AtualizarSlidesCarro::AtualizarSlides() {
    // Both passes below dereference the save controller without testing it, so they rely on this
    // check and should only be reached through here.
    if (!SaveController::Instance()) return;
    slidesCarro();
    slidesCarretinha();
}

void AtualizarSlidesCarro::slidesCarro() {
    Carro* car = Carro::Instance();
    if (!car) return;
    SaveController& s = *SaveController::Instance();
    const auto& p = s.pecaCarro;
    // Saved parts are kept per car, so the id must come from the car present now for the sliders
    // to show its own values.
    const int id = car->carro.idCarro;
    // Both axles move inside one muted section, so the source is disabled and restored once rather
    // than per slider.
    if (suspencao_bool)
        semChiado([&] {
            colocar(suspencao.suspFrente, s.GetPecaFloat(id, p.suspensaoFrente));
            colocar(suspencao.suspTras, s.GetPecaFloat(id, p.suspensaoTras));
        });
    if (cambagem_bool) {
        colocar(cambagem.cambagemFrente, s.GetPecaFloat(id, p.cambagemFrente));
        colocar(cambagem.cambagemTras, s.GetPecaFloat(id, p.cambagemTras));
    }
    if (tamanhoAroCarro_bool) colocar(tamanhoAroCarro.tamanhoAroCarro, s.GetPecaFloat(id, p.tamanhoAro));
    // This one flag covers three sliders: the front and rear wheel offsets and also talaRoda,
    // which has no flag of its own on the car side.
    if (posRoda) {
        colocar(posRodaCarro.rodaFrente, s.GetPecaFloat(id, p.offSetRoda_Dianteira));
        colocar(posRodaCarro.rodaTras, s.GetPecaFloat(id, p.offSetRoda_Traseira));
        colocar(talaRoda.talaRoda, s.GetPecaFloat(id, p.talaRoda));
    }
}

// Does not depend on the car pass: a trailer's sliders are refreshed even when there is no car.
// Its ids and part keys belong to a separate table from the car's, read through
// GetPecaCarretinhaFloat.
void AtualizarSlidesCarro::slidesCarretinha() {
    Carretinha* t = Carretinha::Instance();
    if (!t) return;
    SaveController& s = *SaveController::Instance();
    const auto& p = s.pecaCarretinha;
    const int id = t->idCarretinha;
    // Muted like the car's suspension, though a single slider serves the whole trailer.
    if (suspencaoCarretinha_bool)
        semChiado([&] { colocar(carretinha.suspencaoCarretinha, s.GetPecaCarretinhaFloat(id, p.suspencaoCarretinha)); });
    if (tamAroCarretinha_bool) colocar(carretinha.tamanhoAroCarretinha, s.GetPecaCarretinhaFloat(id, p.tamanhoAro));
    // Unlike on the car, talaRoda here has its own flag, so it can be refreshed without the other
    // trailer sliders.
    if (talaRodaCarretinha) colocar(carretinha.talaRodaCarretinha, s.GetPecaCarretinhaFloat(id, p.talaRoda));
}
