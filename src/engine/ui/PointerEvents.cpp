/*
 * Finds which objects take a pointer event and calls their components, with a dynamic_cast to a
 * handler interface as the test. handlerObject and dragObject climb the Transform parents through
 * hasHandler and stop at the first match. send does not climb, so a caller picks the object first
 * and then sends to it.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/PointerHandlers.h"

#include <vector>

namespace eng::pointer {
namespace {

bool takes(Component& c, Event e) {
    switch (e) {
        case Event::Down: return dynamic_cast<PointerDownHandler*>(&c) != nullptr;
        case Event::Up: return dynamic_cast<PointerUpHandler*>(&c) != nullptr;
        case Event::Click: return dynamic_cast<PointerClickHandler*>(&c) != nullptr;
        case Event::BeginDrag: return dynamic_cast<BeginDragHandler*>(&c) != nullptr;
        case Event::Drag: return dynamic_cast<DragHandler*>(&c) != nullptr;
        case Event::EndDrag: return dynamic_cast<EndDragHandler*>(&c) != nullptr;
    }
    return false;
}

// The casts here are to references and throw std::bad_cast on a mismatch, so call this only for a
// component that takes accepted for the same event.
void deliver(Component& c, Event e, const PointerEventData& d) {
    switch (e) {
        case Event::Down: dynamic_cast<PointerDownHandler&>(c).OnPointerDown(d); break;
        case Event::Up: dynamic_cast<PointerUpHandler&>(c).OnPointerUp(d); break;
        case Event::Click: dynamic_cast<PointerClickHandler&>(c).OnPointerClick(d); break;
        case Event::BeginDrag: dynamic_cast<BeginDragHandler&>(c).OnBeginDrag(d); break;
        case Event::Drag: dynamic_cast<DragHandler&>(c).OnDrag(d); break;
        case Event::EndDrag: dynamic_cast<EndDragHandler&>(c).OnEndDrag(d); break;
    }
}

}  // namespace

bool hasHandler(const GameObject& go, Event e) {
    for (auto& c : go.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && takes(*c, e)) return true;
    return false;
}

GameObject* handlerObject(GameObject* from, Event e) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->gameObject(), e)) return &t->gameObject();
    return nullptr;
}

// One object is picked for all three drag events. A child that takes only begin-drag therefore
// wins over a parent that takes drag.
GameObject* dragObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        if (hasHandler(go, Event::Drag) || hasHandler(go, Event::BeginDrag) || hasHandler(go, Event::EndDrag)) return &go;
    }
    return nullptr;
}

int send(GameObject& go, Event e, const PointerEventData& data) {
    // Takers may add or destroy components while the event runs: gather handles first.
    std::vector<Ref<Component>> takers;
    for (auto& c : go.components())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && takes(*c, e)) takers.emplace_back(c.get());
    int n = 0;
    // State is tested again right before each delivery, because an earlier taker may have changed
    // it. Components added during the event are not in the list and wait for the next one.
    for (auto& ref : takers) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        deliver(*c, e, data);
        ++n;
    }
    return n;
}

}  // namespace eng::pointer
