#pragma once
// Delayed calls by method name and running routines, resumed in the frame's scheduler pass.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace eng {

class Component;
class GameObject;
struct MethodDesc;
struct TimeState;

class Scheduler {
public:
    ~Scheduler();
    void invoke(Component& c, const MethodDesc& m, double due);
    void start(Component& c, Routine r, const TimeState& t);
    void stopRoutinesOf(const GameObject& go);
    void stopRoutinesOf(const Component& c);
    // Fires due delayed calls, then resumes due routines.
    void run(const TimeState& t);
    void clear();
    size_t routineCount() const;
    size_t pendingCalls() const { return calls_.size(); }

private:
    struct Call {
        Ref<Component> target;
        const MethodDesc* method;
        double due;
        uint64_t seq;
    };
    struct Running {
        Routine::Handle handle;
        Ref<Component> owner;
        ObjectId ownerObject;
    };
    // Routines executing right now, innermost last: a routine may start another, which runs at once and
    // may stop both (by deactivating their object). A frame on this stack cannot be destroyed while it
    // executes, so stopping one only marks it; it is destroyed when it yields.
    struct Executing {
        Routine::Handle handle;
        bool stopped = false;
    };
    bool resume(Routine::Handle h);
    void stop(Running& r);
    static bool later(const Call& a, const Call& b);
    std::vector<Executing> executing_;
    std::vector<Call> calls_;   // a min-heap on (due, seq)
    std::vector<Call> firing_;  // the calls of the current pass (kept to avoid allocating each frame)
    std::vector<Running> routines_;
    uint64_t nextSeq_ = 0;
};

}  // namespace eng
