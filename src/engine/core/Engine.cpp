/*
 * Keeps the object graph and drives it through time. The engine owns the game objects, and through
 * them their components, while the call lists, the start queue and the search list only borrow
 * pointers. Object activation goes through refreshActive, which switches components on or off down
 * a subtree and leads to their first Start being queued. Destroying retires handles and sets
 * anyDead_; endOfFrame then purges the borrowed pointers before the memory is freed. Lifecycle
 * callbacks may create, destroy, move or toggle objects, so loops around them go by index, copy
 * their list or check state again after a call.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {
namespace {
// Engines alive, the current one last. Tests may make several; destroying one that is not the
// newest leaves the newest current.
std::vector<Engine*>& engines() {
    static std::vector<Engine*> e;
    return e;
}

std::multimap<int, Engine::SystemFactory>& systemFactories() {
    // A function-local static exists from its first use, so registration during static
    // initialisation works whatever the order of the source files. The multimap keeps equal orders
    // in insertion order.
    static std::multimap<int, Engine::SystemFactory> f;
    return f;
}
}  // namespace

void Engine::registerSystem(int order, SystemFactory f) { systemFactories().emplace(order, f); }

Engine::Engine() {
    engines().push_back(this);
    kept_ = std::make_unique<Scene>();
    kept_->name = "DontDestroyOnLoad";
    kept_->keptAcrossLoads = true;
    kept_->handle = -1;
    resetScenes("Untitled");
    // Factories run once the kept and active scenes exist, and may return null to add nothing.
    // systems_ and systemOrders_ are parallel arrays and must grow together.
    for (auto& [order, factory] : systemFactories()) {
        if (auto sys = factory(*this)) {
            systems_.push_back(std::move(sys));
            systemOrders_.push_back(order);
        }
    }
}

EngineSystem* Engine::addSystem(std::unique_ptr<EngineSystem> s, int order) {
    if (!s) return nullptr;
    // The upper bound places a system after those of equal order: with orders 0, 0, 10, a new 0
    // goes in at index 2.
    auto at = std::upper_bound(systemOrders_.begin(), systemOrders_.end(), order);
    size_t i = static_cast<size_t>(at - systemOrders_.begin());
    systemOrders_.insert(at, order);
    EngineSystem* raw = s.get();
    systems_.insert(systems_.begin() + static_cast<std::ptrdiff_t>(i), std::move(s));
    return raw;
}

Engine::~Engine() {
    // Tear down the world with this engine current, so components can still reach it. Index loop:
    // an OnDestroy may create objects.
    auto& live = engines();
    std::erase(live, this);
    live.push_back(this);
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (!go.isDestroyed() && !go.transform().parent()) destroy(go);
    }
    // Systems go while components still exist, and the borrowed lists are emptied before objects_
    // frees what they point to.
    scheduler_.clear();
    systems_.clear();
    components_.clear();
    updateList_.clear();
    lateList_.clear();
    fixedList_.clear();
    startQueue_.clear();
    newcomers_.clear();
    deadComponents_.clear();
    objects_.clear();
    // The engine stays current until here, so destructors run by the clears above can still reach
    // it.
    std::erase(live, this);
}

Engine& Engine::current() {
    auto& live = engines();
    if (live.empty()) throw std::logic_error("no engine is running");
    return *live.back();
}
bool Engine::hasCurrent() { return !engines().empty(); }

// ---------------------------------------------------------------- frame

void Engine::step(float dt) {
    // Written as a negated comparison so that NaN fails it too. A zero-length frame still runs its
    // passes.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    time_.inFrame = true;
    if (!frameStart_.empty()) {
        // Requests made while these run wait for the next frame. Both buffers keep their capacity,
        // so a system that asks again every frame costs no allocation.
        frameStartRunning_.swap(frameStart_);
        for (auto& r : frameStartRunning_) r();
        frameStartRunning_.clear();
    }

    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    float scale = time_.timeScale > 0 && std::isfinite(time_.timeScale) ? time_.timeScale : 0.0f;
    // The cap applies before the scale: a dt of 0.5 with a maximum of 0.1 and a scale of 2 gives
    // 0.2, while unscaled time still advances by 0.5.
    float scaled = std::min(dt, std::max(time_.maximumDeltaTime, 0.0f)) * scale;
    time_.deltaTime = scaled;
    time_.time += scaled;

    runFixedSteps();
    runStartPass();
    runPass(updateList_, &Component::Update);
    scheduler_.run(time_);
    for (auto& s : systems_) s->animate(time_.deltaTime);
    runPass(lateList_, &Component::LateUpdate);
    for (auto& s : systems_) s->audio(time_.deltaTime);
    endOfFrame();
    ++time_.frameCount;
    time_.inFrame = false;
}

void Engine::runFixedSteps() {
    time_.accumulator += time_.deltaTime;
    const double fixed = time_.fixedDeltaTime;
    // The remainder carries over: with a step of 0.02, an accumulator of 0.05 runs two steps and
    // keeps about 0.01. The small tolerance lets a sum that rounding left just short of a step
    // still run it, and the test for a positive step prevents an endless loop.
    while (time_.accumulator + 1e-7 >= fixed && fixed > 0) {
        time_.accumulator -= fixed;
        time_.inFixedStep = true;
        runPass(fixedList_, &Component::FixedUpdate);
        for (auto& s : systems_) s->fixedStep(time_.fixedDeltaTime);
        time_.fixedTime += fixed;
        time_.inFixedStep = false;
    }
}

namespace {
// Serials are unique within an engine, so this is a total order and the unstable std::sort still
// gives a repeatable result.
bool runsBefore(const Component* a, const Component* b) {
    int oa = a->type().executionOrder, ob = b->type().executionOrder;
    return oa != ob ? oa < ob : a->serial() < b->serial();
}
}  // namespace

void Engine::runStartPass() {
    // In batches: the pending components by execution order, then creation order; components queued
    // while a batch runs form the next batch, later in the same pass.
    while (!startQueue_.empty()) {
        startBatch_.swap(startQueue_);
        std::sort(startBatch_.begin(), startBatch_.end(), runsBefore);
        for (Component* c : startBatch_) {
            if (c->isDestroyed() || c->started_) continue;
            // Cleared before the runnable test; otherwise a component disabled while waiting could
            // never be queued again by activateComponent.
            c->startQueued_ = false;
            if (!c->runnable_) continue;  // queued again when it becomes enabled and active
            // Set before the call, so a component that disables and re-enables itself inside Start
            // is not queued a second time.
            c->started_ = true;
            c->Start();
        }
        startBatch_.clear();
    }
}

// Joining a list does not mean being ready to run: inactive and unstarted components are added as
// well, and runPass filters them.
void Engine::flushNewcomers() {
    for (Component* c : newcomers_) {
        if (c->isDestroyed()) continue;
        const TypeInfo& t = c->type();
        if (t.hasUpdate) insertOrdered(updateList_, c);
        if (t.hasLateUpdate) insertOrdered(lateList_, c);
        if (t.hasFixedUpdate) insertOrdered(fixedList_, c);
    }
    newcomers_.clear();
}

// A component created during Update is in lateList_ by the late pass, yet gets no call there: its
// Start waits for the next frame's start pass. Fixed steps precede that pass, so its FixedUpdate
// begins a frame later still at the earliest.
void Engine::runPass(std::vector<Component*>& list, void (Component::*fn)()) {
    if (!newcomers_.empty()) flushNewcomers();
    // The list does not change during the walk: components created meanwhile wait in newcomers_,
    // destroyed ones stay (not runnable) until the end of the frame.
    for (Component* c : list)
        if (c->runnable_ && c->started_) (c->*fn)();
}

void Engine::endOfFrame() {
    // Systems are told first, while destroyed objects are still in memory, so they can let go of
    // pointers to them.
    for (auto& s : systems_) s->endFrame();
    if (!anyDead_) return;
    anyDead_ = false;
    // Destroyed newcomers must leave as well, or the queue would hold dangling pointers into the
    // next frame.
    flushNewcomers();
    compact(components_);
    compact(updateList_);
    compact(lateList_);
    compact(fixedList_);
    std::erase_if(startQueue_, [](Component* c) { return c->isDestroyed(); });
    for (auto& go : objects_)
        if (!go->isDestroyed()) std::erase_if(go->components_, [&](auto& c) {
                if (!c->isDestroyed()) return false;
                // Ownership is parked so that the component's destructor does not run while its
                // object's vector is being edited; the clear below frees it.
                deadComponents_.push_back(std::move(c));
                return true;
            });
    std::erase_if(objects_, [](auto& go) { return go->isDestroyed(); });
    deadComponents_.clear();
}

void Engine::compact(std::vector<Component*>& v) {
    std::erase_if(v, [](Component* c) { return c->isDestroyed(); });
}

// ---------------------------------------------------------------- objects

GameObject* Engine::createDormant(std::string name, Scene* scene) {
    auto go = std::make_unique<GameObject>(std::move(name));
    GameObject* raw = go.get();
    // A null scene means the active one. The object stays out of searches until enterWorld marks
    // it as in the world.
    raw->scene_ = scene ? scene : activeScene_;
    raw->serial_ = nextSerial_++;
    objects_.push_back(std::move(go));
    registerComponent(raw->transform());
    return raw;
}

GameObject* Engine::createObject(std::string name) {
    GameObject* go = createDormant(std::move(name), activeScene_);
    enterWorld(*go);
    return go;
}

void Engine::enterWorld(GameObject& root) {
    // The whole subtree is marked before any callback runs, so an Awake in one object can already
    // find active components in objects further down whose turn has come, and attachments made on
    // the way are activated.
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->inWorld_ = true;
        for (auto* c : g->transform().children_) stack.push_back(&c->gameObject());
    }
    Transform* parent = root.transform().parent();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    refreshActive(root, parentActive);
}

void Engine::registerComponent(Component& c) {
    c.serial_ = nextSerial_++;
    components_.push_back(&c);
    const TypeInfo& t = c.type();
    if (t.hasUpdate || t.hasLateUpdate || t.hasFixedUpdate) newcomers_.push_back(&c);
}

void Engine::insertOrdered(std::vector<Component*>& list, Component* c) {
    int order = c->type().executionOrder;
    // Newcomers arrive in creation order, so one whose order is not below the last entry's can
    // simply be appended. With orders -5, 0, 0, a new 0 is appended and a new -5 goes in at index
    // 1.
    if (list.empty() || list.back()->type().executionOrder <= order) {
        list.push_back(c);
        return;
    }
    list.insert(std::upper_bound(list.begin(), list.end(), c, runsBefore), c);
}

void Engine::attachComponent(GameObject& go, Component& c) {
    registerComponent(c);
    // On a dormant or inactive object the component is only registered; refreshActive wakes it
    // when the object becomes active.
    if (go.inWorld_ && go.activeInHierarchy_) activateComponent(c);
}

// Each callback may destroy, disable or deactivate its own component, so state is read again after
// Awake and after OnEnable. The flags are set before the calls, which keeps a nested activation
// from repeating them. Start is only queued here.
void Engine::activateComponent(Component& c) {
    if (c.isDestroyed()) return;
    GameObject& go = *c.go_;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (c.isDestroyed() || !go.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.runnable_) {
        c.runnable_ = true;
        c.OnEnable();
        if (c.isDestroyed()) return;
    }
    if (c.runnable_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Engine::deactivateComponent(Component& c) {
    if (!c.runnable_) return;
    // Cleared before the callback, so a nested deactivation returns at once and each OnDisable
    // answers one earlier OnEnable.
    c.runnable_ = false;
    c.OnDisable();
}

void Engine::setComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    // The wish is stored even when the object is dormant or inactive, and takes effect on its next
    // activation.
    c.enabled_ = on;
    if (!c.go_->inWorld_) return;
    if (on) {
        if (c.go_->activeInHierarchy_) activateComponent(c);
    } else {
        deactivateComponent(c);
    }
}

void Engine::setObjectActive(GameObject& go, bool on) {
    if (go.activeSelf_ == on) return;
    go.activeSelf_ = on;
    Transform* parent = go.transform().parent();
    refreshActive(go, !parent || parent->gameObject().activeInHierarchy_);
}

void Engine::onParentChanged(GameObject& go) {
    Transform* parent = go.transform().parent();
    refreshActive(go, !parent || parent->gameObject().activeInHierarchy_);
}

void Engine::refreshActive(GameObject& go, bool parentActive) {
    if (go.isDestroyed()) return;
    bool now = parentActive && go.activeSelf_;
    // Descendants depend on this object only through this value, so when it is unchanged the whole
    // subtree can be skipped.
    if (now == go.activeInHierarchy_) return;
    go.activeInHierarchy_ = now;
    if (now) {
        // Depth-first, in component order then child order. Callbacks may add components or children.
        for (size_t i = 0; i < go.components_.size(); ++i) {
            // A callback may have switched the object off again; the nested refresh has then
            // already dealt with its components and children.
            if (!go.activeInHierarchy_) return;
            activateComponent(*go.components_[i]);
        }
    } else {
        scheduler_.stopRoutinesOf(go);
        for (size_t i = 0; i < go.components_.size(); ++i) deactivateComponent(*go.components_[i]);
    }
    // Children are copied as handles because callbacks can destroy or move them. One that has left
    // this parent was refreshed by its own parent change, and the others receive the current
    // state, which a callback may have altered.
    std::vector<Ref<Transform>> children(go.transform().children_.begin(), go.transform().children_.end());
    for (auto& child : children)
        if (Transform* t = child.get()) {
            if (t->parent_ != &go.transform()) continue;
            refreshActive(t->gameObject(), go.activeInHierarchy_);
        }
}

void Engine::destroy(GameObject& go) {
    if (go.isDestroyed()) return;
    // Disable first, as deactivation would, then tell every component, then retire the handles.
    if (go.inWorld_ && go.activeInHierarchy_) {
        go.activeSelf_ = false;
        refreshActive(go, false);
    }
    // The link to the parent is cut only afterwards, so OnDestroy can still walk up the hierarchy.
    destroyRecursive(go);
    if (Transform* p = go.transform().parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &go.transform()), sib.end());
        go.transform().parent_ = nullptr;
    }
    anyDead_ = true;
}

// OnDestroy runs from parent to child, but handles are retired from child to parent: a parent's
// callback still sees live children, and a child's still sees a live parent. Components that never
// had Awake get no OnDestroy.
void Engine::destroyRecursive(GameObject& go) {
    if (go.isDestroyed()) return;
    scheduler_.stopRoutinesOf(go);
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component& c = *go.components_[i];
        if (c.isDestroyed()) continue;
        if (c.awoken_) c.OnDestroy();
    }
    // Copied because a child's OnDestroy may change the list being walked.
    std::vector<Transform*> children = go.transform().children_;
    for (Transform* t : children) destroyRecursive(t->gameObject());
    for (auto& c : go.components_) {
        c->runnable_ = false;
        c->retire();
    }
    go.retire();
}

void Engine::destroy(Component& c) {
    if (c.isDestroyed()) return;
    if (&c == &c.go_->transform()) {
        destroy(*c.go_);  // a transform cannot live without its object
        return;
    }
    destroyComponentNow(c);
}

void Engine::destroyComponentNow(Component& c) {
    // Same order as for a whole object: OnDisable, routines stopped, OnDestroy, then the handle
    // retired.
    deactivateComponent(c);
    scheduler_.stopRoutinesOf(c);
    if (c.awoken_) c.OnDestroy();
    c.runnable_ = false;
    c.retire();
    anyDead_ = true;
}

void Engine::dontDestroyOnLoad(GameObject& go) {
    // Passing a child moves the entire tree it belongs to. Only scene_ changes, and resetScenes
    // spares roots by that pointer.
    GameObject* root = &go.transform().root().gameObject();
    std::vector<Transform*> stack{&root->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = kept_.get();
        for (auto* c : t->children_) stack.push_back(c);
    }
}

// ---------------------------------------------------------------- scenes

Scene& Engine::resetScenes(std::string name) {
    // The size is read anew each turn because OnDestroy may append objects. Testing roots is
    // enough, as destroy takes their subtrees along.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& go = *objects_[i];
        if (!go.isDestroyed() && !go.transform().parent() && go.scene_ != kept_.get()) destroy(go);
    }
    scenes_.clear();
    auto s = std::make_unique<Scene>();
    s->name = std::move(name);
    s->handle = nextSceneHandle_++;
    activeScene_ = s.get();
    scenes_.push_back(std::move(s));
    return *activeScene_;
}

std::vector<GameObject*> Engine::roots(const Scene* s) const {
    std::vector<GameObject*> out;
    // There is no in-world test, so roots that are still dormant are listed too.
    for (auto& go : objects_)
        if (!go->isDestroyed() && go->scene_ == s && !go->transform().parent()) out.push_back(go.get());
    return out;
}

std::vector<GameObject*> Engine::allRoots() const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->isDestroyed() && !go->transform().parent()) out.push_back(go.get());
    return out;
}

size_t Engine::objectCount() const {
    return std::count_if(objects_.begin(), objects_.end(), [](auto& g) { return !g->isDestroyed(); });
}

// ---------------------------------------------------------------- finding

Component* Engine::findObjectOfType(const TypeInfo& t, bool includeInactive) const {
    for (Component* c : components_) {
        if (c->isDestroyed() || !c->go_->inWorld_) continue;
        // Tests the flags rather than runnable_, so a component can be found before its own
        // OnEnable has run.
        if (!includeInactive && !(c->enabled_ && c->go_->activeInHierarchy_)) continue;
        if (c->type().isA(t)) return c;
    }
    return nullptr;
}

std::vector<Component*> Engine::findObjectsOfType(const TypeInfo& t, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : components_) {
        if (c->isDestroyed() || !c->go_->inWorld_) continue;
        if (!includeInactive && !(c->enabled_ && c->go_->activeInHierarchy_)) continue;
        if (c->type().isA(t)) out.push_back(c);
    }
    return out;
}

GameObject* Engine::findByName(std::string_view name) const {
    for (auto& go : objects_)
        if (!go->isDestroyed() && go->inWorld_ && go->activeInHierarchy_ && go->name() == name) return go.get();
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (auto& go : objects_)
        if (!go->isDestroyed() && go->inWorld_ && go->activeInHierarchy_ && go->tag() == tag) return go.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& go : objects_)
        if (!go->isDestroyed() && go->inWorld_ && go->activeInHierarchy_ && go->tag() == tag) out.push_back(go.get());
    return out;
}

GameObject* Engine::findByPath(std::string_view path) const {
    // "Root/Child/Leaf" splits into "Root" and "Child/Leaf". When several roots share the first
    // name, the search goes on until one of them contains the rest.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (auto& go : objects_) {
        if (go->isDestroyed() || !go->inWorld_ || go->transform().parent() || go->name() != first) continue;
        if (rest.empty()) return go.get();
        if (Transform* t = go->transform().Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* FindGameObject(std::string_view nameOrPath) {
    Engine& e = Engine::current();
    // The slash changes the rules: a path starts at a scene root and may reach inactive objects,
    // while a bare name matches active objects at any depth.
    if (nameOrPath.find('/') != std::string_view::npos) return e.findByPath(nameOrPath);
    return e.findByName(nameOrPath);
}

}  // namespace eng
