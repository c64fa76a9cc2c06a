#pragma once
// The paint panels' colour picker. Each one is marked with its target: `carro` with one of the car's
// colour flags, or `carretinha` with one of the trailer's. Every change of the picked colour is put
// on the target at once and stored (EnviarMudanca); when the panel opens, the picker takes the
// target's colour and the finish or tint sliders next to it (SincronizarComAlvo), which applies and
// stores that same colour again.
//
// A neon or LED colour lights the neon or LEDs. A glass colour keeps the tint of the glass-tint
// slider, whatever the picker's alpha says. Without the car or trailer its flags do nothing.
#include "engine/ui/Slider.h"
#include "packages/color_picker/HsvColorPicker.h"

class ColorPicker : public pkg::HsvColorPicker {
    ENG_COMPONENT(ColorPicker, pkg::HsvColorPicker)

    bool carro = false;
    bool corCarro = false;
    bool corRoda = false;
    bool corVidro = false;
    bool corNeon = false;
    bool corLedSom = false;
    bool corFarolCarro = false;
    bool carretinha = false;
    bool corCarretinha = false;
    bool corRodaCarretinha = false;
    bool corLedSomCarretinha = false;

    eng::Ref<eng::Slider> metalico;   // the paint's metallic slider
    eng::Ref<eng::Slider> brilho;     // the paint's smoothness slider
    eng::Ref<eng::Slider> alfaVidro;  // the glass-tint slider

    // Takes the colour (and the finish or tint) of the marked target.
    void SincronizarComAlvo();

    void OnEnable() override;
    void Start() override;

protected:
    void SendChange() override { EnviarMudanca(); }

private:
    void EnviarMudanca();
    void pintarCarro(const eng::Color& c);
    void pintarCarretinha(const eng::Color& c);
    // A paint's colour and its finish on the sliders next to the picker.
    void tomarPintura(const eng::Color& cor, float metal, float brilhoAlvo);
};
