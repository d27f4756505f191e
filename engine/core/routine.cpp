#include "engine/core/routine.h"

#include "engine/core/engine.h"

namespace tn {

void WaitAwaiter::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    const Time& t = Engine::current().time;
    p.wait = kind;
    p.sinceFrame = t.frameCount;
    p.until = (kind == Routine::Wait::RealTime ? t.unscaledTime : t.time) + seconds;
}

void RoutineSignal::fire() {
    // A resumed routine may wait again at once: it waits for the next fire.
    std::vector<RoutineId> now = std::exchange(waiting_, {});
    for (const RoutineId id : now) Engine::current().resumeRoutine(id);
}

bool Routine::resume() {
    if (done()) return false;
    // Cleared before resuming, because the body may record its next wait during the call.
    h_.promise().wait = Wait::None;
    h_.resume();
    return !h_.done();
}

bool Routine::ready() const {
    if (done()) return false;
    const auto& p = h_.promise();
    const Time& t = Engine::current().time;
    // Even wait(0) holds until a later frame.
    if (t.frameCount <= p.sinceFrame) return false;
    // A small tolerance absorbs the float drift of summing frame times.
    constexpr double eps = 1e-6;
    switch (p.wait) {
        case Wait::None:
        case Wait::NextFrame:
            return true;
        case Wait::GameTime:
            return t.timeScale > 0 && t.time + eps >= p.until;
        case Wait::RealTime:
            return t.unscaledTime + eps >= p.until;
        case Wait::Resumed:
            return false;
    }
    return false;
}

}  // namespace tn
