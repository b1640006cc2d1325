#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#include "platform/ads/ad_sdk.h"

// What an adapter hands an ad network with its callbacks: they do nothing
// once the adapter is gone (close() in its teardown), and work they post runs
// on the main thread only while it still lives. The flag is shared, so a
// callback that outlives the adapter still finds it.
class AdGuard {
public:
    AdGuard() : mAlive(std::make_shared<std::atomic<bool>>(true)), mSdk(&AdSdk::main()) {}

    // A callback taking A... that runs `fn` only while the owner lives.
    template <class... A, class F>
    std::function<void(A...)> on(F fn) const {
        return [alive = mAlive, fn = std::move(fn)](A... args) {
            if (*alive) fn(args...);
        };
    }
    // Runs `work` on the main thread before the next frame's updates, if the owner still lives.
    void post(std::function<void()> work) const {
        mSdk->postToMain([alive = mAlive, work = std::move(work)] {
            if (*alive) work();
        });
    }
    void close() { *mAlive = false; }

private:
    std::shared_ptr<std::atomic<bool>> mAlive;
    AdSdk* mSdk;
};
