#pragma once
#include <string>
#include <vector>

#include "platform/object/routine.h"

class Component;

// A world's delayed calls of components' own operations by name, and its
// routines. Both run once per frame after the updates; entries of destroyed
// components are dropped, and a disabled component's routines stop.
class Scheduler {
public:
    // interval < 0: once.
    void invoke(Component* owner, const std::string& op, float delay, float interval);
    void cancelInvoke(Component* owner, const std::string* op);  // nullptr: all of owner's
    bool isInvoking(const Component* owner, const std::string& op) const;

    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);

    void tick(const FrameTimes& frame);
    // Drops every entry whose component is marked destroyed.
    void purgeDestroyed();
    void clear();
    size_t pendingInvokes() const { return mInvokes.size(); }

private:
    struct Call {
        Component* owner;
        std::string op;
        float left;
        float interval;
        bool cancelled;
    };
    struct Running {
        Component* owner;
        Routine routine;
        bool stopped = false;  // a running coroutine cannot be freed from inside itself
    };
    std::vector<Call> mInvokes;
    std::vector<Running> mRoutines;
};
