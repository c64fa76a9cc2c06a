/*
 * Queues load requests, counts their delays down in Update and shows full-screen adverts on one
 * reused panel. ShowFullScreen arms the panel with the caller's callbacks; AdPanel then runs the
 * clock and calls them. Adverts come from a list read on first need, and banners and full-screen
 * adverts take their turns from the same counter. The settings are static and outlive any one
 * service object.
 */
#include "packages/ads/AdService.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/AssetFile.h"
#include "engine/render/Texture.h"
#include "engine/scene/ContentCheck.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "packages/ads/AdPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace pkg::ads {

ENG_REGISTER_COMPONENT(AdService, "AdService")

eng::Ref<AdService> AdService::instance_;

void AdService::reflect(eng::ComponentBuilder<AdService>&) {}

AdSettings& AdService::settings() {
    static AdSettings s;
    return s;
}

void AdService::resetSettings() { settings() = AdSettings{}; }

AdService* AdService::Instance() {
    // `instance_` empties with its object, so a later call builds a fresh service. With no running
    // engine the result is nullptr, and callers must test for it.
    if (!instance_ && eng::Engine::hasCurrent()) {
        eng::GameObject* go = eng::Engine::current().createObject("AdService");
        eng::DontDestroyOnLoad(go);
        instance_ = go->AddComponent<AdService>();
    }
    return instance_.get();
}

void AdService::RequestLoad(std::weak_ptr<void> alive, std::function<void(bool)> done, std::shared_ptr<void> keep) {
    // A negative delay counts as zero. The delay is fixed here, while fill or fail is read only
    // when the result goes out.
    pending_.push_back({std::move(alive), std::move(keep), std::max(0.0f, settings().loadDelay), std::move(done)});
}

