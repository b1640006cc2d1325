#pragma once
#include "platform/std_compat.h"
#include <exception>
#include <functional>
#include <utility>

// A routine is a coroutine run by its component: it runs at once up to its
// first wait, then the scheduler resumes it once per frame when its wait is over.
//
//   Routine GetRequest() {
//       auto request = WebRequest::post(url, body);
//       WaitUntil answered{[request] { return request->isDone(); }};
//       co_await answered;
//       co_await WaitForSeconds{0.5f};
//       ...
//   }
//
// A WaitUntil must be a named variable: GCC 12 destroys a temporary that owns
// resources twice when it stands inside a co_await, so temporaries of it do
// not compile. The plain waits hold only a number and may be temporaries.
// The frame times a waiting routine is told about once per frame.
struct FrameTimes {
    float scaled = 0;
    float unscaled = 0;
};

struct WaitForSeconds {
    float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct WaitForFrame {};
struct WaitUntil {
    std::function<bool()> condition;  // polled once per frame
};

class Routine {
public:
    struct promise_type {
        std::function<bool(const FrameTimes&)> ready;  // the current wait; empty when not waiting

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        coro::suspend_always await_transform(WaitForSeconds w);
        coro::suspend_always await_transform(WaitForSecondsRealtime w);
        coro::suspend_always await_transform(WaitForFrame);
        coro::suspend_always await_transform(WaitUntil& w);
        coro::suspend_always await_transform(WaitUntil&&) = delete;
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            mHandle = std::exchange(o.mHandle, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !mHandle || mHandle.done(); }
    // Checks the wait once and resumes when it is over; call once per frame.
    void tick(const FrameTimes& frame);

private:
    explicit Routine(coro::coroutine_handle<promise_type> h) : mHandle(h) {}
    void reset() {
        if (mHandle) mHandle.destroy();
        mHandle = {};
    }
    coro::coroutine_handle<promise_type> mHandle;
};
