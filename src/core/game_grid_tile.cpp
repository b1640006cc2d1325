/*
 * Registers the tile path record and the grid component and names their fields for the describer.
 */
#include "core/game_grid_tile.h"

#include "platform/object/describe.h"

REGISTER_RECORD(TilePath);

void TilePath::describe(Describer<TilePath>& d) {
    d.field("mIndex", &TilePath::mIndex).field("mIsBomb", &TilePath::mIsBomb);
}

REGISTER_COMPONENT(GameGridTile);

void GameGridTile::describe(Describer<GameGridTile>& d) {
    d.field("arrGrid", &GameGridTile::arrGrid);
}
