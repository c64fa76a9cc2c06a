#pragma once
// What the names in a script line mean in the running game. A TARGET is an object path from a scene
// root ("Canvas/PainelOficina/bntSair"), an object's name when only one object has it, or a
// component type name (the first enabled component of that type). A FIELD is a component followed
// by dotted field names ("Carro.rodas.rodaSelecionada"); when the component part names an object,
// its first component with that field is meant, or the component of a type named next
// ("Canvas/Volume.Slider.value").
#include "engine/core/Engine.h"
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Target {
    eng::GameObject* object = nullptr;    // always set
    eng::Component* component = nullptr;  // set when the target named a component type
};

struct FieldTarget {
    eng::Component* component = nullptr;  // nullptr for the engine's display state ("Screen.width")
    std::string path;  // dotted field names after the component
    eng::FieldRef field;
    // "COMPONENT.enabled" names the component's enabled flag: `field` then points at this copy, and a
    // write goes through Component::setEnabled so the component's enable and disable moments run.
    std::shared_ptr<bool> enabledFlag;
    // "OBJECT.active" (when no component of the object has a field of that name) names the object's own
    // active flag: `component` stays empty, `field` points at `activeFlag`, and a write goes through
    // GameObject::SetActive, as a scene binding's SetActive does.
    eng::GameObject* object = nullptr;
    std::shared_ptr<bool> activeFlag;
    // What messages call the field: "Type.path", or the object's path and ".active".
    std::string name() const;
};

class TargetResolver : public eng::RefResolver {
public:
    explicit TargetResolver(eng::Engine& engine) : engine_(engine) {}

    // Throws ScriptError naming what could not be found.
    Target target(std::string_view text) const;
    FieldTarget field(std::string_view text) const;
    // "Object.Type": the object's component of that type.
    Target componentOfObject(std::string_view text) const;
    // The component that has operation `op`, for "COMPONENT.Operation".
    eng::Component& componentWithOperation(std::string_view text, std::string_view op) const;

    // Every object (active or not) in creation order of the roots, depth-first.
    std::vector<eng::GameObject*> allObjects() const;

    // References written in `set` lines name targets.
    eng::Object* resolve(const eng::json& ref) override;

private:
    eng::Component* pick(eng::GameObject& go, std::string_view member, bool operation) const;
    eng::Component* componentOfType(eng::GameObject& go, std::string_view typeName) const;

    eng::Engine& engine_;
};

}  // namespace app
