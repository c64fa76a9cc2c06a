#pragma once
// A game object: name, tag, layer, active flag, a transform and its components. Objects belong to a
// scene (or to the set kept across scene loads); the engine owns them.
#include "engine/core/Changes.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Component;
class Transform;
class Engine;
struct Scene;

// A simple drawable shape so a front end can show the object, fitting a box of `size`. Round shapes
// have their axis along the size that differs from the other two; a tyre is a cylinder with a hole.
struct Shape {
    std::string type;  // "", "box", "cylinder", "sphere", "tyre"
    Vec3 size{1, 1, 1};
    std::string material;
    static void reflect(RecordBuilder<Shape>& r) {
        r.field("type", &Shape::type).field("size", &Shape::size).field("material", &Shape::material);
    }
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        changes::note();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    Shape shape;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T> T* AddComponent() { return static_cast<T*>(AddComponent(T::staticType())); }
    Component* AddComponent(const TypeInfo& type);
    Component* GetComponent(const TypeInfo& type) const;

    template <class T> T* GetComponent() const { return static_cast<T*>(GetComponent(T::staticType())); }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (isLive(c.get()) && componentIs(*c, T::staticType())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<T*>(GetComponentInChildren(T::staticType(), includeInactive));
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Component*> all;
        collectInChildren(T::staticType(), includeInactive, all);
        std::vector<T*> out;
        for (auto* c : all) out.push_back(static_cast<T*>(c));
        return out;
    }
    template <class T> T* GetComponentInParent() const {
        return static_cast<T*>(GetComponentInParent(T::staticType()));
    }
    Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive) const;
    Component* GetComponentInParent(const TypeInfo& type) const;

    // Path from the scene root, names joined by '/'.
    std::string path() const;

private:
    friend class Engine;
    friend class Transform;
    static bool isLive(const Component* c);
    static bool componentIs(const Component& c, const TypeInfo& t);
    void collectInChildren(const TypeInfo& type, bool includeInactive, std::vector<Component*>& out) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the engine when the object enters the world
    bool inWorld_ = false;            // lifecycle runs (false while a scene or template is being built)
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    uint64_t serial_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
