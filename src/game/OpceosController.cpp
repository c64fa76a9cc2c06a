/*
 * Applies the player's options to the running game and keeps them between runs through
 * SaveController and the preference store. Awake settles the native screen size that every later
 * resolution is computed from, and Start then copies the saved options into the toggles, the
 * slider and the control picture. After that, each setter reads the current state of its own
 * toggle or slider, applies it to the engine, the vehicle package or the current car, and saves it
 * where the option is a stored one. The gameplay flag separates use in the driving scene from use
 * elsewhere: some effects on cameras, speakers and mirrors are applied only when it is set.
 */
#include "game/OpceosController.h"

#include "engine/core/Log.h"
#include "engine/core/RefSwitch.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/GameController.h"
#include "game/SaveController.h"
#include "media/SpeakerSpectrumMotion.h"
#include "packages/vehicle/VehicleSettings.h"
#include "vehicle/Carro.h"

#include <cstdint>

ENG_REGISTER_COMPONENT(OpceosController, "OpceosController")

void OpceosController::InterfaceOp::reflect(eng::RecordBuilder<InterfaceOp>& r) {
    r.field("fpsText", &InterfaceOp::fpsText).field("fps", &InterfaceOp::fps).field("fundoFps", &InterfaceOp::fundoFps);
}

void OpceosController::Controles::reflect(eng::RecordBuilder<Controles>& r) {
    r.field("marchaUp", &Controles::marchaUp)
        .field("marchaDown", &Controles::marchaDown)
        .field("cambioManual", &Controles::cambioManual)
        .field("GoAceleradorNormal", &Controles::GoAceleradorNormal)
        .field("GoAceleradorSlider", &Controles::GoAceleradorSlider)
        .field("aceleradorNormal", &Controles::aceleradorNormal)
        .field("aceleradorSlide", &Controles::aceleradorSlide)
        .field("simulador", &Controles::simulador)
        .field("drift", &Controles::drift)
        .field("imagemControles", &Controles::imagemControles)
        .field("setas", &Controles::setas)
        .field("volante", &Controles::volante)
        .field("acelerometro", &Controles::acelerometro)
        .field("joystick", &Controles::joystick);
}

void OpceosController::ResolucaoGame::reflect(eng::RecordBuilder<ResolucaoGame>& r) {
    // resolucaoSelecionado is overwritten in Start with the saved number whenever a SaveController
    // exists, so a value given through this field does not last. The same holds for
    // qualidadeSelecionado.
    r.field("resolucaoSelecionado", &ResolucaoGame::resolucaoSelecionado)
        .field("toggle360", &ResolucaoGame::toggle360)
        .field("toggle480", &ResolucaoGame::toggle480)
        .field("toggle720", &ResolucaoGame::toggle720)
        .field("toggle1080", &ResolucaoGame::toggle1080);
}

void OpceosController::QualidadeGame::reflect(eng::RecordBuilder<QualidadeGame>& r) {
    r.field("qualidadeSelecionado", &QualidadeGame::qualidadeSelecionado)
        .field("baixa", &QualidadeGame::baixa)
        .field("media", &QualidadeGame::media)
        .field("alta", &QualidadeGame::alta)
        .field("ultra", &QualidadeGame::ultra);
}

void OpceosController::OpCarro::reflect(eng::RecordBuilder<OpCarro>& r) {
    r.field("altoFalanteRealista", &OpCarro::altoFalanteRealista)
        .field("retrovisoresRealistas", &OpCarro::retrovisoresRealistas)
        .field("slideVolumeRoncoCarro", &OpCarro::slideVolumeRoncoCarro);
}

void OpceosController::reflect(eng::ComponentBuilder<OpceosController>& r) {
    r.field("gameplay", &OpceosController::gameplay)
        .field("interfaceOp", &OpceosController::interfaceOp)
        .field("controles", &OpceosController::controles)
        .field("resolucao", &OpceosController::resolucao)
        .field("qualidade", &OpceosController::qualidade)
        .field("opCarro", &OpceosController::opCarro);
    // These setters take the new state from the toggles and the slider, not from the caller, so
    // the control must already hold its new value when one of them runs.
    r.method("ProximoControle", &OpceosController::ProximoControle)
        .method("AnteriorControle", &OpceosController::AnteriorControle)
        .method("SetAcelerador", &OpceosController::SetAcelerador)
        .method("SetDirecao", &OpceosController::SetDirecao)
        .method("SetCambioManual", &OpceosController::SetCambioManual)
        .method("SetQualidade", &OpceosController::SetQualidade)
        .method("SetResolucao", &OpceosController::SetResolucao)
        .method("SetShowFPS", &OpceosController::SetShowFPS)
        .method("SetAltoFalanteRealista", &OpceosController::SetAltoFalanteRealista)
        .method("SetRetrovisoresRealista", &OpceosController::SetRetrovisoresRealista)
        .method("SetVolumeRoncoCarro", &OpceosController::SetVolumeRoncoCarro);
}

