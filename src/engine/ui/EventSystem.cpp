/*
 * Finds what lies under each pointer and feeds it to one PointerGesture for the mouse and one for
 * each finger. Picking walks the object trees, collects the graphics that hold the point, sorts
 * them front to back, and falls back to the world when there are none. Update does this each
 * frame, but only in the current event system. Which one is current is remembered in file-level
 * state that a change counter makes stale.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WorldPointer.h"

#include <algorithm>

namespace eng {
namespace {

// `sequence` is the object's place in a walk that visits parents before children, so a larger
// number lies further in front.
struct Hit {
    GameObject* go;
    int order;
    size_t sequence;
};

// A scroll view's content shows only inside its viewport (the front end clips it there), so a point
// outside the viewport skips the content: an item scrolled out of sight takes no press.
void collectHits(GameObject& go, bool inCanvas, int order, const Vec2& p, std::vector<Hit>& out, size_t& seq,
                 const GameObject* hidden = nullptr) {
    // Returning here leaves out the whole subtree, not just this object.
    if (!go.activeInHierarchy() || &go == hidden) return;
    if (Canvas* c = go.GetComponent<Canvas>()) {
        if (!c->enabled()) return;
        // Only the outermost canvas sets the order; the sortingOrder of a canvas nested in it is
        // not used.
        if (!inCanvas) order = c->sortingOrder();
        inCanvas = true;
    }
    ++seq;
    if (inCanvas) {
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
            auto* rt = go.GetComponent<RectTransform>();
            if (rt && rt->Contains(p)) out.push_back({&go, order, seq});
            // One test is enough, as the graphics of an object share its rectangle, and stopping
            // here lists the object at most once.
            break;
        }
    }
    if (inCanvas)
        if (ScrollRect* sr = go.GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled() && sr->content())
            if (RectTransform* vp = sr->viewport(); vp && !vp->Contains(p)) hidden = &sr->content()->gameObject();
    // `hidden` goes down with the walk because the content may sit several levels below its scroll
    // view.
    for (Transform* child : go.transform().children()) collectHits(child->gameObject(), inCanvas, order, p, out, seq, hidden);
}

}  // namespace

ENG_REGISTER_COMPONENT(EventSystem, "EventSystem")

void EventSystem::reflect(ComponentBuilder<EventSystem>& r) { r.field("pixelDragThreshold", &EventSystem::pixelDragThreshold_); }

namespace {

// The current event system as last found, looked for again only when it is gone or an event system was
// enabled or disabled since (every creation, activation, deactivation and destruction passes there).
uint64_t systemsChanged = 1;
// `seen` starts below `systemsChanged`, so the first call searches. `none` remembers a search that
// found nothing, which saves repeating it. The engine is compared too, because this state outlives
// any one engine.
struct Found {
    const Engine* engine = nullptr;
    uint64_t seen = 0;
    bool none = true;
    Ref<EventSystem> system;
} found;

}  // namespace

EventSystem* EventSystem::current() {
    const Engine* engine = Engine::hasCurrent() ? &Engine::current() : nullptr;
    if (found.engine == engine && found.seen == systemsChanged) {
        if (found.none) return nullptr;
        if (EventSystem* es = found.system.get(); es && es->isActiveAndEnabled()) return es;
    }
    EventSystem* es = FindObjectOfType<EventSystem>();
    found = {engine, systemsChanged, es == nullptr, Ref<EventSystem>(es)};
    return es;
}

void EventSystem::OnEnable() { ++systemsChanged; }

int EventSystem::dragThreshold() {
    if (!Engine::hasCurrent()) return kDefaultDragThreshold;
    EventSystem* es = current();
    return es ? es->pixelDragThreshold() : kDefaultDragThreshold;
}

std::vector<GameObject*> EventSystem::RaycastAll(const Vec2& p) {
    std::vector<Hit> hits;
    size_t seq = 0;
    // `seq` runs on from root to root, so among equal orders a later root is in front.
    for (GameObject* root : Engine::current().allRoots()) collectHits(*root, false, 0, p, hits, seq);
    // Hits with (order, sequence) of (0, 9), (5, 3) and (5, 4) come out as (5, 4), (5, 3), (0, 9).
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.order != b.order ? a.order > b.order : a.sequence > b.sequence;
    });
    std::vector<GameObject*> out;
    for (auto& h : hits) out.push_back(h.go);
    return out;
}

GameObject* EventSystem::Raycast(const Vec2& p) {
    auto all = RaycastAll(p);
    return all.empty() ? nullptr : all.front();
}

namespace {

// What a press or release at `p` is on: the frontmost interface graphic, else an object in the world.
GameObject* pick(const Vec2& p) {
    if (GameObject* go = EventSystem::Raycast(p)) return go;
    return pointer::worldObjectAt(p);
}

}  // namespace

void EventSystem::Update() {
    // Any other enabled event system stops here, so the same input is not routed twice.
    if (current() != this) return;
    const float threshold = static_cast<float>(pixelDragThreshold_);

    if (!ui::GestureSystem::scriptedPointerActive()) {
        const Vec2 pos = Input::mousePosition();
        if (!mouse_.pressed() && Input::GetMouseButtonDown(0)) mouse_.press(pick(pos), pos);
        // Not an `else`: a button pressed and let go within one frame gets its press above and its
        // release here. The move comes first so that the last stretch counts towards the drag
        // threshold.
        if (mouse_.pressed()) {
            mouse_.move(pos, threshold);
            if (!Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) mouse_.release(pos, pick(pos));
        }
    }

    for (const Touch& t : Input::touches()) {
        auto it = fingers_.find(t.fingerId);
        if (t.phase == TouchPhase::Began) {
            if (it == fingers_.end()) it = fingers_.emplace(t.fingerId, PointerGesture(t.fingerId)).first;
            it->second.press(pick(t.position), t.position);
            continue;
        }
        // A finger whose start was not seen here, such as one already down when this was enabled,
        // is passed over until it touches again.
        if (it == fingers_.end()) continue;
        it->second.move(t.position, threshold);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            it->second.release(t.position, pick(t.position));
            fingers_.erase(it);
        }
    }
}

// Raising the counter makes current() search again. Gestures under way are cancelled and the
// fingers forgotten.
void EventSystem::OnDisable() {
    ++systemsChanged;
    mouse_.cancel();
    for (auto& [id, g] : fingers_) g.cancel();
    fingers_.clear();
}

}  // namespace eng
