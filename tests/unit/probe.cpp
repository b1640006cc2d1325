#include <gtest/gtest.h>

#include "probe.h"

Probe* Probe::mIns = nullptr;
REGISTER_COMPONENT(Probe);
