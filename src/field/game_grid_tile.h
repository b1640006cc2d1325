#pragma once
#include <vector>

#include "platform/object/component.h"
#include "platform/object/record.h"

// One cell of a tile matrix: position 0..15 in a 4 x 4 grid (column =
// index mod 4, row = index div 4), and whether it holds a bomb bug.
struct TilePath {
    int mIndex = 0;
    int mIsBomb = 0;

    RECORD(TilePath);
};

// A tile matrix ("tile/GridTile" n): its occupied cells in placing order.
class GameGridTile : public Component {
    COMPONENT(GameGridTile)
public:
    std::vector<TilePath> arrGrid;

protected:
    void onDestroy() override { arrGrid.clear(); }
};
