#pragma once
// The local advert service that stands in for a remote one: it fills load requests after a short
// delay, shows its adverts on a full-screen panel that the player closes, and shows banners at the
// top of the screen. The adverts are the game's own, read from content/ads/anuncios.json (an image
// and a text each).
//
// How it behaves can be steered (scripts do, through `garagem`): loads fill or fail, shows fail, the
// load delay and an advert's length. The settings hold for the whole run; the service's state (what
// is loading, what is shown) belongs to the running game and lives on an object kept across scene
// loads, created when first needed.
#include "engine/core/Component.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pkg::ads {

class AdPanel;

struct AdSettings {
    bool fillLoads = true;   // false: every load fails with "No fill"
    bool failShows = false;  // true: every show fails
    float loadDelay = 1;     // seconds (unscaled) from a load request to its result
    float advertLength = 5;  // seconds (unscaled) a full-screen advert runs before its reward is earned
};

// One shipped advert.
struct AdCreative {
    std::string image;  // texture name
    std::string text;
};

class AdService : public eng::Component {
    ENG_COMPONENT(AdService, eng::Component)

    static AdSettings& settings();
    static void resetSettings();

    // The running game's service, created (kept across scene loads) when there is none.
    static AdService* Instance();

    // Calls `done(true)` when the load fills, `done(false)` when it fails, after the load delay.
    // `alive` tells whether the advert asking still exists; a load for a gone advert is dropped.
    // `keep`, when given, is held until the result is out (an advert nobody else holds yet).
    void RequestLoad(std::weak_ptr<void> alive, std::function<void(bool filled)> done, std::shared_ptr<void> keep = nullptr);

    // Puts up the full-screen panel. `ended` runs when the advert has run its length, `closed` when the
    // player closes it (after `ended`, or without it when closed early). False when one is already up.
    bool ShowFullScreen(const std::string& format, std::function<void()> ended, std::function<void()> closed);
    // The panel shown, or nullptr.
    AdPanel* Shown() const;
    // Closes the panel as the player would: early (before its end, no reward) or after running it to
    // its end. False when nothing is shown.
    bool CloseShown(bool early);

    // The next advert to show (the shipped ones in turn).
    AdCreative NextCreative();
    static std::vector<AdCreative> ReadCreatives(const std::filesystem::path& root, std::vector<std::string>& problems);

    void Update() override;

private:
    AdPanel* BuildPanel();

    struct Pending {
        std::weak_ptr<void> alive;
        std::shared_ptr<void> keep;
        float remaining;
        std::function<void(bool)> done;
    };
    std::vector<Pending> pending_;
    eng::Ref<AdPanel> panel_;
    std::vector<AdCreative> creatives_;
    bool creativesRead_ = false;
    size_t nextCreative_ = 0;

    static eng::Ref<AdService> instance_;
};

}  // namespace pkg::ads
