#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

// Timed sequences as coroutines: `co_await wait(1.0f);` reads as "wait one second".
namespace tn {

using RoutineId = uint64_t;

class Routine {
public:
    // `Resumed`: waits for something else to resume it (a tween it awaits).
    enum class Wait { None, GameTime, RealTime, NextFrame, Resumed };

    struct promise_type {
        Wait wait = Wait::None;
        double until = 0;         // time to resume at, on the wait's clock
        uint64_t sinceFrame = 0;  // frame that started the wait
        RoutineId id = 0;         // given when the engine starts it
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    // Runs until the next wait. Returns false once the routine has finished.
    bool resume();
    // Whether its wait is over at this frame.
    bool ready() const;
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

private:
    Handle h_;
};

struct WaitAwaiter {
    Routine::Wait kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits that many seconds of game time (stands still at time scale 0).
inline WaitAwaiter wait(double seconds) {
    return {Routine::Wait::GameTime, seconds};
}
// Waits that many seconds of real time, whatever the time scale.
inline WaitAwaiter waitRealtime(double seconds) {
    return {Routine::Wait::RealTime, seconds};
}
// Resumes on the next frame.
inline WaitAwaiter nextFrame() {
    return {Routine::Wait::NextFrame, 0};
}

// Suspends the routine until something resumes it by its id (`Engine::resumeRoutine`): `keep`
// is handed the id as the routine stops. A routine the engine does not run has no id and goes
// on at once. A routine resumed after it ended, was stopped or lost its owner stays ended, so
// whoever keeps the id may outlive the routine, and the routine may outlive them.
template <class Keep>
struct ResumeAwaiter {
    Keep keep;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        if (p.id == 0) return false;
        p.wait = Routine::Wait::Resumed;
        keep(p.id);
        return true;
    }
    void await_resume() const noexcept {}
};
template <class Keep>
ResumeAwaiter<Keep> untilResumed(Keep keep) {
    return {std::move(keep)};
}

// Something routines wait for: `co_await wiresMended;` goes on at `wiresMended.fire()`.
// Each fire resumes the routines waiting then; one that waits after it waits for the next.
class RoutineSignal {
public:
    auto operator co_await() {
        return untilResumed([this](RoutineId id) { waiting_.push_back(id); });
    }
    void fire();

private:
    std::vector<RoutineId> waiting_;
};

}  // namespace tn
