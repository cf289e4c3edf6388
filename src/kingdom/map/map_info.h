#pragma once

#include <glm/vec2.hpp>

namespace tidecrown {

/// The address of a cell, or a size in cells.
struct MapCell {
    int row = 0;
    int column = 0;
};

/// The geometry of a grid. A tile's index is row * columns + column.
struct MapInfo {
    MapCell mapSize{512, 512};

    [[nodiscard]] glm::vec2 GetRowCol(int index) const { return {index / mapSize.column, index % mapSize.column}; }
};

}  // namespace tidecrown
