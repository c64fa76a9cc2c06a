#pragma once
// The game's advert component: it starts the advert client, keeps one advert of each format loaded
// (banner, interstitial, rewarded video, rewarded interstitial), shows them when the game asks, and
// turns a rewarded advert that ran to its end into its reward. Which reward is named by the stored
// key "tipoAds", written by the caller just before it asks for the video; the reward goes to the scene
// component that pays it (the menu, a workshop, the scene state, the showroom). One that is not in the
// current scene is logged and nothing is paid; the key is kept either way.
//
// The client's events reach the handlers on the frame loop, bound to this component: none arrives
// once it is destroyed.
//
// The single instance: the kept one, else an active one in the loaded scenes, else a new object
// "AnunciosController" kept across scene loads.
#include "engine/core/Component.h"
#include "packages/ads/AdTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace pkg::ads {
class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;
}  // namespace pkg::ads

class AnunciosController : public eng::Component {
    ENG_COMPONENT(AnunciosController, eng::Component)

    // The advert account's identifiers: the local service serves any unit.
    std::string bannerAdUnitId = "garagem-banner";
    std::string interstitialAdUnitId = "garagem-interstitial";
    std::string rewardedAdUnitId = "garagem-rewarded";
    std::string rewardedInterstitialAdUnitId = "garagem-rewarded-interstitial";
    std::string advertAppId = "garagem";

    std::shared_ptr<pkg::ads::BannerView> bannerView;
    std::shared_ptr<pkg::ads::InterstitialAd> interstitialAd;
    std::shared_ptr<pkg::ads::RewardedAd> mRewardedAd;
    std::shared_ptr<pkg::ads::RewardedInterstitialAd> rewardedInterstitialAd;

    static AnunciosController* Instance();

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestRewardedInterstitial();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowInterestitial();
    void ShowVideoRewarded();
    void ShowRewardedInterstitialAd();
    // Read every frame by the menu to enable its unlock buttons.
    bool RewardedCarregado() const;

    void HandleRewardedAdLoaded();
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const pkg::ads::AdError& erro);
    void HandleUserEarnedReward(const pkg::ads::Reward& premio);
    void HandleRewardedAdClosed();

    void Awake() override;
    void Start() override;

private:
    static eng::Ref<AnunciosController> instance_;
    // Banners requested before the current one: still on screen, as they were left.
    std::vector<std::shared_ptr<pkg::ads::BannerView>> bannersAnteriores_;
};
