#pragma once
// Starting the advert client. The local service needs no set-up; the completion still comes on the
// next frame, as a remote client's would.
#include "engine/core/Component.h"
#include "packages/ads/AdTypes.h"

#include <functional>

namespace pkg::ads {

struct MobileAds {
    static void Initialize(eng::Component& owner, std::function<void(InitializationStatus)> done);
};

}  // namespace pkg::ads
