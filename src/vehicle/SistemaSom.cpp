/*
 * Keeps a vehicle's sound system in step with its stored choices. lerEscolhas loads the choices
 * into the fields without touching the scene; AplicarSom then shows the chosen variant, looks up
 * its renderers and light, and puts the LED state and textures onto them. The other operations
 * work through those references, so a change of variant has to go through AplicarSom to keep them
 * current. corLedSom is shared by the fixed colour, the stored colour and the steps of the RGB
 * cycle.
 */
#include "vehicle/SistemaSom.h"

#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "vehicle/GuardaPecas.h"
#include "vehicle/TexturasSom.h"

namespace {

// Material-instance names of the speaker box: cabinet, horn, tweeter and speaker.
constexpr const char* kCorCaixa = "CorCaixa (Instance)";
constexpr const char* kCorCorneta = "CorCorneta (Instance)";
constexpr const char* kCorTwister = "CorTwister (Instance)";
constexpr const char* kAltoFalante = "AltoFalante (Instance)";

// The four texture parts in their stored order, with the kind a caller names each by.
struct ParteTextura {
    std::string_view tipo;
    GuardaPecas::Numero numero;
    int padrao;
    const char* lida;  // what a warning about the stored number calls it
};
// The rows pair by index with the pointers of texturas(); moving a row without its pointer would
// load and store one part's number as another's.
constexpr ParteTextura kPartes[] = {
    {"CorCaixa", GuardaPecas::Numero::TexturaCaixa, SistemaSom::kTexturaPadraoCaixa, "stored box"},
    {"CorCorneta", GuardaPecas::Numero::TexturaCorneta, SistemaSom::kTexturaPadraoCorneta, "stored horn"},
    {"CorTwister", GuardaPecas::Numero::TexturaTwister, SistemaSom::kTexturaPadraoTwister, "stored tweeter"},
    {"AltoFalante", GuardaPecas::Numero::TexturaAltoFalante, SistemaSom::kTexturaPadraoAltoFalante, "stored speaker"},
};
// Has to follow the AltoFalante row if the table is reordered, because it tells conferirTextura
// which number belongs to the speaker.
constexpr size_t kAltoFalanteParte = 3;

}  // namespace

std::array<int*, 4> SistemaSom::texturas() {
    return {&numTexturaCorCaixa, &numTexturaCorCorneta, &numTexturaCorTwister, &numTexturaAltoFalante};
}

// ---- start-up ----

void SistemaSom::lerEscolhas(const GuardaPecas& g, bool conferirSom) {
    // Child 0 stands for none, so six children give a highest number of 5; an empty `sons` gives
    // -1.
    qtdSons = qtdFilhos(sons.get()) - 1;
    const int guardado = g.ler(GuardaPecas::Numero::Som);
    somSelecionado = conferirSom ? g.conferirVariante(guardado, qtdSons, 0, "stored sound system") : guardado;
    const auto numeros = texturas();
    for (size_t i = 0; i < 4; ++i)
        *numeros[i] = g.conferirTextura(g.ler(kPartes[i].numero), i == kAltoFalanteParte, kPartes[i].padrao, kPartes[i].lida);
    ledSomInstalado = g.lerLedSomInstalado();
    corLedSom = g.lerCor(GuardaPecas::Cor::LedSom);
    vectorCorLed = {corLedSom.r, corLedSom.g, corLedSom.b};
}

// ---- operations ----

void SistemaSom::MudarSom(const GuardaPecas& g, int somNum) {
    // Counted again so the check uses the tree as it is now, not as it was when lerEscolhas ran.
    qtdSons = qtdFilhos(sons.get()) - 1;
    somSelecionado = g.conferirVariante(somNum, qtdSons, 0, "sound system");
    g.guardar(GuardaPecas::Numero::Som, somSelecionado);
    AplicarSom(g);
}

