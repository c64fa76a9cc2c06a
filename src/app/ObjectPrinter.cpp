/*
 * Turns live game objects and components into ordered JSON by walking the engine's type
 * descriptions. object() gathers an object's own state and calls component() for each component
 * that is not destroyed, while children appear by name only, so the output does not recurse down
 * the tree.
 */
#include "app/ObjectPrinter.h"

#include "app/ValueCompare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

namespace app::ObjectPrinter {

using ordered = nlohmann::ordered_json;

ordered component(const eng::Component& c) {
    ordered fields = ordered::object();
    // access() is called with a mutable pointer, hence the const_cast; the address it returns only
    // feeds writeValue().
    for (const eng::FieldDesc* f : c.type().allFields())
        fields[f->name] = ordered(ValueCompare::tidy(eng::writeValue(*f->type, f->access(const_cast<eng::Component*>(&c)))));
    ordered out = ordered::object();
    out["type"] = c.type().name;
    out["enabled"] = c.enabled();
    out["fields"] = std::move(fields);
    return out;
}

ordered object(const eng::GameObject& go) {
    ordered out = ordered::object();
    out["path"] = go.path();
    out["active"] = go.activeInHierarchy();
    out["activeSelf"] = go.activeSelf();
    out["tag"] = go.tag();
    ordered components = ordered::array();
    for (auto& c : go.components())
        if (!c->isDestroyed()) components.push_back(component(*c));
    out["components"] = std::move(components);
    ordered children = ordered::array();
    for (eng::Transform* t : go.transform().children()) children.push_back(t->gameObject().name());
    out["children"] = std::move(children);
    return out;
}

}  // namespace app::ObjectPrinter
