#pragma once
// A full-screen video that earns the player a reward when it runs to its end.
#include "packages/ads/AdEvent.h"
#include "packages/ads/FullScreenAd.h"

namespace pkg::ads {

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(std::move(unitId), "rewarded") {}

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;
    AdEvent<> OnAdClosed;

    void LoadAd(const AdRequest&) { startLoad(); }
    void Show() { present(); }

private:
    void onLoaded() override { OnAdLoaded.Raise(); }
    void onFailedToLoad(const AdError& e) override { OnAdFailedToLoad.Raise(e); }
    void onOpening() override { OnAdOpening.Raise(); }
    void onFailedToShow(const AdError& e) override { OnAdFailedToShow.Raise(e); }
    void onEnded() override { OnUserEarnedReward.Raise(Reward{}); }
    void onClosed() override { OnAdClosed.Raise(); }
};

}  // namespace pkg::ads
