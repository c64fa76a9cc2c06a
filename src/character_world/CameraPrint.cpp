/*
 * Each toggle calls alternar first, which flips the shared flag and updates the banner, and then
 * uses the returned value to switch its own objects on or off, giving its logo the opposite state.
 * The two calls made around getting into the car go straight to botoesCarro, so they skip that
 * step.
 */
#include "character_world/CameraPrint.h"

#include "ads_links/AnunciosController.h"
#include "engine/core/Engine.h"
#include "vehicle/PecasVeiculo.h"


ENG_REGISTER_COMPONENT(CameraPrint, "CameraPrint")

eng::Ref<CameraPrint> CameraPrint::instance_;

void CameraPrint::Carro::reflect(eng::RecordBuilder<Carro>& r) {
    r.field("dashboard", &Carro::dashboard)
        .field("controllerButtons", &Carro::controllerButtons)
        .field("bntPrint", &Carro::bntPrint)
        .field("bntLogo", &Carro::bntLogo)
        .field("canvasGeral", &Carro::canvasGeral)
        .field("canvasLocaisMapa", &Carro::canvasLocaisMapa);
}

void CameraPrint::Player::reflect(eng::RecordBuilder<Player>& r) {
    r.field("canvasGeral", &Player::canvasGeral)
        .field("canvasLocaisMapa", &Player::canvasLocaisMapa)
        .field("bntPrint", &Player::bntPrint)
        .field("bntLogo", &Player::bntLogo)
        .field("cams", &Player::cams)
        .field("jumpButtom", &Player::jumpButtom)
        .field("joystickRegion", &Player::joystickRegion);
}

void CameraPrint::reflect(eng::ComponentBuilder<CameraPrint>& r) {
    r.field("uiEscondida", &CameraPrint::uiEscondida)
        .field("carro", &CameraPrint::carro)
        .field("player", &CameraPrint::player);
    r.method("EsconderMostrarUI", &CameraPrint::EsconderMostrarUI)
        .method("EsconderMostrarUIPlayer", &CameraPrint::EsconderMostrarUIPlayer)
        .method("AtivarBotoesAoEntrar", &CameraPrint::AtivarBotoesAoEntrar)
        .method("DesativarBotoesAoEntrarNoCarro", &CameraPrint::DesativarBotoesAoEntrarNoCarro);
}

// Without a current engine no search is made, and the result is whatever instance_ already holds.
CameraPrint* CameraPrint::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) instance_ = eng::FindObjectOfType<CameraPrint>();
    return instance_.get();
}

bool CameraPrint::alternar() {
    // Read before the flip, because the old "hidden" value is the new "shown" one: with the flag
    // true, the flag becomes false and the caller switches its objects on.
    const bool mostrar = uiEscondida;
    uiEscondida = !uiEscondida;
    if (AnunciosController* ads = AnunciosController::Instance()) {
        if (mostrar) ads->ShowBanner();
        else ads->HideBanner();
    }
    return mostrar;
}

// The logo is left out because getting into the car also comes through here; EsconderMostrarUI
// sets it separately.
void CameraPrint::botoesCarro(bool on) {
    for (auto* go : {&carro.dashboard, &carro.controllerButtons, &carro.bntPrint, &carro.canvasGeral, &carro.canvasLocaisMapa})
        ativar(go->get(), on);
}

void CameraPrint::EsconderMostrarUI() {
    const bool on = alternar();
    botoesCarro(on);
    ativar(carro.bntLogo.get(), !on);
}

void CameraPrint::EsconderMostrarUIPlayer() {
    // The flag may have been set by the driving toggle; then this call shows the on-foot set and
    // does not touch the driving objects.
    const bool on = alternar();
    for (auto* go : {&player.canvasGeral, &player.canvasLocaisMapa, &player.bntPrint, &player.cams, &player.jumpButtom,
                     &player.joystickRegion})
        ativar(go->get(), on);
    ativar(player.bntLogo.get(), !on);
}

void CameraPrint::AtivarBotoesAoEntrar() { botoesCarro(true); }

void CameraPrint::DesativarBotoesAoEntrarNoCarro() { botoesCarro(false); }

void CameraPrint::CheckContent(std::vector<std::string>& problems) const {
    // The logo is the way back once a set is hidden.
    if (!carro.bntLogo) problems.push_back("carro.bntLogo is not set");
    // Each set has its own logo, so both are checked separately.
    if (!player.bntLogo) problems.push_back("player.bntLogo is not set");
}
