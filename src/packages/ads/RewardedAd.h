#pragma once
// A full-screen video that earns the player a reward when it runs to its end.
#include "packages/ads/InterstitialAd.h"

namespace pkg::ads {

class RewardedAd : public InterstitialAd {
public:
    explicit RewardedAd(std::string unitId) : InterstitialAd(std::move(unitId), "rewarded") {}

    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward;

private:
    void onFailedToShow(const AdError& e) override { OnAdFailedToShow.Raise(e); }
    void onEnded() override { OnUserEarnedReward.Raise(Reward{}); }
};

}  // namespace pkg::ads
