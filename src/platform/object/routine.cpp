/*
 * Turns each awaited wait into a ready function, which tick asks once per call before it resumes
 * the coroutine.
 */
#include "platform/object/routine.h"

coro::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    ready = [left = w.seconds](const FrameTimes& frame) mutable {
        // A wait of 0.5 with frames of 0.2 ends on the third tick, at about -0.1; the overshoot is
        // dropped.
        left -= frame.scaled;
        return left <= 0;
    };
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    ready = [left = w.seconds](const FrameTimes& frame) mutable {
        left -= frame.unscaled;
        return left <= 0;
    };
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitForFrame) {
    ready = [](const FrameTimes&) { return true; };
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil& w) {
    // Takes the condition out of w, which needs a new one before it is awaited again.
    ready = [condition = std::move(w.condition)](const FrameTimes&) { return condition(); };
    return {};
}

void Routine::tick(const FrameTimes& frame) {
    if (done()) return;
    auto& p = mHandle.promise();
    if (p.ready && !p.ready(frame)) return;
    // Cleared before resuming, because the coroutine may set its next wait during resume.
    p.ready = nullptr;
    mHandle.resume();
}
