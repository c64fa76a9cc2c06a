/*
 * Forwards pointer down and up to two binding lists that content can fill, leaving out the event
 * data, and hands the content check on to both lists.
 */
#include "engine/ui/EventTrigger.h"

namespace eng {

ENG_REGISTER_COMPONENT(EventTrigger, "EventTrigger")

void EventTrigger::reflect(ComponentBuilder<EventTrigger>& r) {
    r.field("onPointerDown", &EventTrigger::onPointerDown_).field("onPointerUp", &EventTrigger::onPointerUp_);
}

void EventTrigger::OnPointerDown(const PointerEventData&) { onPointerDown_.Invoke(); }
void EventTrigger::OnPointerUp(const PointerEventData&) { onPointerUp_.Invoke(); }

void EventTrigger::CheckContent(std::vector<std::string>& problems) const {
    onPointerDown_.CheckContent(problems);
    onPointerUp_.CheckContent(problems);
}

}  // namespace eng
