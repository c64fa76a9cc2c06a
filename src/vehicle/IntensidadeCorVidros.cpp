/*
 * Keeps the tint slider, the car's glass colour and the stored tint in step. Start carries the
 * stored tint to the slider and valor without changing the car; AtualizarValor goes the other way,
 * from the slider to the car and then to the store. Both do nothing without a current car.
 */
#include "vehicle/IntensidadeCorVidros.h"

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "game/SaveController.h"
#include "vehicle/Carro.h"

ENG_REGISTER_COMPONENT(IntensidadeCorVidros, "IntensidadeCorVidros")

eng::Ref<IntensidadeCorVidros> IntensidadeCorVidros::instance_;

void IntensidadeCorVidros::reflect(eng::ComponentBuilder<IntensidadeCorVidros>& r) {
    r.field("slider", &IntensidadeCorVidros::slider)
        .field("cor", &IntensidadeCorVidros::cor)
        .field("valor", &IntensidadeCorVidros::valor);
    r.method("AtualizarValor", &IntensidadeCorVidros::AtualizarValor);
}

IntensidadeCorVidros* IntensidadeCorVidros::Instance() {
    // The search runs only while an engine exists; without one and with nothing recorded, the
    // result is null.
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<IntensidadeCorVidros>();
    return instance_.get();
}

void IntensidadeCorVidros::Start() {
    Carro* car = Carro::Instance();
    SaveController* save = SaveController::Instance();
    if (!car || !save) return;
    const float alfa = save->GetAlfaVidro(car->carro.idCarro);
    // Silently: this only shows the stored tint. Notifying would store the car's glass colour before the
    // car has read it from the store.
    if (auto* s = slider.get()) {
        s->SetValueWithoutNotify(alfa);
        // Read back from the slider so that valor matches what it shows.
        valor = s->value();
    } else {
        valor = alfa;
    }
}

void IntensidadeCorVidros::AtualizarValor() {
    Carro* car = Carro::Instance();
    eng::Slider* s = slider.get();
    if (!car || !s) return;
    valor = s->value();
    // Starting from the car's present colour keeps its red, green and blue; only the alpha is
    // replaced.
    cor = car->carro.corVidro;
    cor.a = valor;
    // The colour must be on the car before MudarCorVidro, which is given no colour of its own.
    car->carro.corVidro = cor;
    car->MudarCorVidro();
    if (SaveController* save = SaveController::Instance()) {
        save->SetCor(car->carro.idCarro, save->coresPeca.vidro, car->carro.corVidro);
        save->SetAlfaVidro(car->carro.idCarro, valor);
    }
}
