/*
 * Hooks the main scheduler, tweener and pointer events into a world: one listener purges them
 * before destroyed components are freed, the other stops a disabled component's work.
 */
#include "platform/scene/world_services.h"

#include "platform/scene/world.h"
#include "platform/time/scheduler.h"
#include "platform/tween/tween.h"
#include "platform/ui/pointer_events.h"

void connectWorldServices(World& world) {
    world.addFreeListener([] {
        Scheduler::main().purgeDestroyed();
        Tweener::main().purgeDestroyed();
        PointerEvents::main().forgetDestroyed();
    });
    world.addDisableListener([](Component* c) {
        Tweener::main().stop(c);
        Scheduler::main().stopRoutines(c);
    });
}
