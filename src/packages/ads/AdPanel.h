#pragma once
// The full-screen advert on show: its image and text, a close button, and how long it has run. Once
// it has run its length the advert counts as watched; the close button takes it down either way. The
// service keeps the one panel and puts it up again for the next advert.
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace pkg::ads {

class AdPanel : public eng::Component {
    ENG_COMPONENT(AdPanel, eng::Component)

    std::string format;  // "interstitial", "rewarded", "rewardedInterstitial"
    float length = 5;
    float elapsed = 0;
    bool watched = false;

    // The close button.
    void Close();
    // Runs the advert to its end at once (as if the player had waited).
    void RunToEnd();

    void Update() override;

private:
    friend class AdService;
    std::function<void()> ended_;
    std::function<void()> closed_;
};

}  // namespace pkg::ads