namespace {

// An unset reference counts as off, so setters that store this result save false when their toggle
// is missing.
bool ligado(const eng::Ref<eng::Toggle>& t) { return t && t->isOn(); }

void ligar(const eng::Ref<eng::Toggle>& t, bool on) {
    if (auto* toggle = t.get()) toggle->setIsOn(on);
}



// Switches on toggle `n` of a set of four; other numbers switch none on.
void ligarDe(const std::array<const eng::Ref<eng::Toggle>*, 4>& toggles, int n) {
    // Start passes stored numbers here unchecked. The range test keeps a damaged one, such as 7,
    // from indexing past the four toggles, and the set then stays as it was.
    if (n >= 0 && n < static_cast<int>(toggles.size())) ligar(*toggles[n], true);
}

// A native size that cannot be a screen's (a damaged or hand-edited store).
bool tamanhoValido(int w, int h) { return w >= 1 && h >= 1 && w <= 16384 && h <= 16384; }

}  // namespace

// ---- creation and first frame ----

void OpceosController::Awake() {
    eng::Prefs& store = eng::prefs();
    // A size recorded earlier is reused as long as it is plausible. If the flag is 1 but a size
    // key is missing, the default 0 fails tamanhoValido and the display is measured again.
    if (store.GetInt(kChaveInitResolucao, 0) == 1) {
        larguraNativa_ = store.GetInt(kChaveLargura, 0);
        alturaNativa_ = store.GetInt(kChaveAltura, 0);
        if (tamanhoValido(larguraNativa_, alturaNativa_)) return;
        eng::log::warn("OpceosController: stored native screen size {} x {} is not a screen's; recording the current one",
                       larguraNativa_, alturaNativa_);
    }
    // The display's own size: the screen's size before any resolution was chosen.
    larguraNativa_ = eng::Screen::displayWidth();
    alturaNativa_ = eng::Screen::displayHeight();
    store.SetInt(kChaveLargura, larguraNativa_);
    store.SetInt(kChaveAltura, alturaNativa_);
    // Written after both sizes, so the flag is not raised before there are values to go with it.
    store.SetInt(kChaveInitResolucao, 1);
}

// Needs the native size from Awake and a SaveController. Without the latter it returns before
// touching any control, and the driving preset is left alone too.
void OpceosController::Start() {
    SaveController* save = SaveController::Instance();
    if (!save) {
        eng::log::warn("OpceosController: no SaveController in the scene; the options keep the scene's settings");
        return;
    }
    // The driving behaviour is not saved by SetDirecao, so each start begins again with the
    // simulator preset and its toggle on.
    pkg::VehicleSettings::setDrivingBehaviorPreset(pkg::VehicleSettings::kSimulator);
    ligar(controles.simulador, true);

    indiceControle_ = save->GetControles();
    AplicarControle(indiceControle_);

    // Any saved value other than aceleradorNormal selects the slider toggle, so an unknown value
    // still ends with one of the two chosen.
    ligar(save->GetAcelerador() == save->acelerador.aceleradorNormal ? controles.aceleradorNormal : controles.aceleradorSlide, true);

    ligar(opCarro.altoFalanteRealista, save->GetAltoFalanteRealista());
    ligar(opCarro.retrovisoresRealistas, save->GetRetrovisoresRealistas());

    // Outside gameplay the gearbox toggle is not loaded from the save.
    if (gameplay) ligar(controles.cambioManual, save->GetCambioManual());

    ligar(interfaceOp.fps, save->GetFPSShow());

    // These two fields hold the choice as it was saved at start. SetQualidade and SetResolucao go
    // by the toggles and do not update them.
    qualidade.qualidadeSelecionado = save->GetQualidade();
    resolucao.resolucaoSelecionado = save->GetResolucao();
    ligarDe({&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra}, qualidade.qualidadeSelecionado);
    ligarDe({&resolucao.toggle360, &resolucao.toggle480, &resolucao.toggle720, &resolucao.toggle1080}, resolucao.resolucaoSelecionado);

    if (auto* s = opCarro.slideVolumeRoncoCarro.get()) s->setValue(save->GetVolumeRoncoCarro());
}

