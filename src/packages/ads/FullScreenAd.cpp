/*
 * Carries an advert from load to show through flags: `loading_` blocks a second request, `loaded_`
 * permits one show, and `destroyed_` silences late callbacks. The service's results arrive as
 * virtual calls that the formats may override.
 */
#include "packages/ads/FullScreenAd.h"

#include "packages/ads/AdService.h"

namespace pkg::ads {

void FullScreenAd::startLoad(bool keepWhileLoading) {
    AdService* service = AdService::Instance();
    if (destroyed_ || loading_ || !service) return;
    loading_ = true;
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    std::shared_ptr<void> keep;
    // Without this, an advert held by nobody else would expire and its load be dropped.
    if (keepWhileLoading) keep = shared_from_this();
    service->RequestLoad(
        self,
        [self](bool filled) {
        auto ad = self.lock();
        if (!ad || ad->destroyed_) return;
        ad->loading_ = false;
        ad->loaded_ = filled;
        if (filled) ad->onLoaded();
        else ad->onFailedToLoad(AdError{"No fill"});
        },
        std::move(keep));
}

bool FullScreenAd::present() {
    AdService* service = AdService::Instance();
    if (destroyed_ || !service) return false;
    if (!loaded_) {
        // Shown already (or never loaded): a remote client refuses it the same way.
        if (shown_) onFailedToShow(AdError{"The advert was already shown"});
        return false;
    }
    // The load is spent before the outcome is known, so a failed show also needs a new load.
    loaded_ = false;
    shown_ = true;
    if (AdService::settings().failShows) {
        onFailedToShow(AdError{"The advert could not be shown"});
        return true;
    }
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    const bool shown = service->ShowFullScreen(
        format_,
        [self] {
            if (auto ad = self.lock(); ad && !ad->destroyed_) ad->onEnded();
        },
        [self] {
            if (auto ad = self.lock(); ad && !ad->destroyed_) ad->onClosed();
        });
    if (!shown) {
        onFailedToShow(AdError{"Another advert is on screen"});
        // True means the attempt was made, not that the advert appeared.
        return true;
    }
    onOpening();
    return true;
}

}  // namespace pkg::ads
