/*
 * Carries a picked colour to the car or trailer and into the save, and carries the stored look
 * back into the picker. A change in the picker arrives through SendChange at EnviarMudanca, which
 * notifies listeners and then calls the paint method of each marked target. SincronizarComAlvo is
 * the opposite path, run on enabling and again in Start. The paint methods work on the shared
 * Carro, Carretinha and SaveController instances, looked up afresh on each call, so no pointer to
 * them is kept here.
 */
#include "workshop_ui/ColorPicker.h"

#include "game/SaveController.h"
#include "packages/vehicle/CarCustomization.h"
#include "packages/vehicle/VehicleSceneManager.h"
#include "vehicle/Carretinha.h"
#include "vehicle/Carro.h"
#include "vehicle/IntensidadeCorVidros.h"
#include "workshop_ui/LigacoesCena.h"
#include "packages/vehicle/CarController.h"

ENG_REGISTER_COMPONENT(ColorPicker, "ColorPicker")

void ColorPicker::reflect(eng::ComponentBuilder<ColorPicker>& r) {
    r.field("carro", &ColorPicker::carro)
        .field("corCarro", &ColorPicker::corCarro)
        .field("corRoda", &ColorPicker::corRoda)
        .field("corVidro", &ColorPicker::corVidro)
        .field("corNeon", &ColorPicker::corNeon)
        .field("corLedSom", &ColorPicker::corLedSom)
        .field("corFarolCarro", &ColorPicker::corFarolCarro)
        .field("carretinha", &ColorPicker::carretinha)
        .field("corCarretinha", &ColorPicker::corCarretinha)
        .field("corRodaCarretinha", &ColorPicker::corRodaCarretinha)
        .field("corLedSomCarretinha", &ColorPicker::corLedSomCarretinha)
        .field("metalico", &ColorPicker::metalico)
        .field("brilho", &ColorPicker::brilho)
        .field("alfaVidro", &ColorPicker::alfaVidro);
    r.method("SincronizarComAlvo", &ColorPicker::SincronizarComAlvo);
}

namespace {
// An unassigned slider is skipped, so a picker without finish or tint sliders can use the same
// code.
void ajustar(const eng::Ref<eng::Slider>& slider, float valor) {
    if (eng::Slider* s = slider.get()) s->setValue(valor);
}
}  // namespace

// The two finish values are passed by copy, so nothing that SetCurrentColor sets off can change
// them before they reach the sliders.
void ColorPicker::tomarPintura(const eng::Color& cor, float metal, float brilhoAlvo) {
    SetCurrentColor(cor);
    ajustar(metalico, metal);
    ajustar(brilho, brilhoAlvo);
}

void ColorPicker::OnEnable() { SincronizarComAlvo(); }

void ColorPicker::Start() {
    SincronizarComAlvo();
    RefreshHsv();
    EnviarMudanca();
}

// Listeners are told first, then the colour is read once, so both targets would get the same
// value.
void ColorPicker::EnviarMudanca() {
    RaiseChangeEvents();
    const eng::Color c = CurrentColor();
    if (carro) pintarCarro(c);
    if (carretinha) pintarCarretinha(c);
}