// ---- control type ----

void OpceosController::AplicarControle(int tipo) {
    // An out-of-range number, for instance from a damaged save, changes neither the picture nor
    // the input mode.
    if (tipo < 0 || tipo >= kTiposControle) return;
    const std::array<const eng::Sprite*, kTiposControle> figuras{controles.setas, controles.volante, controles.acelerometro,
                                                                 controles.joystick};
    if (auto* img = controles.imagemControles.get()) img->setSprite(figuras[tipo]);
    // The number is cast straight to the package's enum, so the order of the pictures above must
    // match the order of pkg::MobileInputMode. Reordering one alone would show one control and
    // activate another.
    pkg::VehicleSettings::setMobileInputMode(static_cast<pkg::MobileInputMode>(tipo));
}

void OpceosController::ProximoControle() {
    // Wraps at the end: with four types, 3 + 1 reaches the count and becomes 0.
    indiceControle_ = indiceControle_ + 1 >= kTiposControle ? 0 : indiceControle_ + 1;
    AplicarControle(indiceControle_);
    if (SaveController* save = SaveController::Instance()) save->SetControles(indiceControle_);
}

void OpceosController::AnteriorControle() {
    // Wraps at the start: 0 - 1 is negative, so with four types the index becomes 3.
    indiceControle_ = indiceControle_ - 1 < 0 ? kTiposControle - 1 : indiceControle_ - 1;
    AplicarControle(indiceControle_);
    if (SaveController* save = SaveController::Instance()) save->SetControles(indiceControle_);
}

// ---- accelerator, driving behaviour, gearbox ----

void OpceosController::SetAcelerador() {
    SaveController* save = SaveController::Instance();
    // The normal toggle is tested first and wins if both are on. With neither on, the pedals and
    // the saved choice stay as they are. The objects are switched even when there is no
    // SaveController.
    if (ligado(controles.aceleradorNormal)) {
        eng::SetActive(controles.GoAceleradorNormal, true);
        eng::SetActive(controles.GoAceleradorSlider, false);
        if (save) save->SetAcelerador(save->acelerador.aceleradorNormal);
    } else if (ligado(controles.aceleradorSlide)) {
        eng::SetActive(controles.GoAceleradorNormal, false);
        eng::SetActive(controles.GoAceleradorSlider, true);
        if (save) save->SetAcelerador(save->acelerador.aceleradorSlide);
    }
}

void OpceosController::SetDirecao() {
    // Simulator wins if both toggles are on, and with neither on the current preset remains.
    if (ligado(controles.simulador)) pkg::VehicleSettings::setDrivingBehaviorPreset(pkg::VehicleSettings::kSimulator);
    else if (ligado(controles.drift)) pkg::VehicleSettings::setDrivingBehaviorPreset(pkg::VehicleSettings::kDrift);
}

void OpceosController::SetCambioManual() {
    eng::log::debug("CAIU AQUI CAMBIO");
    SaveController* save = SaveController::Instance();
    const bool manual = ligado(controles.cambioManual);
    // The package stores the opposite sense, automatic rather than manual, hence the negation. The
    // gear buttons below are shown only for the manual gearbox.
    pkg::VehicleSettings::setAutomaticGear(!manual);
    eng::SetActive(controles.marchaUp, manual);
    eng::SetActive(controles.marchaDown, manual);
    if (save) save->SetCambioManual(manual);
    eng::log::debug("{}", manual ? "CAMBVIO MANUAL ATIVADO" : "CAMBVIO MANUAL DESATIVADO");
}

// ---- quality and resolution ----

