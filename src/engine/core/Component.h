#pragma once
// The base of every component. The engine calls its moments in this order: construction (field
// defaults), Awake (once, when its object is first active in the hierarchy), OnEnable (every time it
// becomes enabled and active), Start (once, before its first per-frame call), Update / LateUpdate /
// FixedUpdate, OnDisable, OnDestroy. Overrides of these must be public.
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Collider;
class Routine;

class Component : public Object {
public:
    using Base = Component;
    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const { return staticType(); }
    static void reflect(ComponentBuilder<Component>&) {}

    Component();
    ~Component() override;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, created, and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return runnable_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lifecycle moments.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Trigger contacts (the physics step raises them; see the physics module).
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // A call of a registered operation by name after `seconds` of game time. It fires once, whether or
    // not the component is enabled, and is dropped if the component is destroyed first. An unknown name
    // is logged and ignored.
    void Invoke(std::string_view method, float seconds);
    // Starts a routine owned by this component; it runs at once up to its first wait. It stops when
    // the object is deactivated or destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Content checks: a component adds a line for each problem in its set-up that would make it misbehave
    // (for example a variant number beyond its variants). `garagem check` and the content tests call it
    // on every component of every scene and template, without running the lifecycle.
    virtual void CheckContent(std::vector<std::string>& /*problems*/) const {}

    // Calls a registered operation by name with arguments. Returns false when there is no such operation.
    bool CallMethod(std::string_view method, std::span<const Arg> args = {});

    uint64_t serial() const { return serial_; }

private:
    friend class Engine;
    friend class GameObject;
    GameObject* go_ = nullptr;
    uint64_t serial_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool runnable_ = false;
};

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {
template <class T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return go_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return go_->GetComponentInParent<T>(); }
}  // namespace eng
