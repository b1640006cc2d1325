/*
 * Exposes the cell record's two fields and the matrix's cell list to the describing system.
 */
#include "field/game_grid_tile.h"

#include "platform/object/describe.h"

REGISTER_RECORD(TilePath);

void TilePath::describe(Describer<TilePath>& d) {
    DESCRIBE_FIELDS(d, mIndex, mIsBomb);
}

REGISTER_COMPONENT(GameGridTile);

void GameGridTile::describe(Describer<GameGridTile>& d) {
    DESCRIBE_FIELDS(d, arrGrid);
}
