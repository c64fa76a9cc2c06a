/*
 * Turns typed digits into an amount in cents and a pump step in millilitres, then spends that
 * amount step by step from Update while `abastecer` is set. The keys, the buy button and the pump
 * share no call chain; they meet in the component's fields. The fuel goes straight into the car
 * controller's tank, and capacidadeAtual is a copy refreshed from it for the gauge and the end
 * test. lerTanque has to run before zerar, which relies on the capacity read there.
 */
#include "character_world/PostoDeGasolina.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "packages/vehicle/CarController.h"
#include "vehicle/Carro.h"
#include "vehicle/EventosCenaCarro.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(PostoDeGasolina, "PostoDeGasolina")

void PostoDeGasolina::reflect(eng::ComponentBuilder<PostoDeGasolina>& r) {
    r.field("gasolinaUI", &PostoDeGasolina::gasolinaUI)
        .field("dinheiro", &PostoDeGasolina::dinheiro)
        .field("qtdLitro", &PostoDeGasolina::qtdLitro)
        .field("prefixoDinheiro", &PostoDeGasolina::prefixoDinheiro)
        .field("valorDigitado", &PostoDeGasolina::valorDigitado)
        .field("qtdDigitos", &PostoDeGasolina::qtdDigitos)
        .field("valor", &PostoDeGasolina::valor)
        .field("abastecer", &PostoDeGasolina::abastecer)
        .field("precoGasolina", &PostoDeGasolina::precoGasolina)
        .field("capacidadeTotal", &PostoDeGasolina::capacidadeTotal)
        .field("capacidadeAtual", &PostoDeGasolina::capacidadeAtual)
        .field("pegaQtsLitros", &PostoDeGasolina::pegaQtsLitros)
        .field("qtdCombustivel", &PostoDeGasolina::qtdCombustivel)
        .field("precoLitroCentavos", &PostoDeGasolina::precoLitroCentavos)
        .field("litroEmML", &PostoDeGasolina::litroEmML)
        .field("valorPagarCentavos", &PostoDeGasolina::valorPagarCentavos)
        .field("intervaloFrames", &PostoDeGasolina::intervaloFrames)
        .field("botoes", &PostoDeGasolina::botoes);
    r.method("Botoes", &PostoDeGasolina::Botoes)
        .method("Comprar", &PostoDeGasolina::Comprar)
        .method("Corrigir", &PostoDeGasolina::Corrigir)
        .method("Sair", &PostoDeGasolina::Sair)
        .method("Abastecer", &PostoDeGasolina::Abastecer)
        .method("AtualizarGasolinaCarroUI", &PostoDeGasolina::AtualizarGasolinaCarroUI);
}

namespace {

void escrever(const eng::Ref<eng::Text>& t, std::string texto) {
    if (auto* text = t.get()) text->setText(std::move(texto));
}

std::string duasCasas(float v) { return fmt::format("{:.2f}", v); }

}  // namespace

// Looked up afresh on each use and not kept, so a change of the current car is followed. Null when
// there is no car or the car has no controller.
pkg::CarController* PostoDeGasolina::tanque() {
    Carro* carro = Carro::Instance();
    return carro ? carro->carro.controladorCarro.get() : nullptr;
}

void PostoDeGasolina::lerTanque() {
    // Replaces any value loaded into the field; Botoes divides by this price. Without a car the
    // two capacities below keep their former values.
    precoGasolina = 5;
    if (const pkg::CarController* cc = tanque()) {
        capacidadeTotal = cc->fuelTankCapacity;
        capacidadeAtual = cc->fuelTank;
    }
    pegaQtsLitros = capacidadeTotal - capacidadeAtual;
}

// The gauge is refreshed too, so that the screen never opens on the last car's tank.
void PostoDeGasolina::OnEnable() {
    lerTanque();
    Corrigir();
    AtualizarGasolinaCarroUI();
}

void PostoDeGasolina::Start() {
    lerTanque();
    AtualizarGasolinaCarroUI();
}

