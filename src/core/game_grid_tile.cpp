#include "core/game_grid_tile.h"

REGISTER_COMPONENT(GameGridTile);
