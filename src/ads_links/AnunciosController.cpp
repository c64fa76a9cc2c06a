/*
 * Requests adverts of four kinds and shows them on demand. Start begins the client and makes the
 * first requests; after that the rewarded video is requested again when it closes, the
 * interstitial after each call to show it, and the rewarded interstitial when its reward is given.
 * A rewarded video learns what to pay from the stored key "tipoAds", which is looked up in
 * kRecompensas and called by name on a scene component. Other components reach this one through
 * Instance.
 */
#include "ads_links/AnunciosController.h"

#include "engine/core/CallByName.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Application.h"
#include "game/GameController.h"
#include "packages/ads/BannerView.h"
#include "packages/ads/InterstitialAd.h"
#include "packages/ads/MobileAds.h"
#include "packages/ads/RewardedAd.h"
#include "packages/ads/RewardedInterstitialAd.h"
#include "vehicle/Carro.h"

#include <array>
#include <string_view>

ENG_REGISTER_COMPONENT(AnunciosController, "AnunciosController")

eng::Ref<AnunciosController> AnunciosController::instance_;

void AnunciosController::reflect(eng::ComponentBuilder<AnunciosController>& r) {
    r.field("bannerAdUnitId", &AnunciosController::bannerAdUnitId)
        .field("interstitialAdUnitId", &AnunciosController::interstitialAdUnitId)
        .field("rewardedAdUnitId", &AnunciosController::rewardedAdUnitId)
        .field("rewardedInterstitialAdUnitId", &AnunciosController::rewardedInterstitialAdUnitId)
        .field("advertAppId", &AnunciosController::advertAppId);
    r.method("RequestBanner", &AnunciosController::RequestBanner)
        .method("RequestInterstitial", &AnunciosController::RequestInterstitial)
        .method("RequestRewardBasedVideo", &AnunciosController::RequestRewardBasedVideo)
        .method("RequestRewardedInterstitial", &AnunciosController::RequestRewardedInterstitial)
        .method("ShowBanner", &AnunciosController::ShowBanner)
        .method("HideBanner", &AnunciosController::HideBanner)
        .method("DestroyBanner", &AnunciosController::DestroyBanner)
        .method("ShowInterestitial", &AnunciosController::ShowInterestitial)
        .method("ShowVideoRewarded", &AnunciosController::ShowVideoRewarded)
        .method("ShowRewardedInterstitialAd", &AnunciosController::ShowRewardedInterstitialAd)
        .method("RewardedCarregado", &AnunciosController::RewardedCarregado);
}

// Searches only while the kept reference is empty. With no current engine it neither searches nor
// creates, so the result can be null and callers test it.
AnunciosController* AnunciosController::Instance() {
    if (!instance_ && eng::Engine::hasCurrent()) {
        instance_ = eng::FindObjectOfType<AnunciosController>();
        if (!instance_) {
            eng::GameObject* go = eng::Engine::current().createObject("AnunciosController");
            eng::DontDestroyOnLoad(go);
            instance_ = go->AddComponent<AnunciosController>();
        }
    }
    return instance_.get();
}

// The frame rate target belongs to the whole application, not to the adverts.
void AnunciosController::Awake() { eng::Application::setTargetFrameRate(60); }

void AnunciosController::Start() {
    pkg::ads::MobileAds::Initialize(*this, [](pkg::ads::InitializationStatus) {});
    RequestBanner();
    RequestInterstitial();
    RequestRewardedInterstitial();
    RequestRewardBasedVideo();
}

// ---- banner ----

void AnunciosController::RequestBanner() {
    // Moving the old view into the list keeps it alive; from then on Show, Hide and Destroy act on
    // the new view alone. DestroyBanner leaves the field set, so a destroyed view goes into the
    // list as well.
    if (bannerView) bannersAnteriores_.push_back(std::move(bannerView));
    bannerView = std::make_shared<pkg::ads::BannerView>(bannerAdUnitId, pkg::ads::AdSize::Banner, pkg::ads::AdPosition::Top);
    bannerView->LoadAd(pkg::ads::AdRequest{});
}

void AnunciosController::ShowBanner() {
    if (bannerView) bannerView->Show();
}

void AnunciosController::HideBanner() {
    if (bannerView) bannerView->Hide();
}

void AnunciosController::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
}

// ---- interstitial ----

void AnunciosController::RequestInterstitial() {
    interstitialAd = std::make_shared<pkg::ads::InterstitialAd>(interstitialAdUnitId);
    interstitialAd->LoadAd(pkg::ads::AdRequest{});
}

void AnunciosController::ShowInterestitial() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
    // Runs whether or not something was shown, so a call that comes too early also starts a fresh
    // load.
    RequestInterstitial();
}

// ---- rewarded video ----

void AnunciosController::RequestRewardBasedVideo() {
    mRewardedAd = std::make_shared<pkg::ads::RewardedAd>(rewardedAdUnitId);
    // The handlers are connected before LoadAd, so an event raised while loading already finds
    // them. The new object replaces the old one at once, and RewardedCarregado answers false until
    // it has loaded.
    mRewardedAd->OnAdLoaded.Connect(*this, [this] { HandleRewardedAdLoaded(); });
    mRewardedAd->OnAdOpening.Connect(*this, [this] { HandleRewardedAdOpening(); });
    mRewardedAd->OnAdFailedToShow.Connect(*this, [this](const pkg::ads::AdError& e) { HandleRewardedAdFailedToShow(e); });
    mRewardedAd->OnUserEarnedReward.Connect(*this, [this](const pkg::ads::Reward& r) { HandleUserEarnedReward(r); });
    mRewardedAd->OnAdClosed.Connect(*this, [this] { HandleRewardedAdClosed(); });
    mRewardedAd->LoadAd(pkg::ads::AdRequest{});
}

