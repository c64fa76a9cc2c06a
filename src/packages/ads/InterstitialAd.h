#pragma once
// A full-screen advert shown between scenes. Its events are the ones every format with a plain show
// raises; the rewarded video adds its own (RewardedAd.h).
#include "packages/ads/AdEvent.h"
#include "packages/ads/FullScreenAd.h"

namespace pkg::ads {

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : InterstitialAd(std::move(unitId), "interstitial") {}

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;
    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;

    void LoadAd(const AdRequest&) { startLoad(); }
    void Show() { present(); }

protected:
    InterstitialAd(std::string unitId, std::string format) : FullScreenAd(std::move(unitId), std::move(format)) {}

private:
    void onLoaded() override { OnAdLoaded.Raise(); }
    void onFailedToLoad(const AdError& e) override { OnAdFailedToLoad.Raise(e); }
    void onOpening() override { OnAdOpening.Raise(); }
    void onClosed() override { OnAdClosed.Raise(); }
};

}  // namespace pkg::ads
