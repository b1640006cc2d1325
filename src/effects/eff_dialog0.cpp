/*
 * Registers the dialog variant whose two drop positions are described fields.
 */
#include "effects/eff_dialog0.h"

#include "platform/object/describe.h"

REGISTER_COMPONENT(EffDialog0);

void EffDialog0::describe(Describer<EffDialog0>& d) { DESCRIBE_FIELDS(d, mPosDiaB, mPosDiaE); }