void SistemaSom::AplicarSom(const GuardaPecas& g) {
    // The variant goes first because it sets the strip, light and box references that the LED and
    // texture steps write to.
    aplicarVariante();
    instalarLed();
    const auto numeros = texturas();
    // Each call checks and stores one number and then re-applies all four, so after the last call
    // the box carries the full set.
    for (size_t i = 0; i < 4; ++i) MudarTexturaSom(g, *numeros[i], kPartes[i].tipo);
}

void SistemaSom::aplicarVariante() {
    eng::GameObject* raiz = sons.get();
    // qtdSons is the highest index, hence the inclusive bound. Switching the whole range off first
    // keeps the previous variant from staying visible beside the new one.
    for (int i = 0; i <= qtdSons; ++i) ativar(filho(raiz, i), false);
    ativar(filho(raiz, somSelecionado), true);
    // Only the lookup is redirected: number 0 reads the parts of child 1, while child 0 is the one
    // switched on. Number 3 reads child 3.
    eng::GameObject* variante = filho(raiz, somSelecionado == 0 ? 1 : somSelecionado);
    // filho passes a missing parent on as nullptr, so a gap in the variant's tree ends as an empty
    // reference, which the later steps test before use.
    eng::GameObject* fita = filho(variante, 1);
    caixaDeSom = rendererDe<eng::SkinnedMeshRenderer>(filho(variante, 0));
    ledsSomMeshRender = fita ? fita->GetComponent<eng::MeshRenderer>() : nullptr;
    pintarPrimeiro(ledsSomMeshRender.get(), corLedSom);
    eng::GameObject* luzObj = filho(fita, 0);
    LedSom_PointLight = luzObj ? luzObj->GetComponent<eng::Light>() : nullptr;
}

// After a variant change the LEDs follow whether they are fitted: lit in their colour, or off and black.
void SistemaSom::instalarLed() {
    if (auto* leds = ledsSomMeshRender.get()) leds->setEnabled(ledSomInstalado);
    ledSomCarroLigado = ledSomInstalado;
    // Paints the strip for the state just set and, when no LEDs are fitted, also stops the RGB
    // cycle. It leaves the light's colour alone when off, so the black is set below.
    LedSomAplicar();
    if (auto* luz = LedSom_PointLight.get()) {
        luz->setEnabled(ledSomInstalado);
        luz->color = ledSomInstalado ? corLedSom : eng::Color::black();
    }
}

void SistemaSom::MudarTexturaSom(const GuardaPecas& g, int numero, std::string_view tipo) {
    const auto numeros = texturas();
    for (size_t i = 0; i < 4; ++i) {
        if (tipo != kPartes[i].tipo) continue;
        *numeros[i] = g.conferirTextura(numero, i == kAltoFalanteParte, kPartes[i].padrao, tipo);
        g.guardar(kPartes[i].numero, *numeros[i]);
    }
    aplicarTexturas();
}

// A box may carry several horns or speakers: every matching material takes its texture. A number the
// store of textures does not know leaves that material as it is.
void SistemaSom::aplicarTexturas() {
    const TexturasSom* ts = TexturasSom::Instance();
    eng::SkinnedMeshRenderer* caixa = caixaDeSom.get();
    if (!caixa || !ts) return;
    auto por = [&](int numero, bool alto, eng::Material& m) {
        // Speakers have a list of their own: number 2 is entry 2 of altoFalante for a speaker and
        // entry 2 of texturas for the other parts.
        if (alto ? ts->temAltoFalante(numero) : ts->temTextura(numero))
            m.SetTexture("_MainTex", alto ? ts->texturaAltoFalante(numero) : ts->textura(numero));
    };
    for (eng::Material& m : caixa->materials()) {
        // The match is on the full name including the instance suffix; a material with another
        // name keeps its texture.
        const std::string& n = m.name();
        if (n == kCorCaixa) por(numTexturaCorCaixa, false, m);
        else if (n == kCorCorneta) por(numTexturaCorCorneta, false, m);
        else if (n == kCorTwister) por(numTexturaCorTwister, false, m);
        else if (n == kAltoFalante) por(numTexturaAltoFalante, true, m);
    }
}

