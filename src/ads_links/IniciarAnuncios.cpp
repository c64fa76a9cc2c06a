/*
 * Passes scene events and button presses on to the AnunciosController, doing nothing when Instance
 * gives null.
 */
#include "ads_links/IniciarAnuncios.h"

#include "ads_links/AnunciosController.h"

ENG_REGISTER_COMPONENT(IniciarAnuncios, "IniciarAnuncios")

void IniciarAnuncios::reflect(eng::ComponentBuilder<IniciarAnuncios>& r) {
    r.method("MostrarBanner", &IniciarAnuncios::MostrarBanner)
        .method("DestruirBanner", &IniciarAnuncios::DestruirBanner)
        .method("VideoPremiado", &IniciarAnuncios::VideoPremiado)
        .method("MostrarVideo", &IniciarAnuncios::MostrarVideo);
}

void IniciarAnuncios::Start() {
    // Shows the banner already requested; while the controller has none, this does nothing.
    if (auto* ads = AnunciosController::Instance()) ads->ShowBanner();
}

void IniciarAnuncios::MostrarBanner() {
    // Requests a new banner instead of showing the current one, which the controller sets aside.
    if (auto* ads = AnunciosController::Instance()) ads->RequestBanner();
}

void IniciarAnuncios::DestruirBanner() {
    if (auto* ads = AnunciosController::Instance()) ads->DestroyBanner();
}

void IniciarAnuncios::VideoPremiado() {
    if (auto* ads = AnunciosController::Instance()) ads->ShowVideoRewarded();
}

void IniciarAnuncios::MostrarVideo() {
    // Shows the plain interstitial; the video with a reward is VideoPremiado.
    if (auto* ads = AnunciosController::Instance()) ads->ShowInterestitial();
}
