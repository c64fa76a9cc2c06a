#include "engine/core/Scheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

// Frame durations are floats, so game time reaches a due time only up to rounding.
constexpr double kTimeEpsilon = 1e-5;

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
    for (auto& r : routines_) stop(r);
    routines_.clear();
    calls_.clear();
    firing_.clear();
}

bool Scheduler::later(const Call& a, const Call& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }

void Scheduler::invoke(Component& c, const MethodDesc& m, double due) {
    calls_.push_back({Ref<Component>(&c), &m, due, nextSeq_++});
    std::push_heap(calls_.begin(), calls_.end(), later);
}

void Scheduler::start(Component& c, Routine r, const TimeState&) {
    Running run{r.release(), Ref<Component>(&c), c.gameObject().id()};
    if (!run.handle) return;
    // A routine runs at once up to its first wait. It is listed first so that stopping its object
    // while it runs finds it.
    routines_.push_back(run);
    size_t i = routines_.size() - 1;
    if (!resume(run.handle)) routines_[i].handle = {};
}

bool Scheduler::resume(Routine::Handle h) {
    executing_.push_back({h, false});
    h.resume();
    bool stopped = executing_.back().stopped;
    executing_.pop_back();
    if (stopped || h.done()) {
        h.destroy();
        return false;
    }
    return true;
}

void Scheduler::stop(Running& r) {
    if (!r.handle) return;
    bool executing = false;
    for (auto& e : executing_)
        if (e.handle == r.handle) {
            e.stopped = true;
            executing = true;
        }
    if (!executing) r.handle.destroy();
    r.handle = {};
}

void Scheduler::stopRoutinesOf(const GameObject& go) {
    for (auto& r : routines_)
        if (r.ownerObject == go.id()) stop(r);
}

void Scheduler::stopRoutinesOf(const Component& c) {
    for (auto& r : routines_)
        if (r.owner.id() == c.id()) stop(r);
}

size_t Scheduler::routineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return bool(r.handle); });
}

void Scheduler::run(const TimeState& t) {
    // Delayed calls due by now, earliest first. Calls scheduled while these fire wait for a later pass,
    // even when due at once.
    firing_.clear();
    while (!calls_.empty() && calls_.front().due <= t.time + kTimeEpsilon) {
        std::pop_heap(calls_.begin(), calls_.end(), later);
        firing_.push_back(calls_.back());
        calls_.pop_back();
    }
    for (size_t i = 0; i < firing_.size(); ++i) {
        const Call c = firing_[i];
        Component* target = c.target.get();
        if (!target) continue;  // destroyed: dropped
        try {
            c.method->invoke(*target, {});
        } catch (const std::exception& e) {
            log::error("Delayed call {} on {} failed: {}", c.method->name, target->name(), e.what());
        }
    }
    firing_.clear();

    // Routines whose wait is over. Routines started during this pass wait for the next one.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Running& r = routines_[i];
        if (!r.handle) continue;
        if (!r.owner) {
            stop(r);
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = p.byFrame ? t.frameCount >= p.resumeFrame : t.time + kTimeEpsilon >= p.resumeAt;
        if (!ready) continue;
        Routine::Handle h = r.handle;
        if (!resume(h)) routines_[i].handle = {};
    }
    std::erase_if(routines_, [](const Running& r) { return !r.handle; });
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::error("A routine stopped on an error: {}", e.what());
    } catch (...) {
        log::error("A routine stopped on an unknown error");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    byFrame = false;
    resumeAt = Engine::current().time().time + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFrame) {
    // Inside a frame, the next frame; between frames (a call from a test or the session runner),
    // the frame about to run.
    const TimeState& t = Engine::current().time();
    byFrame = true;
    resumeFrame = t.frameCount + (t.inFrame ? 1 : 0);
    return {};
}

}  // namespace eng
