#pragma once
// What the three full-screen formats share: one advert unit, loaded once through the local service,
// shown once on its panel (a shown advert is used up and must be loaded anew). Each format turns the
// moments below into its own events.
#include "packages/ads/AdTypes.h"

#include <memory>
#include <string>

namespace pkg::ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(std::string unitId, std::string format) : unitId_(std::move(unitId)), format_(std::move(format)) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& unitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsLoading() const { return loading_; }
    // From now on the advert does nothing and raises nothing.
    void Destroy() { destroyed_ = true; }

protected:
    // Asks the service for the advert; a second request while one is under way is ignored. With
    // `keepWhileLoading` the service holds the advert until the result is out.
    void startLoad(bool keepWhileLoading = false);
    // Puts the loaded advert on screen; false (and nothing shown) when it is not loaded. A show the
    // service refuses, or of an advert already shown, ends in onFailedToShow.
    bool present();

    virtual void onLoaded() {}
    virtual void onFailedToLoad(const AdError&) {}
    virtual void onOpening() {}
    virtual void onFailedToShow(const AdError&) {}
    virtual void onEnded() {}   // the advert ran to its end
    virtual void onClosed() {}

private:
    std::string unitId_;
    std::string format_;
    bool loaded_ = false;
    bool loading_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace pkg::ads
