/*
 * Counts the advert's unscaled running time and fires its two callbacks, each at most once per
 * showing, because both are moved out before being called.
 */
#include "packages/ads/AdPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace pkg::ads {

ENG_REGISTER_COMPONENT(AdPanel, "AdPanel")

void AdPanel::reflect(eng::ComponentBuilder<AdPanel>& r) {
    r.field("format", &AdPanel::format).field("length", &AdPanel::length).field("elapsed", &AdPanel::elapsed).field("watched", &AdPanel::watched);
    r.method("Close", &AdPanel::Close).method("RunToEnd", &AdPanel::RunToEnd);
}

void AdPanel::Update() {
    if (watched || !closed_) return;
    elapsed += eng::Time::unscaledDeltaTime();
    if (elapsed >= length) RunToEnd();
}

void AdPanel::RunToEnd() {
    if (watched) return;
    watched = true;
    elapsed = std::max(elapsed, length);
    if (auto ended = std::move(ended_)) ended();
}

void AdPanel::Close() {
    // The callbacks are taken and the panel hidden first, so `closed` may put up the next advert
    // on this same panel.
    auto closed = std::move(closed_);
    ended_ = nullptr;
    gameObject().SetActive(false);
    if (closed) closed();
}

}  // namespace pkg::ads
