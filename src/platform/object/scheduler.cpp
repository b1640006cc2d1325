/*
 * Keeps delayed calls and routines in two vectors and advances both once per tick, calls before
 * routines. Cancelling and stopping only set flags, so indices stay valid while tick walks the
 * vectors; flagged entries are erased after each loop. Owners are raw pointers, so purgeDestroyed
 * must run before a destroyed component is freed.
 */
#include "platform/object/scheduler.h"

#include <algorithm>

#include "platform/log.h"
#include "platform/object/component.h"
#include "platform/object/class_info.h"

void Scheduler::invoke(Component* owner, const std::string& op, float delay, float interval) {
    mInvokes.push_back({owner, op, delay, interval, false});
}

void Scheduler::cancelInvoke(Component* owner, const std::string* op) {
    for (Call& c : mInvokes)
        if (c.owner == owner && (!op || c.op == *op)) c.cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, const std::string& op) const {
    return std::any_of(mInvokes.begin(), mInvokes.end(),
                       [&](const Call& c) { return c.owner == owner && c.op == op && !c.cancelled; });
}

void Scheduler::startRoutine(Component* owner, Routine routine) {
    if (!routine.done()) mRoutines.push_back({owner, std::move(routine), false});
}

void Scheduler::stopRoutines(Component* owner) {
    for (Running& r : mRoutines)
        if (r.owner == owner) r.stopped = true;
}

void Scheduler::tick(const FrameTimes& frame) {
    const float dt = frame.scaled;
    // Calls added while firing wait for the next frame.
    const size_t count = mInvokes.size();
    for (size_t i = 0; i < count; ++i) {
        if (mInvokes[i].cancelled || mInvokes[i].owner->isDestroyed()) continue;
        mInvokes[i].left -= dt;
        if (mInvokes[i].left > 0) continue;
        // Flagged before the call runs, so isInvoking already reports false inside it and a call
        // queued again by the operation survives. A repeat keeps the overshoot: left 0.1, dt 0.25
        // and interval 0.5 give -0.15, then 0.35.
        if (mInvokes[i].interval < 0) mInvokes[i].cancelled = true;
        else mInvokes[i].left += mInvokes[i].interval;
        // Copied out because the operation may queue another call, and push_back can move the
        // vector's elements.
        Component* owner = mInvokes[i].owner;
        const std::string op = mInvokes[i].op;
        std::string error;
        if (!callOperationNoArgs(owner, op, error)) Log::line("delayed call failed on " + owner->objectName() + ": " + error);
    }
    std::erase_if(mInvokes, [](const Call& c) { return c.cancelled; });

    const size_t running = mRoutines.size();
    for (size_t i = 0; i < running; ++i)
        if (!mRoutines[i].stopped && !mRoutines[i].owner->isDestroyed()) mRoutines[i].routine.tick(frame);
    std::erase_if(mRoutines, [](const Running& r) { return r.stopped || r.routine.done(); });
}

void Scheduler::purgeDestroyed() {
    std::erase_if(mInvokes, [](const Call& c) { return c.owner->isDestroyed(); });
    std::erase_if(mRoutines, [](const Running& r) { return r.owner->isDestroyed(); });
}

void Scheduler::clear() {
    mInvokes.clear();
    mRoutines.clear();
}
