#pragma once
// Routines: C++20 coroutines that the engine resumes over frames.
//
//   eng::Routine Carro::RotinaInicio() {
//       co_await eng::WaitSeconds{0.3f};
//       ...
//   }
//   StartCoroutine(RotinaInicio());
//
// `WaitSeconds` resumes at the first routine pass whose game time has reached the start plus the
// duration; `WaitFrame` resumes in the next frame's routine pass (awaited between frames, as a test
// or the session runner may, in the coming frame's).
#include <coroutine>
#include <cstdint>
#include <utility>

namespace eng {

struct WaitSeconds {
    float seconds;
};
struct WaitFrame {};

class Routine {
public:
    struct promise_type {
        double resumeAt = 0;
        int64_t resumeFrame = 0;
        bool byFrame = false;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitFrame);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

}  // namespace eng
