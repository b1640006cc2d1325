/*
 * Each awaited wait becomes a `ready` predicate in the coroutine's promise, and tick() polls it
 * once per call, resuming the coroutine when it returns true or none is set.
 */
#include "platform/time/routine.h"

#include "platform/time/time.h"

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    // The lambda carries its own countdown: a 1 s wait at 0.25 s frames passes on the fourth poll.
    ready = [left = w.seconds]() mutable {
        left -= Time::deltaTime();
        return left <= 0;
    };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    ready = [left = w.seconds]() mutable {
        left -= Time::unscaledDeltaTime();
        return left <= 0;
    };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFrame) {
    ready = [] { return true; };
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil& w) {
    ready = std::move(w.condition);
    return {};
}

void Routine::tick() {
    if (done()) return;
    auto& p = mHandle.promise();
    if (p.ready && !p.ready()) return;
    // Cleared before resuming, because the coroutine may store its next condition while it runs.
    p.ready = nullptr;
    mHandle.resume();
}
