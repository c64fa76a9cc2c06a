#pragma once
// The gas station: the player types an amount of money on a keypad (three keys at most), sees how
// many litres it buys at the fixed price, and presses buy; the pump then runs every other frame,
// counting the amount down in 10-cent steps and the litres up, and pours the fuel into the current
// car's tank (Carro's single instance) until the amount is used up or the tank is full. There is no
// wallet: the amount only says how much fuel to pump.
//
// Each time the screen is enabled the tank is read again (and shown on the station's gauge) and the
// keypad starts clear, so an amount
// left over from a fill stopped by leaving is dropped. While the pump runs, a further key (within the
// three) makes the new total the amount still to pump, and clearing drops what is left, which ends the
// fill at the next step.
//
// The tank never takes more than its capacity: the last step of a fill that meets a full tank pours
// only what fits.
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace pkg {
class CarController;
}

class PostoDeGasolina : public eng::Component {
    ENG_COMPONENT(PostoDeGasolina, eng::Component)

    eng::Ref<eng::Image> gasolinaUI;  // the station's fuel gauge (a filled image)
    eng::Ref<eng::Text> dinheiro;     // the amount
    eng::Ref<eng::Text> qtdLitro;     // the litres

    float valor = 0;  // the typed amount, in currency units
    bool abastecer = false;  // the pump is running
    float precoGasolina = 5;  // a litre, in currency units
    float capacidadeTotal = 0;  // the car's tank, litres
    float capacidadeAtual = 0;  // what it holds, litres
    float pegaQtsLitros = 0;    // litres missing to a full tank
    float qtdCombustivel = 0;   // millilitres pumped in the current fill
    float precoLitroCentavos = 0;
    float litroEmML = 0;            // millilitres pumped per 10-cent step
    float valorPagarCentavos = 0;   // amount still to pump, in cents

    std::vector<eng::Ref<eng::Button>> botoes;  // the keypad's keys

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // A keypad key: `digito` is 0 to 9.
    void Botoes(int digito);
    void Comprar();
    void Corrigir();
    void Sair();
    // Puts 62 litres at once into the tank of the car that the driving camera follows (a smaller tank
    // is filled to its capacity).
    void Abastecer();
    void AtualizarGasolinaCarroUI();

private:
    void lerTanque();
    void bombear();
    void terminarAbastecimento();
    void zerar();
    static pkg::CarController* tanque();

    std::string prefixoDinheiro = "$B: ";
    std::string valorDigitado;  // the keys typed so far
    int qtdDigitos = 0;         // key presses since the last clear
    int intervaloFrames = 2;    // the pump advances on frames whose number is a multiple of this
};
