#pragma once
#include <string>
#include <vector>

#include "platform/time/routine.h"

class Component;

// Delayed calls of components' own operations by name, and routines. Both run
// once per frame after the updates; entries of destroyed components are dropped.
class Scheduler {
public:
    static Scheduler& main();

    // interval < 0: once.
    void invoke(Component* owner, const std::string& op, float delay, float interval);
    void cancelInvoke(Component* owner, const std::string* op);  // nullptr: all of owner's
    bool isInvoking(const Component* owner, const std::string& op) const;

    void startRoutine(Component* owner, Routine routine);
    void stopRoutines(Component* owner);

    void tick();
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
