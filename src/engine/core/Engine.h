#pragma once
// The world: every live object, the loaded scenes, the clock, and the frame loop. One engine is current
// at a time (tests make their own); game code reaches it through the static helpers.
//
// One frame, in order:
//   1. a pending scene switch;
//   2. advance time;
//   3. zero or more fixed physics steps: FixedUpdate of each component, then each system's step
//      (simulation and trigger events);
//   4. Start of components that are pending (including those created during this pass);
//   5. Update;
//   6. due delayed calls, then due routines;
//   7. systems' animate (animators, animation events, IK);
//   8. LateUpdate;
//   9. systems' audio;
//  10. end-of-frame: destroyed objects are released;
//  11. the frame counter increases by one.
// Within a pass components are called in creation order, unless their type declares an execution
// order (lower first).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Scene {
    std::string name;
    int handle = 0;
    bool keptAcrossLoads = false;  // the set of objects kept across scene loads
};

// Engine-wide services stepped inside the frame (physics, animation, audio). Modules register a
// factory; each engine makes one of each.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void fixedStep(float /*dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void audio(float /*dt*/) {}
    virtual void endFrame() {}
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Runs one frame of `dt` unscaled seconds (a negative, NaN or infinite duration counts as 0).
    void step(float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }

    // ---- objects ----
    // A new active object at the scene root of the active scene (lifecycle runs at once).
    GameObject* createObject(std::string name = "GameObject");
    // Builds objects without running their lifecycle (scene and template loading); call enterWorld on
    // the root afterwards.
    GameObject* createDormant(std::string name, Scene* scene);
    void enterWorld(GameObject& root);

    void destroy(GameObject& go);
    void destroy(Component& c);
    void dontDestroyOnLoad(GameObject& go);

    // ---- scenes ----
    Scene* activeScene() { return activeScene_; }
    Scene* keptScene() { return kept_.get(); }
    // Unloads every scene (keeping the objects kept across loads) and makes a new, empty active scene.
    Scene& resetScenes(std::string name);
    // Root objects of a scene, in creation order.
    std::vector<GameObject*> roots(const Scene* s) const;
    std::vector<GameObject*> allRoots() const;
    // A switch run at the start of the next frame (scene loading uses it).
    void requestAtFrameStart(std::function<void()> fn) { frameStart_.push_back(std::move(fn)); }

    // ---- finding ----
    // First enabled component of the type on an active object, in creation order.
    Component* findObjectOfType(const TypeInfo& t, bool includeInactive = false) const;
    std::vector<Component*> findObjectsOfType(const TypeInfo& t, bool includeInactive = false) const;
    GameObject* findByName(std::string_view name) const;  // active objects only
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // "Root/Child/Child" from a scene root, inactive objects included.
    GameObject* findByPath(std::string_view path) const;
    const std::vector<Component*>& allComponents() const { return components_; }
    size_t objectCount() const;

    // ---- systems ----
    using SystemFactory = std::unique_ptr<EngineSystem> (*)(Engine&);
    // Every engine made after this call gets one system from the factory; systems are stepped in
    // order (lower first, then registration order).
    static void registerSystem(int order, SystemFactory f);
    // Adds a system to this engine only (tests, tools), stepped by the same order rule.
    EngineSystem* addSystem(std::unique_ptr<EngineSystem> s, int order = 0);
    template <class S> S* addSystem(std::unique_ptr<S> s, int order = 0) {
        return static_cast<S*>(addSystem(std::unique_ptr<EngineSystem>(std::move(s)), order));
    }
    template <class S> S* system() const {
        for (auto& s : systems_)
            if (auto* p = dynamic_cast<S*>(s.get())) return p;
        return nullptr;
    }

    // ---- lifecycle plumbing used by components and objects ----
    void setComponentEnabled(Component& c, bool on);
    void setObjectActive(GameObject& go, bool on);
    void attachComponent(GameObject& go, Component& c);
    void onParentChanged(GameObject& go);

private:
    void runFixedSteps();
    void runStartPass();
    void runPass(std::vector<Component*>& list, void (Component::*fn)());
    void flushNewcomers();
    void endOfFrame();
    void refreshActive(GameObject& go, bool parentActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void destroyRecursive(GameObject& go);
    void destroyComponentNow(Component& c);
    void registerComponent(Component& c);
    void insertOrdered(std::vector<Component*>& list, Component* c);
    static void compact(std::vector<Component*>& v);

    TimeState time_;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* activeScene_ = nullptr;
    int nextSceneHandle_ = 1;
    uint64_t nextSerial_ = 1;

    std::vector<Component*> components_;  // creation order, for finding
    // Per-frame call lists, sorted by (execution order, creation order). Components with per-frame
    // calls created since the last pass wait in `newcomers_` and join the lists at the start of the
    // next pass, so that a list never changes while it is being walked.
    std::vector<Component*> updateList_, lateList_, fixedList_;
    std::vector<Component*> newcomers_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    bool anyDead_ = false;
    std::vector<std::function<void()>> frameStart_, frameStartRunning_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<int> systemOrders_;
};

// ---- helpers for game code ----

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return static_cast<T*>(Engine::current().findObjectOfType(T::staticType(), includeInactive));
}
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (auto* c : Engine::current().findObjectsOfType(T::staticType(), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
}
inline void Destroy(GameObject* go) {
    if (go && !go->isDestroyed()) Engine::current().destroy(*go);
}
inline void Destroy(Component* c) {
    if (c && !c->isDestroyed()) Engine::current().destroy(*c);
}
inline void DontDestroyOnLoad(GameObject* go) {
    if (go) Engine::current().dontDestroyOnLoad(*go);
}
GameObject* FindGameObject(std::string_view nameOrPath);

}  // namespace eng
