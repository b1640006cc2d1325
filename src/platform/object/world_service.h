#pragma once
#include <cstddef>

class Component;

// Something a world keeps for its objects beside the tree: the clock, input,
// tweens, the camera, the store. Made on first use, one of each kind per
// world, and told when components stop and before destroyed ones are freed.
// A service's header needs only this one, not the world's.
class WorldService {
public:
    virtual ~WorldService() = default;
    // A component stopped being active and enabled.
    virtual void componentDisabled(Component* c) { (void)c; }
    // Objects and components marked destroyed are about to be freed.
    virtual void beforeFree() {}
};

namespace world_detail {
size_t nextServiceSlot();
// The current world's service in `slot`, made with `make` on first use.
WorldService& currentService(size_t slot, WorldService* (*make)());

// One slot per service kind for the whole run.
template <class S>
size_t serviceSlot() {
    static const size_t slot = nextServiceSlot();
    return slot;
}
template <class S>
WorldService* makeService() {
    return new S();
}
}  // namespace world_detail

// The current world's service of kind S (see World::service for a given world).
template <class S>
S& currentService() {
    return static_cast<S&>(world_detail::currentService(world_detail::serviceSlot<S>(), &world_detail::makeService<S>));
}
