#pragma once

#include <vector>

#include "model/kingdom/map/map_info.h"
#include "model/network/messages/map_types.h"

namespace tidecrown {

/// A value for each cell of a grid. An index outside it throws.
template <class T>
struct MapData {
    explicit MapData(MapCell size) : mapSize(size), map(static_cast<size_t>(size.row * size.column)) {}

    T& operator[](int index) { return map.at(static_cast<size_t>(index)); }
    const T& operator[](int index) const { return map.at(static_cast<size_t>(index)); }
    T& operator[](MapCell cell) { return (*this)[cell.row * mapSize.column + cell.column]; }

    MapCell mapSize;
    std::vector<T> map;
};

using TiledMapData = MapData<TileType>;
static_assert(sizeof(TileType) == 1, "the sea map's terrain is kept whole for as long as the game runs");

}  // namespace tidecrown
