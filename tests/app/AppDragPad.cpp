/*
 * Counts the starts and ends of drags and sums the movement of every drag event; nothing here
 * resets the totals between drags.
 */
#include "AppDragPad.h"

ENG_REGISTER_COMPONENT(AppDragPad, "AppDragPad")

void AppDragPad::reflect(eng::ComponentBuilder<AppDragPad>& r) {
    r.field("moved", &AppDragPad::moved).field("begins", &AppDragPad::begins).field("ends", &AppDragPad::ends);
}

void AppDragPad::OnBeginDrag(const eng::PointerEventData&) { ++begins; }
void AppDragPad::OnDrag(const eng::PointerEventData& e) { moved += e.delta; }
void AppDragPad::OnEndDrag(const eng::PointerEventData&) { ++ends; }