void PostoDeGasolina::Botoes(int digito) {
    if (digito < 0 || digito > 9) {
        eng::log::warn("PostoDeGasolina: key {} is not a digit; ignored", digito);
        return;
    }
    // Refused presses are counted too, and leading zeros use up keys: 0, 0, 5 is the amount 5. The
    // limit also keeps the number at 999 or less, well within what stoi can convert.
    if (++qtdDigitos > 3) return;
    valorDigitado += static_cast<char>('0' + digito);
    escrever(dinheiro, prefixoDinheiro + valorDigitado);
    valor = static_cast<float>(std::stoi(valorDigitado));
    escrever(qtdLitro, duasCasas(valor / precoGasolina) + " LT");
    precoLitroCentavos = precoGasolina * 100;
    // At a price of 5 a litre costs 500 cents, so 10 cents buy 1000 / 500 * 10 = 20 ml. The amount
    // 50 is then 5000 cents, or 500 steps that pour 10 litres.
    litroEmML = 1000 / precoLitroCentavos * 10;
    valorPagarCentavos = valor * 100;
}

void PostoDeGasolina::Comprar() {
    // Keys such as 000 leave the amount at 0 and start nothing. A finished fill resets it to 0 as
    // well, so the next one needs new digits.
    if (valor != 0) abastecer = true;
}

void PostoDeGasolina::Corrigir() {
    escrever(dinheiro, "");
    escrever(qtdLitro, "");
    zerar();
}

// The keypad clear and the tank read again; the displays are left as they are.
void PostoDeGasolina::zerar() {
    valorDigitado.clear();
    qtdDigitos = 0;
    valor = 0;
    qtdCombustivel = 0;
    valorPagarCentavos = 0;
    if (const pkg::CarController* cc = tanque()) capacidadeAtual = cc->fuelTank;
    pegaQtsLitros = capacidadeTotal - capacidadeAtual;
}

// Only stops the pump; what is left of the amount stays in valorPagarCentavos until it is cleared.
void PostoDeGasolina::Sair() { abastecer = false; }

void PostoDeGasolina::Abastecer() { EventosCenaCarro::AbastecerCarroDoJogador(); }

void PostoDeGasolina::AtualizarGasolinaCarroUI() {
    auto* img = gasolinaUI.get();
    if (!img) return;
    float fill = capacidadeTotal > 0 ? capacidadeAtual / capacidadeTotal : 0.0f;
    // Clamping alone would let a NaN through, so a non-finite ratio is shown as empty. With a
    // 50-litre tank, 12 litres fill 0.24 of the gauge in red and 20 litres fill 0.4 in green.
    fill = std::isfinite(fill) ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
    img->setFillAmount(fill);
    img->setColor(fill <= 0.3f ? eng::Color(1, 0, 0, 1) : eng::Color(0, 1, 0, 1));
}

void PostoDeGasolina::Update() {
    // The interval is tested before the modulo, so that 0 stops the pump instead of dividing by
    // zero.
    if (abastecer && intervaloFrames > 0 && eng::Time::frameCount() % intervaloFrames == 0) bombear();
}

// One 10-cent step of the pump.
void PostoDeGasolina::bombear() {
    pkg::CarController* cc = tanque();
    // Nothing left to pay (the amount was cleared mid-fill) or no car at the pump: the fill is over.
    if (valorPagarCentavos <= 0 || !cc) {
        if (!cc) eng::log::warn("PostoDeGasolina: there is no car to fill");
        terminarAbastecimento();
        return;
    }
    // Typed amounts are whole units, so the cents are a multiple of 10 and come down to exactly 0.
    // The first step of an amount of 50 leaves 4990 and shows 49.90.
    valorPagarCentavos -= 10;
    escrever(dinheiro, prefixoDinheiro + duasCasas(valorPagarCentavos / 100));

    const float passo = litroEmML / 1000;  // litres
    const float cabe = std::max(0.0f, cc->fuelTankCapacity - cc->fuelTank);
    // Sums of 20-ml steps drift by a few millionths of a litre: a gap below a tenth of a millilitre
    // after this step counts as full.
    const bool enche = passo + 1e-4f >= cabe;
    // With 15 ml of room and a 20 ml step, only 15 ml are counted. The tank is then set to its
    // capacity rather than added to, so rounding cannot keep the end test below from seeing it
    // full.
    qtdCombustivel += enche ? cabe * 1000 : litroEmML;
    escrever(qtdLitro, duasCasas(qtdCombustivel / 1000) + " LT");

    cc->fuelTank = enche ? cc->fuelTankCapacity : cc->fuelTank + passo;
    capacidadeAtual = cc->fuelTank;
    AtualizarGasolinaCarroUI();

    if (valorPagarCentavos <= 0 || capacidadeTotal <= capacidadeAtual) terminarAbastecimento();
}

// The displays keep the last figures, so the player can still read the result after the counters
// are back at 0.
void PostoDeGasolina::terminarAbastecimento() {
    abastecer = false;
    zerar();
}