void OpceosController::SetQualidade() {
    SaveController* save = SaveController::Instance();
    // The position in this array is both the engine's quality level and the saved number, and
    // Start lists the toggles in the same order. A change of order must be made in both places.
    const std::array<const eng::Ref<eng::Toggle>*, 4> niveis{&qualidade.baixa, &qualidade.media, &qualidade.alta, &qualidade.ultra};
    // The loop does not stop at the first match: if several toggles are on, each level is applied
    // in turn and the highest stays. With none on, nothing is applied or saved.
    for (int nivel = 0; nivel < static_cast<int>(niveis.size()); ++nivel) {
        if (!ligado(*niveis[nivel])) continue;
        eng::QualitySettings::SetQualityLevel(nivel);
        if (save) save->SetQualidade(nivel);
    }
    if (!gameplay) return;
    // Runs after the level has been set, so the cameras' far clip is refreshed with the new
    // quality in place. It also runs when no toggle was on.
    if (GameController* cena = GameController::Instance()) cena->FarClipCameras();
}

void OpceosController::SetResolucao() {
    SaveController* save = SaveController::Instance();
    const std::array<const eng::Ref<eng::Toggle>*, 4> opcoes{&resolucao.toggle360, &resolucao.toggle480, &resolucao.toggle720,
                                                             &resolucao.toggle1080};
    for (int n = 0; n < static_cast<int>(opcoes.size()); ++n) {
        if (!ligado(*opcoes[n])) continue;
        if (save) save->SetResolucao(n);
        // In 64 bits: a stored native size may be anything up to what the store holds.
        const int64_t pct = kPercentualResolucao[n];
        // Computed from the native size, not the current one, so repeated choices do not shrink
        // the picture further. Multiplying before dividing keeps the fraction until the end: at 75
        // percent a width of 1366 would give 102450 / 100, cut to 1024, whereas 75 / 100 alone
        // would be 0.
        eng::Screen::SetResolution(static_cast<int>(larguraNativa_ * pct / 100), static_cast<int>(alturaNativa_ * pct / 100), true);
    }
}

// ---- frame rate, speakers, mirrors, engine sound ----

void OpceosController::SetShowFPS() {
    const bool on = ligado(interfaceOp.fps);
    eng::SetEnabled(interfaceOp.fpsText, on);
    if (SaveController* save = SaveController::Instance()) save->SetShowFPS(on);
    // In gameplay the counter's background is left as it is; only the text follows the toggle.
    if (!gameplay) eng::SetEnabled(interfaceOp.fundoFps, on);
}

// Selects the car's current sound again so that the change is carried out under the new speaker
// setting. Does nothing without a car or when the car has no caixaDeSom.
void OpceosController::ReaplicarSomPortaMala() {
    Carro* carro = Carro::Instance();
    if (carro && carro->sonsCarro.caixaDeSom) carro->MudarSomPortaMala(carro->sonsCarro.somSelecionado);
}

void OpceosController::SetAltoFalanteRealista() {
    SaveController* save = SaveController::Instance();
    const bool on = ligado(opCarro.altoFalanteRealista);
    if (save) save->SetAltoFalanteRealista(on);
    if (on) {
        if (gameplay) {
            // The shared speaker flag must be set before the sound is selected again, otherwise
            // the sound would be reapplied under the old setting. Outside gameplay, switching on
            // only saves the choice, while switching off below clears the flag in either case.
            SpeakerSpectrumMotion::DefinirAltoFalanteRealista(true);
            ReaplicarSomPortaMala();
        }
        eng::log::debug("ALTO FALANTE");
        return;
    }
    SpeakerSpectrumMotion::DefinirAltoFalanteRealista(false);
    if (gameplay) ReaplicarSomPortaMala();
    eng::log::debug("ALTO FALANTE 2 ");
}

void OpceosController::SetRetrovisoresRealista() {
    const bool on = ligado(opCarro.retrovisoresRealistas);
    if (SaveController* save = SaveController::Instance()) save->SetRetrovisoresRealistas(on);
    if (!gameplay) return;
    // The choice is saved in any case, but the mirrors of the current car change at once only
    // while the player is inside it.
    if (Carro* carro = Carro::Instance(); carro && carro->carro.playerDentroCarro) carro->Retrovisor(on);
}

void OpceosController::SetVolumeRoncoCarro() {
    const eng::Slider* slide = opCarro.slideVolumeRoncoCarro.get();
    // Without a slider there is no value to read, so the saved volume is left untouched.
    if (!slide) return;
    const float volume = slide->value();
    if (SaveController* save = SaveController::Instance()) save->SetVolumeRoncoCarro(volume);
    // Not limited to gameplay: a car on display in the menu is also the single instance, so it
    // takes the new volume at once.
    if (Carro* carro = Carro::Instance()) carro->VolumeRonco(volume);
}
