/*
 * Loads a banner through the service and builds its strip when a filled result arrives and none
 * exists yet. `hidden_` records the wanted visibility apart from the strip, so Show and Hide also
 * count before loading; `destroyed_` is final.
 */
#include "packages/ads/BannerView.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdService.h"

namespace pkg::ads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size), position_(position) {}

void BannerView::LoadAd(const AdRequest&) {
    AdService* service = AdService::Instance();
    if (destroyed_ || loading_ || !service) return;
    loading_ = true;
    // The load holds only a weak pointer, so it does not keep the banner alive. The banner must be
    // owned by a shared_ptr, or this pointer is empty and the service drops the request.
    std::weak_ptr<BannerView> self = weak_from_this();
    service->RequestLoad(self, [self](bool filled) {
        auto banner = self.lock();
        if (!banner || banner->destroyed_) return;
        banner->loading_ = false;
        // A repeated load leaves an existing strip as it is, with its old text.
        if (filled && !banner->object_) banner->build();
    });
}

// The standard banner, 320 by 50, centred at the top or bottom edge, over the game's canvases.
void BannerView::build() {
    const AdCreative creative = AdService::Instance()->NextCreative();
    // A canvas's own rectangle is the whole screen: the banner is a rectangle inside it.
    eng::GameObject* go = eng::Engine::current().createObject("AnuncioBanner");
    eng::DontDestroyOnLoad(go);
    go->AddComponent<eng::RectTransform>();
    go->AddComponent<eng::Canvas>()->setSortingOrder(900);
    eng::GameObject* strip = eng::Engine::current().createObject("Faixa");
    strip->transform().SetParent(&go->transform(), false);
    // One value serves anchors and pivot: 1 hangs the strip from the top edge, 0 stands it on the
    // bottom one, so its height of 50 extends into the screen.
    const float edge = position_ == AdPosition::Top ? 1.0f : 0.0f;
    auto* rt = strip->AddComponent<eng::RectTransform>();
    rt->setAnchorMin({0.5f, edge});
    rt->setAnchorMax({0.5f, edge});
    rt->setPivot({0.5f, edge});
    rt->setSizeDelta({320, 50});
    strip->AddComponent<eng::Image>()->setColor(eng::Color(1, 1, 1, 1));
    auto* text = strip->AddComponent<eng::Text>();
    text->setText(creative.text);
    text->setColor(eng::Color(0.1f, 0.1f, 0.1f, 1));  // dark on the white strip
    // A Hide made during loading takes effect here.
    go->SetActive(!hidden_);
    object_ = go;
}

void BannerView::Show() {
    if (destroyed_) return;
    hidden_ = false;
    if (auto* go = object_.get()) go->SetActive(true);
}

void BannerView::Hide() {
    if (destroyed_) return;
    hidden_ = true;
    if (auto* go = object_.get()) go->SetActive(false);
}

void BannerView::Destroy() {
    if (destroyed_) return;
    // A load still under way finds this flag and builds nothing.
    destroyed_ = true;
    eng::Destroy(object_.get());
    object_ = nullptr;
}

bool BannerView::IsShown() const {
    const eng::GameObject* go = object_.get();
    return go && go->activeSelf();
}

}  // namespace pkg::ads