void SistemaSom::LedSom(bool ligado) {
    ledSomCarroLigado = ligado;
    LedSomAplicar();
}

void SistemaSom::LedSomAplicar() {
    eng::Light* luz = LedSom_PointLight.get();
    if (ledSomCarroLigado) {
        pintarPrimeiro(ledsSomMeshRender.get(), corLedSom);
        if (luz) {
            luz->setEnabled(true);
            luz->color = corLedSom;
        }
    } else {
        pintarPrimeiro(ledsSomMeshRender.get(), eng::Color::black());
        if (luz) luz->setEnabled(false);
        // With the flag cleared, the next LedRGBOnOff starts the cycle instead of stopping it.
        rgbLedSom = false;
    }
}

void SistemaSom::ChangerColorLedsSom(eng::Color c) {
    // Only the fields change here; the strip and light show the colour once LedSomAplicar runs
    // with the LEDs lit.
    corLedSom = c;
    vectorCorLed = {c.r, c.g, c.b};
}

void SistemaSom::LedRGBOnOff(const GuardaPecas& g) {
    rgbLedSom = !rgbLedSom;
    if (!rgbLedSom) DesativarRGBLedSom(g);
}

void SistemaSom::DesativarRGBLedSom(const GuardaPecas& g) {
    if (g.save()) corLedSom = g.lerCor(GuardaPecas::Cor::LedSom);
}

void SistemaSom::MeshRenderLedSom(bool on) {
    if (auto* r = ledsSomMeshRender.get()) r->setEnabled(on);
}

void SistemaSom::cicloRGB() {
    // With duracao 2, a time of 3 s gives 1.5, which the wave folds to 0.5, the middle of the
    // gradient on the way back.
    const double q = duracao > 0 ? triangulo(eng::Time::timeAsDouble() / duracao) : 0.0;
    // Each step overwrites corLedSom, which is why stopping the cycle has to read the fixed colour
    // from the store again.
    corLedSom = gradientRGBledSom.Evaluate(static_cast<float>(q));
    pintarPrimeiro(ledsSomMeshRender.get(), corLedSom);
    if (auto* luz = LedSom_PointLight.get()) luz->color = corLedSom;
}

// ---- content checks ----

void SistemaSom::verificarConteudo(std::vector<std::string>& problemas, std::string_view campo) const {
    const std::string nome(campo);
    const eng::GameObject* raiz = sons.get();
    if (!raiz) problemas.push_back(nome + ".sons is empty");
    else if (qtdFilhos(raiz) < 2) problemas.push_back(nome + ".sons needs the \"none\" child 0 and at least sound system 1");
    // Starts at 1 because child 0 has no parts to check; with no `sons` the count is 0 and the
    // loop does not run.
    for (int i = 1; i < qtdFilhos(raiz); ++i) {
        const std::string v = nome + ".sons variant " + std::to_string(i);
        eng::GameObject* var = filho(raiz, i);
        eng::GameObject* fita = filho(var, 1);
        if (!rendererDe<eng::SkinnedMeshRenderer>(filho(var, 0))) problemas.push_back(v + ": child 0 has no speaker box SkinnedMeshRenderer");
        if (!fita || !fita->GetComponent<eng::MeshRenderer>()) problemas.push_back(v + ": child 1 has no LED strip MeshRenderer");
        eng::GameObject* luz = filho(fita, 0);
        if (!luz || !luz->GetComponent<eng::Light>()) problemas.push_back(v + ": child 1 has no LED Light as its child 0");
    }
    // The negated comparison reports NaN as well as zero and negative values.
    if (!(duracao > 0)) problemas.push_back(nome + ".duracao must be above 0");
}