void AnunciosController::ShowVideoRewarded() {
    // A press before the advert is ready shows nothing and starts a new request; the player has to
    // ask again.
    if (mRewardedAd && mRewardedAd->IsLoaded()) mRewardedAd->Show();
    else RequestRewardBasedVideo();
}

bool AnunciosController::RewardedCarregado() const { return mRewardedAd && mRewardedAd->IsLoaded(); }

void AnunciosController::HandleRewardedAdLoaded() { eng::log::info("HandleRewardedAdLoaded event received"); }

void AnunciosController::HandleRewardedAdOpening() { eng::log::info("HandleRewardedAdOpening event received"); }

void AnunciosController::HandleRewardedAdFailedToShow(const pkg::ads::AdError& erro) {
    eng::log::info("HandleRewardedAdFailedToShow event received with message: {}", erro.message);
}

namespace {

struct Recompensa {
    std::string_view tipoAds;
    std::string_view componente;
    std::string_view operacao;
};

// Component and method are text resolved when the reward arrives, so a rename on either side must
// be repeated here. One method name can belong to several components: "carro" reaches
// LiberarCarroDpsDoAds on MenuController, "carroGameplay" the one on RodaviaVeiculos.
constexpr std::array<Recompensa, 8> kRecompensas{{
    {"carro", "MenuController", "LiberarCarroDpsDoAds"},
    {"carroGameplay", "RodaviaVeiculos", "LiberarCarroDpsDoAds"},
    {"skin", "MenuController", "LiberarSkinCarroDpsDoAds"},
    {"skinGamePlay", "Oficina", "LiberarSkinCarroDpsDoAds"},
    {"gasolina", "GameController", "AbastecerPorAdsDpsDoAds"},
    {"carretinha", "MenuController", "LiberarCarretinhaDpsDoAds"},
    {"skinCarretinha", "MenuController", "LiberarSkinCarretinhaDpsDoAds"},
    {"skinCarretinhaGamePlay", "OficinaCarretinha", "LiberarSkinCarretinhaDpsDoAds"},
}};

}  // namespace

// The advert's own reward value is ignored; the stored key decides. A stored "gasolina" passes
// over four rows and calls AbastecerPorAdsDpsDoAds on GameController. A value matching no row ends
// the loop with nothing called.
void AnunciosController::HandleUserEarnedReward(const pkg::ads::Reward&) {
    const std::string tipo = eng::prefs().GetString("tipoAds");
    for (const Recompensa& r : kRecompensas) {
        if (r.tipoAds != tipo) continue;
        if (eng::CallOnSceneComponent(r.componente, r.operacao) != eng::CallByNameResult::Called)
            eng::log::warn("AnunciosController: reward \"{}\" goes to {}, which is not in this scene; nothing is paid", tipo, r.componente);
        return;
    }
}

void AnunciosController::HandleRewardedAdClosed() {
    RequestRewardBasedVideo();
    eng::log::info("HandleRewardedAdClosed event received");
}

// ---- rewarded interstitial ----

void AnunciosController::RequestRewardedInterstitial() {
    pkg::ads::RewardedInterstitialAd::LoadAd(
        rewardedInterstitialAdUnitId, pkg::ads::AdRequest{}, *this,
        [this](std::shared_ptr<pkg::ads::RewardedInterstitialAd> ad, std::optional<pkg::ads::AdError> erro) {
            // A failed load leaves the field as it was, so an earlier advert stays in place.
            if (erro || !ad) return;
            rewardedInterstitialAd = std::move(ad);
            auto& a = *rewardedInterstitialAd;
            a.OnAdFailedToPresentFullScreenContent.Connect(*this, [](const pkg::ads::AdError&) {
                eng::log::info("Rewarded interstitial ad has failed to present.");
            });
            a.OnAdDidPresentFullScreenContent.Connect(*this, [] { eng::log::info("Rewarded interstitial ad has presented."); });
            a.OnAdDidDismissFullScreenContent.Connect(*this, [] { eng::log::info("Rewarded interstitial ad has dismissed presentation."); });
            a.OnPaidEvent.Connect(*this, [] { eng::log::info("Rewarded interstitial ad has received a paid event."); });
        });
}

void AnunciosController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) return;
    // The reward fills the tank to capacity instead of adding an amount, and refreshes the fuel
    // display afterwards so that it can read the new level. Without a car or its controller the
    // tank step is skipped, but the next advert is still requested.
    rewardedInterstitialAd->Show(*this, [this](pkg::ads::Reward) {
        Carro* carro = Carro::Instance();
        if (auto* cc = carro ? carro->carro.controladorCarro.get() : nullptr) cc->fuelTank = cc->fuelTankCapacity;
        if (GameController* gc = GameController::Instance()) gc->AtualizarGasolinaCarroUI();
        RequestRewardedInterstitial();
    });
}
