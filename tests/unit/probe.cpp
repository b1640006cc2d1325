#include <gtest/gtest.h>

#include "probe.h"

#include "platform/object/describe.h"

Probe* Probe::mIns = nullptr;
REGISTER_COMPONENT(Probe);

void Probe::describe(Describer<Probe>& d) {
    d.field("mTag", &Probe::mTag)
        .field("inValue", &Probe::inValue)
        .field("mSpeed", &Probe::mSpeed)
        .field("arrList", &Probe::arrList)
        .field("arrGroups", &Probe::arrGroups)
        .field("mOther", &Probe::mOther)
        .field("isDestroyOnAwake", &Probe::isDestroyOnAwake)
        .field("isHideOnStart", &Probe::isHideOnStart)
        .op("bump", &Probe::bump)
        .op("add", &Probe::add)
        .op("note", &Probe::note)
        .instance("mIns", &Probe::mIns);
}
