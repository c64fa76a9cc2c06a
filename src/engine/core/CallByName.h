#pragma once
// Reaching a scene component whose type the caller does not link against, by its registered type
// name: the game's own parts that are built apart (a panel, a shop) are addressed this way by the ones
// that only need to poke them, so either side can be missing from a scene.
#include "engine/core/Component.h"

#include <span>
#include <string_view>

namespace eng {

// The first enabled component of the registered type `typeName` on an active object; nullptr when
// the type is not registered or the scene has none.
Component* FindComponentByTypeName(std::string_view typeName);

enum class CallByNameResult { Called, UnknownType, NotInScene, UnknownMethod };

// Calls the registered operation `method` on that component.
CallByNameResult CallOnSceneComponent(std::string_view typeName, std::string_view method, std::span<const Arg> args = {});

// A reflected int field or object-reference field of `c` by name (top level); nullptr when it has none
// of that kind.
int* IntField(Component& c, std::string_view field);
GameObject* ObjectField(Component& c, std::string_view field);

}  // namespace eng
