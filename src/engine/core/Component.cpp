/*
 * Connects a component to the engine that runs it: enabling, delayed calls and routines are all
 * passed to the current engine or its scheduler. Operations named by string are looked up through
 * the virtual type(), so a call made on the base reaches those of the derived class.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace eng {

const TypeInfo& Component::staticType() {
    // The static initialiser runs once, so the type is added to the registry a single time.
    static const TypeInfo& info = [] () -> const TypeInfo& {
        static TypeInfo t;
        t.name = "Component";
        t.record.kind = Kind::Record;
        t.record.name = "Component";
        TypeInfo::add(t);
        return t;
    }();
    return info;
}

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return go_->transform(); }
const std::string& Component::name() const { return go_->name(); }

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    // The flag is left for the engine to write, since it returns early when enabled_ already
    // matches.
    if (go_ && Engine::hasCurrent()) Engine::current().setComponentEnabled(*this, on);
    else enabled_ = on;
}

void Component::Invoke(std::string_view method, float seconds) {
    const MethodDesc* m = type().findMethod(method);
    if (!m) {
        log::error("{} has no operation named \"{}\" to call later", type().name, method);
        return;
    }
    if (!m->args.empty()) {
        log::error("{}.{} takes arguments and cannot be called later", type().name, method);
        return;
    }
    if (!(seconds > 0)) seconds = 0;  // a negative or NaN delay means the next scheduler pass
    Engine& e = Engine::current();
    // The due time is absolute on the scaled clock: 1.5 seconds asked at time 12 falls due at
    // 13.5.
    e.scheduler().invoke(*this, *m, e.time().time + seconds);
}

void Component::StartCoroutine(Routine routine) {
    Engine& e = Engine::current();
    if (!go_ || !go_->activeInHierarchy()) {
        log::warn("Routine not started: {} is inactive", go_ ? go_->name() : std::string("component"));
        return;
    }
    e.scheduler().start(*this, std::move(routine), e.time());
}

void Component::StopAllCoroutines() { Engine::current().scheduler().stopRoutinesOf(*this); }

bool Component::CallMethod(std::string_view method, std::span<const Arg> args) {
    const MethodDesc* m = type().findMethod(method);
    if (!m) return false;
    m->invoke(*this, args);
    return true;
}

}  // namespace eng
