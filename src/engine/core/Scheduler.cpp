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
}

void Scheduler::invoke(Component& c, const MethodDesc& m, double due) {
    calls_.push_back({Ref<Component>(&c), &m, due, nextSeq_++});
}

void Scheduler::start(Component& c, Routine r, const TimeState&) {
    Running run{r.release(), Ref<Component>(&c), c.gameObject().id()};
    if (!run.handle) return;
    // A routine runs at once up to its first wait.
    routines_.push_back(run);
    size_t i = routines_.size() - 1;
    if (!resume(run.handle)) routines_[i].handle = {};
}

bool Scheduler::resume(Routine::Handle h) {
    Routine::Handle outer = current_;
    bool outerStop = stopCurrent_;
    current_ = h;
    stopCurrent_ = false;
    h.resume();
    bool stopped = stopCurrent_;
    current_ = outer;
    stopCurrent_ = outerStop;
    if (stopped || h.done()) {
        h.destroy();
        return false;
    }
    return true;
}

void Scheduler::stop(Running& r) {
    if (!r.handle) return;
    // A routine that is running right now (it deactivated its own object) is destroyed once it yields.
    if (r.handle == current_) stopCurrent_ = true;
    else r.handle.destroy();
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
    // Delayed calls due by now, earliest first; calls scheduled while these fire wait for a later pass.
    std::vector<Call> due;
    auto split = std::stable_partition(calls_.begin(), calls_.end(), [&](const Call& c) { return c.due > t.time + kTimeEpsilon; });
    due.assign(split, calls_.end());
    calls_.erase(split, calls_.end());
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& c : due) {
        Component* target = c.target.get();
        if (!target) continue;  // destroyed: dropped
        try {
            c.method->invoke(*target, {});
        } catch (const std::exception& e) {
            log::error("Delayed call {} on {} failed: {}", c.method->name, target->name(), e.what());
        }
    }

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
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.handle; }),
                    routines_.end());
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
    byFrame = true;
    resumeFrame = Engine::current().time().frameCount + 1;
    return {};
}

}  // namespace eng
