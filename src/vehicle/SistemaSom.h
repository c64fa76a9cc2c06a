#pragma once
// The sound system of the car's boot and of the trailer: its variants, its LED strip and light (a
// fixed colour or a cycle through a gradient), and the four textures of its speaker box.
//
// Child n of `sons` is sound system n, child 0 stands for none. In variant n >= 1, child 0 carries
// the speaker box, child 1 the LED strip and child 1's child 0 the LED light. "No sound system"
// borrows the renderers of system 1, which stay hidden with it.
//
// Each vehicle's sound-system record is built on SistemaSom and registers its fields under the
// vehicle's names; the vehicle's operations forward here with the vehicle's GuardaPecas.
#include "engine/animation/Gradient.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "vehicle/PecasVeiculo.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Light;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace eng

class GuardaPecas;

class SistemaSom {
public:
    eng::Ref<eng::GameObject> sons;
    int somSelecionado = 0;
    int qtdSons = 0;  // highest sound-system number: child count of `sons` minus 1
    eng::Color corLedSom;
    eng::Vec3 vectorCorLed{0, 0, 0};
    bool ledSomInstalado = false;    // LEDs are fitted
    bool ledSomCarroLigado = false;  // LEDs are lit
    eng::Ref<eng::MeshRenderer> ledsSomMeshRender;  // LED strip of the current variant
    eng::Ref<eng::Light> LedSom_PointLight;         // LED light of the current variant
    bool rgbLedSom = false;                         // the LEDs cycle through the gradient
    eng::Gradient gradientRGBledSom;
    float duracao = 2.0f;                           // seconds per half cycle of the RGB cycle
    eng::Ref<eng::SkinnedMeshRenderer> caixaDeSom;  // speaker box of the current variant
    int numTexturaCorCaixa = 0;
    int numTexturaCorCorneta = 0;
    int numTexturaCorTwister = 0;
    int numTexturaAltoFalante = 0;

    // The texture numbers used when a stored one names no texture: the store's own defaults.
    static constexpr int kTexturaPadraoCaixa = 5;
    static constexpr int kTexturaPadraoCorneta = 4;
    static constexpr int kTexturaPadraoTwister = 3;
    static constexpr int kTexturaPadraoAltoFalante = 0;

    // Registers the shared fields on the vehicle's record R, with the vehicle's names of the speaker
    // box and of the LEDs-fitted flag.
    template <class R>
    static void campos(eng::RecordBuilder<R>& r, const char* nomeCaixa, const char* nomeLedInstalado) {
        r.field("sons", campoDe<R>(&SistemaSom::sons))
            .field("somSelecionado", campoDe<R>(&SistemaSom::somSelecionado))
            .field("qtdSons", campoDe<R>(&SistemaSom::qtdSons))
            .field("corLedSom", campoDe<R>(&SistemaSom::corLedSom))
            .field("vectorCorLed", campoDe<R>(&SistemaSom::vectorCorLed))
            .field(nomeLedInstalado, campoDe<R>(&SistemaSom::ledSomInstalado))
            .field("ledSomCarroLigado", campoDe<R>(&SistemaSom::ledSomCarroLigado))
            .field("ledsSomMeshRender", campoDe<R>(&SistemaSom::ledsSomMeshRender))
            .field("LedSom_PointLight", campoDe<R>(&SistemaSom::LedSom_PointLight))
            .field("rgbLedSom", campoDe<R>(&SistemaSom::rgbLedSom))
            .field("gradientRGBledSom", campoDe<R>(&SistemaSom::gradientRGBledSom))
            .field("duracao", campoDe<R>(&SistemaSom::duracao))
            .field(nomeCaixa, campoDe<R>(&SistemaSom::caixaDeSom))
            .field("numTexturaCorCaixa", campoDe<R>(&SistemaSom::numTexturaCorCaixa))
            .field("numTexturaCorCorneta", campoDe<R>(&SistemaSom::numTexturaCorCorneta))
            .field("numTexturaCorTwister", campoDe<R>(&SistemaSom::numTexturaCorTwister))
            .field("numTexturaAltoFalante", campoDe<R>(&SistemaSom::numTexturaAltoFalante));
    }

    // ---- start-up ----
    // The stored sound system, its four textures, whether LEDs are fitted and their colour; each number
    // is checked against the template and the store of textures. With `conferirSom` false (a vehicle
    // that never shows a sound system) the stored system number is kept as it is, unused.
    void lerEscolhas(const GuardaPecas& g, bool conferirSom = true);

    // ---- operations ----
    // Shows sound system n (0: none) and stores it, then its LEDs and its four textures (stored again).
    void MudarSom(const GuardaPecas& g, int somNum);
    void AplicarSom(const GuardaPecas& g);
    // Texture n for "CorCaixa", "CorCorneta", "CorTwister" or "AltoFalante", stored; any other kind only
    // re-applies the current textures.
    void MudarTexturaSom(const GuardaPecas& g, int numero, std::string_view tipo);
    void LedSom(bool ligado);
    // The LED strip and light on (in `corLedSom`) or off (strip black, light off, RGB cycle stopped).
    void LedSomAplicar();
    void ChangerColorLedsSom(eng::Color c);
    // Starts or stops the RGB cycle; stopping takes the stored LED colour back.
    void LedRGBOnOff(const GuardaPecas& g);
    void DesativarRGBLedSom(const GuardaPecas& g);
    void MeshRenderLedSom(bool on);
    // One step of the RGB cycle: the gradient at the triangle wave of time/duracao (0 when duracao is not
    // above 0) becomes the LED colour on the strip and the light.
    void cicloRGB();

    // The variant layout above; `campo` is the vehicle's field name of the sound system.
    void verificarConteudo(std::vector<std::string>& problemas, std::string_view campo) const;

protected:
    SistemaSom() = default;
    SistemaSom(const SistemaSom&) = default;
    SistemaSom& operator=(const SistemaSom&) = default;
    ~SistemaSom() = default;

private:
    // The four texture numbers in their stored order: cabinet, horn, tweeter, speaker.
    std::array<int*, 4> texturas();
    void aplicarVariante();
    void instalarLed();
    void aplicarTexturas();
};
