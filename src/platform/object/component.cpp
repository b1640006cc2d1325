#include "platform/object/component.h"

#include "platform/object/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/scheduler.h"

RectTransform& Component::rect() const { return mObject->rect(); }

const std::string& Component::objectName() const { return mObject->name; }

void Component::setEnabled(bool on) {
    if (mEnabled == on) return;
    mEnabled = on;
    mObject->world()->refresh(this);
}

bool Component::isActiveAndEnabled() const { return mEnableDelivered && !mDestroyed; }

void Component::invoke(const std::string& op, float seconds) { Scheduler::main().invoke(this, op, seconds, -1); }

void Component::invokeRepeating(const std::string& op, float seconds, float interval) {
    Scheduler::main().invoke(this, op, seconds, interval);
}

void Component::cancelInvoke() { Scheduler::main().cancelInvoke(this, nullptr); }

void Component::cancelInvoke(const std::string& op) { Scheduler::main().cancelInvoke(this, &op); }

bool Component::isInvoking(const std::string& op) const { return Scheduler::main().isInvoking(this, op); }

void Component::startRoutine(Routine routine) { Scheduler::main().startRoutine(this, std::move(routine)); }

void Component::stopAllRoutines() { Scheduler::main().stopRoutines(this); }
