/*
 * Turns one call into an asynchronous scene load: MudarCena deals with the adverts and the panel,
 * then leaves the waiting to the Carregar coroutine, which asks Progresso and TextoPorcentagem
 * what to draw.
 */
#include "game/LoadingBarScript.h"

#include "ads_links/AnunciosController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

ENG_REGISTER_COMPONENT(LoadingBarScript, "LoadingBarScript")

void LoadingBarScript::reflect(eng::ComponentBuilder<LoadingBarScript>& r) {
    r.field("LoadingSceneName", &LoadingBarScript::LoadingSceneName)
        .field("loadingText", &LoadingBarScript::loadingText)
        .field("sliderBar", &LoadingBarScript::sliderBar)
        .field("loadingBar", &LoadingBarScript::loadingBar)
        .field("panelLoading", &LoadingBarScript::panelLoading);
    r.method("MudarCena", &LoadingBarScript::MudarCena).method("IrMenu", &LoadingBarScript::IrMenu);
}

float LoadingBarScript::Progresso(float progressoCarga) {
    // The negated test also sends NaN to 0, which a plain <= 0 would let through to the clamp. A
    // progress of 0.45 gives 0.5, and 0.9 or more gives a full bar.
    if (!(progressoCarga > 0)) return 0;
    return std::clamp(progressoCarga / 0.9f, 0.0f, 1.0f);
}

// Expects a share in 0..1: 0.125 becomes 12.5 and then "12%", while 0.375 becomes 37.5 and then
// "38%".
std::string LoadingBarScript::TextoPorcentagem(float progresso) {
    // nearbyint rounds halves to the even neighbour (the default rounding mode).
    return std::to_string(static_cast<int>(std::nearbyint(static_cast<double>(progresso) * 100.0))) + "%";
}

void LoadingBarScript::Start() {
    // Progress is drawn on the loadingBar image, so the slider's object is put away.
    if (auto* s = sliderBar.get()) s->gameObject().SetActive(false);
}

void LoadingBarScript::MudarCena() {
    // Only an advert service that is already there: the loading screen does not start one.
    if (auto* anuncios = eng::FindObjectOfType<AnunciosController>()) {
        anuncios->HideBanner();
        anuncios->ShowInterestitial();
    }
    if (auto* p = panelLoading.get()) p->SetActive(true);
    StartCoroutine(Carregar(LoadingSceneName));
}

void LoadingBarScript::IrMenu() { MudarCena(); }

// The name is taken by value, so the coroutine holds its own copy and does not depend on
// LoadingSceneName staying unchanged.
eng::Routine LoadingBarScript::Carregar(std::string cena) {
    const std::shared_ptr<eng::AsyncOperation> carga = eng::SceneManager::LoadSceneAsync(cena);
    while (!carga->isDone) {
        const float progresso = Progresso(carga->progress);
        if (auto* barra = loadingBar.get()) barra->setFillAmount(progresso);
        if (auto* texto = loadingText.get()) texto->setText(TextoPorcentagem(progresso));
        co_await eng::WaitFrame{};
    }
    if (carga->failed)
        if (auto* p = panelLoading.get()) p->SetActive(false);
}
