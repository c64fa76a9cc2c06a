#include "packages/ads/RewardedInterstitialAd.h"

namespace pkg::ads {

void RewardedInterstitialAd::LoadAd(const std::string& unitId, const AdRequest&, eng::Component& owner, LoadCallback done) {
    auto ad = std::make_shared<RewardedInterstitialAd>(unitId);
    ad->loaded_.Connect(owner, std::move(done));
    ad->whileLoading_ = ad;
    ad->startLoad();
}

// The advert keeps itself while it loads; once loaded, the event on its way to the listener holds it.
void RewardedInterstitialAd::onLoaded() {
    auto self = std::move(whileLoading_);
    loaded_.Raise(self, std::nullopt);
}

void RewardedInterstitialAd::onFailedToLoad(const AdError& e) {
    auto self = std::move(whileLoading_);
    loaded_.Raise(nullptr, e);
}

void RewardedInterstitialAd::Show(eng::Component& owner, RewardCallback reward) {
    reward_ = {};
    reward_.Connect(owner, std::move(reward));
    present();
}

void RewardedInterstitialAd::onOpening() {
    OnAdDidPresentFullScreenContent.Raise();
    OnPaidEvent.Raise();
}

}  // namespace pkg::ads
