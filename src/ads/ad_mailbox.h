#pragma once
#include <atomic>
#include <functional>
#include <utility>

// Empties an adapter's one-slot mailbox on the main thread: 1 runs the
// success action, 2 the error action, each at most once per show. An action
// is taken out before it runs, so one that starts the next show keeps the
// actions it hands over.
inline void runAdMailbox(std::atomic<int>& box, std::function<void()>& success, std::function<void()>& error) {
    const int result = box.exchange(0);
    if (result == 1 && success) std::exchange(success, nullptr)();
    if (result == 2 && error) std::exchange(error, nullptr)();
}
