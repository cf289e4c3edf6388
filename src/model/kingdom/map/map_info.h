#pragma once

#include "model/game/helpers/math_utils.h"

namespace tidecrown {

/// The address of a cell, or a size in cells.
struct MapCell {
    int row = 0;
    int column = 0;

    bool operator==(const MapCell&) const = default;
};

/// The geometry of a grid: columns run along x and rows along z. A tile's index is row * columns + column.
/// Only `IsInside` tests a range.
struct MapInfo {
    MapInfo() = default;
    MapInfo(MapCell size, float cellSide, float height, base::Vec3 start);

    [[nodiscard]] int GetIndex(MapCell cell) const { return cell.row * mapSize.column + cell.column; }
    [[nodiscard]] MapCell GetCell(int index) const { return {index / mapSize.column, index % mapSize.column}; }
    [[nodiscard]] glm::vec2 GetRowCol(int index) const { return {index / mapSize.column, index % mapSize.column}; }
    /// These two clamp the point to the grid.
    [[nodiscard]] MapCell GetCell(base::Vec3 point) const;
    [[nodiscard]] int GetIndex(base::Vec3 point) const { return GetIndex(GetCell(point)); }
    [[nodiscard]] MapCell GetCellUnClamped(base::Vec3 point) const;

    /// The middle of a tile, at the height of its objects.
    [[nodiscard]] base::Vec3 GetWorldPosition(int index) const;
    /// The tile's corner of larger x and smaller z, on which its visuals hang.
    [[nodiscard]] base::Vec3 GetVisualPivot(int index) const;

    [[nodiscard]] bool IsInside(MapCell cell) const;
    [[nodiscard]] bool IsInside(int index) const { return index >= 0 && index < totalSize; }
    [[nodiscard]] bool IsInside(base::Vec3 point) const;
    [[nodiscard]] bool IsRowInside(int row) const { return row >= 0 && row < mapSize.row; }
    [[nodiscard]] bool IsColumnInside(int column) const { return column >= 0 && column < mapSize.column; }

    /// These lie at the height of the start position.
    [[nodiscard]] Rectangle GetMapRectangle() const;
    [[nodiscard]] Rectangle GetCellRectangle(MapCell cell) const;

    MapCell mapSize{512, 512};
    float cellSize = 25;
    float cellsHeight = 0;
    base::Vec3 startPosition{0};
    int totalSize = mapSize.row * mapSize.column;
};

}  // namespace tidecrown