void AdService::Update() {
    const float dt = eng::Time::unscaledDeltaTime();
    // Results found this frame are handed out after the list is settled: a result may ask for a new load.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // With a delay of 1 and frames of 0.4 s, `remaining` goes 0.6, 0.2, -0.2, so the result
        // goes out in the third Update.
        it->remaining -= dt;
        if (it->alive.expired()) {
            it = pending_.erase(it);
        } else if (it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // `alive` is tested again because an earlier callback in this loop may have released a later
    // advert. `keep` lives on in `due`, so a held advert survives until its own callback has run.
    for (Pending& p : due)
        if (!p.alive.expired()) p.done(settings().fillLoads);
}

namespace {

eng::GameObject* uiObject(const std::string& name, eng::Transform* parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax) {
    eng::GameObject* go = eng::Engine::current().createObject(name);
    if (parent) go->transform().SetParent(parent, false);
    auto* rt = go->AddComponent<eng::RectTransform>();
    rt->setAnchorMin(anchorMin);
    rt->setAnchorMax(anchorMax);
    // With no extra size the rectangle spans exactly its anchors: 0.1 to 0.9 covers 80% of the
    // parent's width.
    rt->setSizeDelta(eng::Vec2(0));
    return go;
}

// Prefers a declared sprite, else makes one from the texture of that name; nullptr when neither
// exists.
const eng::Sprite* spriteOf(const std::string& textureName) {
    if (const eng::Sprite* s = eng::Sprite::byName(textureName)) return s;
    const eng::Texture* t = eng::Texture::byName(textureName);
    return t ? eng::Sprite::declare(textureName, t) : nullptr;
}

}  // namespace

bool AdService::ShowFullScreen(const std::string& format, std::function<void()> ended, std::function<void()> closed) {
    // Refusing before NextCreative means a refused show does not use up an advert's turn.
    if (Shown()) return false;
    if (!panel_) panel_ = BuildPanel();
    AdPanel* panel = panel_.get();
    const AdCreative creative = NextCreative();
    eng::GameObject& root = panel->gameObject();
    // The child names must match BuildPanel's: a child not found is skipped silently and the old
    // content stays up.
    if (auto* imagem = root.transform().Find("Imagem")) imagem->gameObject().GetComponent<eng::Image>()->setSprite(spriteOf(creative.image));
    if (auto* texto = root.transform().Find("Texto")) texto->gameObject().GetComponent<eng::Text>()->setText(creative.text);
    panel->format = format;
    panel->length = settings().advertLength;
    panel->elapsed = 0;
    // The panel is reused, so a `watched` left true by the last advert would stop the clock and
    // the reward.
    panel->watched = false;
    panel->ended_ = std::move(ended);
    panel->closed_ = std::move(closed);
    root.SetActive(true);
    return true;
}

// The full-screen panel over every canvas: a dark backdrop, the advert's image and text, a close button.
AdPanel* AdService::BuildPanel() {
    eng::GameObject* root = uiObject("AnuncioTela", nullptr, {0, 0}, {1, 1});
    eng::DontDestroyOnLoad(root);
    // Sorts above the banner's canvas, which uses 900.
    root->AddComponent<eng::Canvas>()->setSortingOrder(1000);
    root->AddComponent<eng::Image>()->setColor(eng::Color(0, 0, 0, 0.92f));
    uiObject("Imagem", &root->transform(), {0.1f, 0.3f}, {0.9f, 0.9f})->AddComponent<eng::Image>();
    uiObject("Texto", &root->transform(), {0.1f, 0.1f}, {0.9f, 0.28f})->AddComponent<eng::Text>();
    eng::GameObject* fechar = uiObject("bntFechar", &root->transform(), {0.9f, 0.9f}, {0.98f, 0.98f});
    fechar->AddComponent<eng::Image>();
    auto* button = fechar->AddComponent<eng::Button>();
    auto* panel = root->AddComponent<AdPanel>();
    button->onClick().AddListener(*panel, [panel] { panel->Close(); });
    return panel;
}

AdPanel* AdService::Shown() const {
    AdPanel* panel = panel_.get();
    return panel && panel->gameObject().activeSelf() ? panel : nullptr;
}

bool AdService::CloseShown(bool early) {
    AdPanel* panel = Shown();
    if (!panel) return false;
    // Makes `ended` run before `closed`; for an advert already watched it does nothing.
    if (!early) panel->RunToEnd();
    panel->Close();
    return true;
}

AdCreative AdService::NextCreative() {
    if (!creativesRead_) {
        std::vector<std::string> problems;
        creatives_ = ReadCreatives(eng::Content::root(), problems);
        for (const auto& p : problems) eng::log::error("{}", p);
        creativesRead_ = true;
    }
    if (creatives_.empty()) return {"", "garagem"};
    // With three adverts the index runs 0, 1, 2, 0.
    const AdCreative c = creatives_[nextCreative_ % creatives_.size()];
    ++nextCreative_;
    return c;
}

// Malformed entries are reported and skipped; an unknown image is reported but its entry kept.
// Being static, it also serves the content check, which has no service.
std::vector<AdCreative> AdService::ReadCreatives(const std::filesystem::path& root, std::vector<std::string>& problems) {
    const auto file = root / "ads" / "anuncios.json";
    const std::string at = eng::AssetFile::where(file) + ": ";
    std::vector<AdCreative> out;
    const auto j = eng::AssetFile::read(file, problems);
    if (!j) return out;
    if (!j->is_object() || !j->contains("anuncios") || !(*j)["anuncios"].is_array()) {
        problems.push_back(at + "expected {\"anuncios\": [...]}");
        return out;
    }
    for (const auto& a : (*j)["anuncios"]) {
        if (!a.is_object() || !a.contains("imagem") || !a["imagem"].is_string() || !a.contains("texto") || !a["texto"].is_string()) {
            problems.push_back(at + "each advert needs an \"imagem\" (texture name) and a \"texto\"");
            continue;
        }
        AdCreative c{a["imagem"].get<std::string>(), a["texto"].get<std::string>()};
        if (!eng::Texture::byName(c.image, root)) problems.push_back(at + "advert image \"" + c.image + "\" is not a texture");
        out.push_back(std::move(c));
    }
    return out;
}

namespace {
// The constant exists only for its initialiser, which registers the checker during static
// initialisation. A missing advert file is not reported here.
const bool checkerRegistered = [] {
    eng::registerContentChecker("ads", [](const std::filesystem::path& root, std::vector<std::string>& problems) {
        if (std::filesystem::exists(root / "ads" / "anuncios.json")) AdService::ReadCreatives(root, problems);
    });
    return true;
}();
}  // namespace

}  // namespace pkg::ads
