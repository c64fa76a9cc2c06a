#include "packages/ads/RewardedInterstitialAd.h"

namespace pkg::ads {

void RewardedInterstitialAd::LoadAd(const std::string& unitId, const AdRequest&, eng::Component& owner, LoadCallback done) {
    auto ad = std::make_shared<RewardedInterstitialAd>(unitId);
    ad->loaded_.Connect(owner, std::move(done));
    ad->startLoad(true);  // nobody holds it until it is handed over
}

// The service holds the advert while it loads; once loaded, the event on its way to the listener does.
void RewardedInterstitialAd::onLoaded() {
    loaded_.Raise(std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this()), std::nullopt);
}

void RewardedInterstitialAd::onFailedToLoad(const AdError& e) { loaded_.Raise(nullptr, e); }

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