void ColorPicker::pintarCarro(const eng::Color& c) {
    Carro* car = Carro::Instance();
    SaveController* save = SaveController::Instance();
    // Without a save controller the car is not painted either, so a colour is not shown without
    // being stored.
    if (!car || !save) return;
    const int id = car->carro.idCarro;
    const auto& slot = save->coresPeca;
    // The flags are tested independently, and in each case the colour goes into the car's data
    // before the call that applies it. MudarCorCarro, MudarCorRoda and MudarCorVidro are passed no
    // colour, so swapping the two steps would leave them without the new one.
    if (corCarro) {
        car->carro.corCarro = c;
        car->MudarCorCarro();
        save->SetCor(id, slot.carro, c);
    }
    if (corRoda) {
        car->rodas.corRoda = c;
        car->MudarCorRoda();
        save->SetCor(id, slot.roda, c);
    }
    if (corVidro) {
        car->carro.corVidro = c;
        // The alpha is replaced before the glass is painted, and the save below takes the car's
        // field instead of `c`. With a picker alpha of 1.0 and a tint of 0.4, both the glass and
        // the save get 0.4. If there is no tint component, the picker's alpha stays.
        if (IntensidadeCorVidros* tinta = IntensidadeCorVidros::Instance()) car->carro.corVidro.a = tinta->valor;
        car->MudarCorVidro();
        save->SetCor(id, slot.vidro, car->carro.corVidro);
    }
    if (corNeon) {
        // The car's own neon colour operation where it has one; else the colour the neon lights in.
        if (!LigacoesCena::Chamar(car, "ChangerColorNeonCarro", c)) {
            car->neonCarro.corNeon = c;
            car->neonCarro.vectorCorNeon = car->ConvertColorToVector3(c);
        }
        // The save is written whichever branch set the colour, and the neon is switched on last,
        // after its colour is in place.
        save->SetCor(id, slot.neon, c);
        car->NeonCarro(true);
    }
    if (corLedSom) {
        car->ChangerColorLedsSom(c);
        save->SetCor(id, slot.ledSom, c);
        car->LedSomCarro(true);
    }
    if (corFarolCarro) {
        // The headlights are coloured on the scene's active vehicle, while the record goes to
        // `car`. With no active vehicle the colour is still kept and saved.
        if (auto* cena = pkg::VehicleSceneManager::Instance())
            if (pkg::CarController* ativo = cena->activePlayerVehicle.get()) pkg::CarCustomization::SetHeadlightsColor(*ativo, c);
        car->sinalizadores.corFarolCarro = c;
        save->SetCor(id, slot.farol, c);
        // Derived from the field set just above, so the colour and its vector form stay in step.
        car->sinalizadores.vectorCorFarol = car->ConvertColorToVector3(car->sinalizadores.corFarolCarro);
    }
}

void ColorPicker::pintarCarretinha(const eng::Color& c) {
    Carretinha* t = Carretinha::Instance();
    SaveController* save = SaveController::Instance();
    if (!t || !save) return;
    // Trailer colours are stored under the trailer's own id and slot table, apart from the car's.
    const int id = t->idCarretinha;
    const auto& slot = save->coresPecaCarretinha;
    if (corCarretinha) {
        t->carretinha.corCarretinha = c;
        t->MudarCorCarretinha();
        save->SetCorCarretinha(id, slot.carretinha, c);
    }
    if (corRodaCarretinha) {
        t->rodas.corRoda = c;
        t->MudarCorRoda();
        save->SetCorCarretinha(id, slot.roda, c);
    }
    if (corLedSomCarretinha) {
        t->ChangerColorLedsSom(c);
        save->SetCorCarretinha(id, slot.ledSom, c);
        // Lit after the colour is set and stored, as with the car's LEDs.
        t->LedSomCarretinha(true);
    }
}

// Only the marked target is read, and if its instance is absent the picker keeps its present
// colour. Should several flags be set, each one overwrites the picker in turn and the last one
// tested remains.
void ColorPicker::SincronizarComAlvo() {
    if (carro) {
        if (Carro* car = Carro::Instance()) {
            if (corCarro) tomarPintura(car->carro.corCarro, car->carro.corCarro_Metallic, car->carro.corCarro_Glossiness);
            if (corRoda) tomarPintura(car->rodas.corRoda, car->rodas.corRoda_Metallic, car->rodas.corRoda_Glossiness);
            if (corVidro) {
                SetCurrentColor(car->carro.corVidro);
                // The tint slider is filled from the save entry for this car's id, not from the
                // alpha of `corVidro`.
                if (SaveController* save = SaveController::Instance()) ajustar(alfaVidro, save->GetAlfaVidro(car->carro.idCarro));
            }
            if (corLedSom) SetCurrentColor(car->sonsCarro.corLedSom);
            if (corNeon) SetCurrentColor(car->neonCarro.corNeon);
            if (corFarolCarro) SetCurrentColor(car->sinalizadores.corFarolCarro);
        }
    }
    if (carretinha) {
        if (Carretinha* t = Carretinha::Instance()) {
            if (corCarretinha)
                tomarPintura(t->carretinha.corCarretinha, t->carretinha.corCarretinha_Metallic, t->carretinha.corCarretinha_Glossiness);
            if (corRodaCarretinha) tomarPintura(t->rodas.corRoda, t->rodas.corRoda_Metallic, t->rodas.corRoda_Glossiness);
            if (corLedSomCarretinha) SetCurrentColor(t->som.corLedSom);
        }
    }
}
