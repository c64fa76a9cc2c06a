#include "engine/scene/BuildPlan.h"

#include "engine/core/Component.h"
#include "engine/core/Value.h"

namespace eng {

void ValueOp::apply(void* p, const std::vector<GameObject*>& objects) const {
    switch (op) {
        case Op::Read: readValue(*type, p, value, nullptr); return;
        case Op::Enum: type->enumSet(p, enumValue); return;
        case Op::Record:
            for (const ValueOp& c : children) c.apply(c.field->access(p), objects);
            return;
        case Op::Array:
            if (type->resize) type->resize(p, count);
            for (const ValueOp& c : children) c.apply(type->at(p, c.index), objects);
            return;
        case Op::Ref: {
            if (refNode < 0) {
                type->setRef(p, {});
                return;
            }
            GameObject* go = objects[refNode];
            const Object* target = go;
            if (refSlot >= 0) target = go->components()[refSlot].get();
            type->setRef(p, target->id());
            return;
        }
    }
}

}  // namespace eng
