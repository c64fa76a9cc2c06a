/*
 * Turns compiled value ops into writes on live objects. `apply` goes down the op tree, and each
 * record or array hands its children the address of their own field or element. References are
 * looked up by index in `objects`, which must match the plan's node order, so the objects and
 * components they name have to exist before the ops run.
 */
#include "engine/scene/BuildPlan.h"

#include "engine/core/Component.h"
#include "engine/core/Changes.h"
#include "engine/core/Value.h"

#include <cstring>

namespace eng {

// Climbs from the node to its root, putting each parent's name in front: "C", then "B/C", then
// "A/B/C". An index outside the list gives an empty path.
std::string BuildPlan::pathOf(int node) const {
    std::string path;
    for (int at = node; at >= 0 && static_cast<size_t>(at) < nodes.size(); at = nodes[at].parent)
        path = path.empty() ? nodes[at].name : nodes[at].name + "/" + path;
    return path;
}

// An array is as plain as its elements, at any depth; one without an element type is not plain.
bool ValueOp::isPlain(const TypeDesc& t) {
    switch (t.kind) {
        case Kind::Array: return t.element && isPlain(*t.element);
        case Kind::Enum:
        case Kind::Record:
        case Kind::ObjectRef:
        case Kind::ComponentRef: return false;
        default: return true;
    }
}

size_t ValueOp::bitsOf(Kind kind) {
    switch (kind) {
        case Kind::Bool: return sizeof(bool);
        case Kind::Int: return sizeof(int);
        case Kind::Float: return sizeof(float);
        case Kind::Color: return sizeof(Color);
        case Kind::Vec2: return sizeof(Vec2);
        case Kind::Vec3: return sizeof(Vec3);
        case Kind::Vec4: return sizeof(Vec4);
        case Kind::Quat: return sizeof(Quat);
        default: return 0;
    }
}
// The widest kinds must fit the 16 bytes of `bits`, or the copy in `apply` would read past it.
static_assert(sizeof(Color) <= 16 && sizeof(Vec4) <= 16 && sizeof(Quat) <= 16);

void ValueOp::apply(void* p, const std::vector<GameObject*>& objects) const {
    switch (op) {
        case Op::Read: readValue(*type, p, value, nullptr); return;
        case Op::Bits:
            changes::note();  // as readValue does: a reflected write bypasses the setters that would report it
            std::memcpy(p, bits, bitsOf(type->kind));
            return;
        case Op::Text:
            changes::note();
            if (type->kind == Kind::String) *static_cast<std::string*>(p) = text;
            else if (!type->setAsset(p, text)) throw ContentError("unknown " + type->name + " \"" + text + "\"");
            return;
        case Op::Enum: type->enumSet(p, enumValue); return;
        case Op::Record:
            for (const ValueOp& c : children) c.apply(c.field->access(p), objects);
            return;
        case Op::Array:
            // Resizing comes before the children take element addresses, since growing the array
            // may move its storage. An array type without `resize` has a fixed length, which the
            // count must match exactly.
            if (type->resize) type->resize(p, count);
            else if (count != type->size(p))
                throw ContentError("expected exactly " + std::to_string(type->size(p)) + " elements, got " + std::to_string(count));
            for (const ValueOp& c : children) c.apply(type->at(p, c.index), objects);
            return;
        case Op::Ref: {
            if (refNode < 0) {
                type->setRef(p, {});
                return;
            }
            GameObject* go = objects[refNode];
            const Object* target = go;
            // Slots count the implicit Transform as 0, so the first component listed in the plan's
            // node is slot 1.
            if (refSlot >= 0) target = go->components()[refSlot].get();
            type->setRef(p, target->id());
            return;
        }
    }
}

}  // namespace eng
