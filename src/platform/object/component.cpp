/*
 * Forwards a component's requests to its object, and through that to the world's scheduler, which
 * keeps the delayed calls and routines. Nearly everything here follows mObject unchecked, so the
 * component must be attached first.
 */
#include "platform/object/component.h"

#include "platform/object/game_object.h"
#include "platform/object/world.h"

RectTransform& Component::rect() const { return mObject->rect(); }

const std::string& Component::objectName() const { return mObject->name; }

void Component::setEnabled(bool on) {
    if (mEnabled == on) return;
    mEnabled = on;
    // The world is handed only the component, so the new flag has to be stored before this call.
    mObject->world()->refresh(this);
}

// Not the same as mEnabled, which starts out true before any enabling is delivered.
bool Component::isActiveAndEnabled() const { return mEnableDelivered && !mDestroyed; }

Scheduler& Component::scheduler() const { return mObject->world()->scheduler(); }

void Component::invoke(const std::string& op, float seconds) { scheduler().invoke(this, op, seconds, -1); }

void Component::invokeRepeating(const std::string& op, float seconds, float interval) {
    scheduler().invoke(this, op, seconds, interval);
}

// Null in place of a name means every operation.
void Component::cancelInvoke() { scheduler().cancelInvoke(this, nullptr); }

void Component::cancelInvoke(const std::string& op) { scheduler().cancelInvoke(this, &op); }

bool Component::isInvoking(const std::string& op) const { return scheduler().isInvoking(this, op); }

void Component::startRoutine(Routine routine) { scheduler().startRoutine(this, std::move(routine)); }

void Component::stopAllRoutines() { scheduler().stopRoutines(this); }
