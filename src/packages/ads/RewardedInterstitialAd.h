#pragma once
// A full-screen advert with a reward, loaded through a static call that hands over the advert (or
// the error) when the load completes. The reward is given to the show call.
#include "engine/core/Component.h"
#include "packages/ads/AdEvent.h"
#include "packages/ads/FullScreenAd.h"

#include <functional>
#include <memory>
#include <optional>

namespace pkg::ads {

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    using RewardCallback = std::function<void(Reward)>;

    explicit RewardedInterstitialAd(std::string unitId) : FullScreenAd(std::move(unitId), "rewardedInterstitial") {}

    AdEvent<AdError> OnAdFailedToPresentFullScreenContent;
    AdEvent<> OnAdDidPresentFullScreenContent;
    AdEvent<> OnAdDidDismissFullScreenContent;
    AdEvent<> OnPaidEvent;

    // Loads one; `done` (bound to `owner`, dropped once it is destroyed) gets the advert, or nothing
    // and the error.
    static void LoadAd(const std::string& unitId, const AdRequest& request, eng::Component& owner, LoadCallback done);

    // Shows it; `reward` (bound to `owner`) runs when it has run to its end.
    void Show(eng::Component& owner, RewardCallback reward);

private:
    void onLoaded() override;
    void onFailedToLoad(const AdError& e) override;
    void onOpening() override;
    void onFailedToShow(const AdError& e) override { OnAdFailedToPresentFullScreenContent.Raise(e); }
    void onEnded() override { reward_.Raise(Reward{}); }
    void onClosed() override { OnAdDidDismissFullScreenContent.Raise(); }

    AdEvent<std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>> loaded_;
    AdEvent<Reward> reward_;
};

}  // namespace pkg::ads
