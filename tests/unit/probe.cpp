/*
 * Registers the test component and describes its static instance, fields and three operations to
 * the engine by name.
 */
#include <gtest/gtest.h>

#include "probe.h"

#include "platform/object/describe.h"

Probe* Probe::mIns = nullptr;
REGISTER_COMPONENT(Probe);

void Probe::describe(Describer<Probe>& d) {
    d.instance("mIns", &Probe::mIns);
    DESCRIBE_FIELDS(d, mTag, inValue, mSpeed, arrList, arrGroups, mOther, mOtherObject, isDestroyOnAwake, isHideOnStart);
    DESCRIBE_OPS(d, bump, add, note);
}
