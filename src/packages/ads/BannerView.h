#pragma once
// A banner advert: a strip at the top or bottom of the screen. It appears once loaded unless hidden;
// Show and Hide switch it; a destroyed banner is an inert handle that Show, Hide and LoadAd leave alone.
// Only Destroy takes the strip away: a handle let go of leaves it as it was.
#include "engine/core/GameObject.h"
#include "packages/ads/AdTypes.h"

#include <memory>
#include <string>

namespace pkg::ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    bool IsLoaded() const { return static_cast<bool>(object_.get()); }
    bool IsShown() const;
    bool IsDestroyed() const { return destroyed_; }
    eng::GameObject* object() const { return object_.get(); }

private:
    void build();

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    bool loading_ = false;
    bool destroyed_ = false;
    eng::Ref<eng::GameObject> object_;
};

}  // namespace pkg::ads
