#pragma once
// Delivering pointer events to the components that take them (PointerHandlers.h): which object an
// event goes to, and sending it to every taker on that object.
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace eng::pointer {

enum class Event { Down, Up, Click, BeginDrag, Drag, EndDrag };

// True when `go` has an enabled, active component that takes `e`.
bool hasHandler(const GameObject& go, Event e);
// The nearest object from `from` up through its parents with a taker of `e`, or nullptr.
GameObject* handlerObject(GameObject* from, Event e);
// The object that takes a drag started on `from`: the nearest one with a taker of begin-drag, drag
// or end-drag.
GameObject* dragObject(GameObject* from);
// Sends `e` to every taker on `go` (not its parents), in component order. A taker that is destroyed
// or disabled by an earlier one is skipped. Returns how many took it.
int send(GameObject& go, Event e, const PointerEventData& data);

}  // namespace eng::pointer
