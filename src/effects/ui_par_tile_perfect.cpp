/*
 * Switches its own object off on waking, so it begins hidden until activated.
 */
#include "effects/ui_par_tile_perfect.h"

#include "platform/object/describe.h"
#include "platform/object/game_object.h"

REGISTER_COMPONENT(UIParTilePerfect);

void UIParTilePerfect::describe(Describer<UIParTilePerfect>&) {}

void UIParTilePerfect::awake() { gameObject()->setActive(false); }
