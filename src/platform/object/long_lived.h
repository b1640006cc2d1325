#pragma once
#include "platform/object/game_object.h"
#include "platform/object/world.h"

// Long-lived controllers: the first instance registers itself and survives
// scene loads; a copy met later (its scene loaded again) destroys its own
// object at once, so the first one and its state stay. True for the keeper.
template <class T>
bool registerLongLived(T*& instance, T* self) {
    if (instance && instance != self) {
        self->gameObject()->world()->destroy(self->gameObject());
        return false;
    }
    instance = self;
    self->gameObject()->dontDestroyOnLoad();
    return true;
}
