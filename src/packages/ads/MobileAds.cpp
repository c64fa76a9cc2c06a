/*
 * Creates the service early and reports completion through a local event, which may go out of
 * scope because Raise copies its listeners.
 */
#include "packages/ads/MobileAds.h"

#include "packages/ads/AdEvent.h"
#include "packages/ads/AdService.h"

namespace pkg::ads {

void MobileAds::Initialize(eng::Component& owner, std::function<void(InitializationStatus)> done) {
    AdService::Instance();
    AdEvent<InitializationStatus> completed;
    if (done) completed.Connect(owner, std::move(done));
    completed.Raise(InitializationStatus{});
}

}  // namespace pkg::ads
