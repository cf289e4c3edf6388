/*
 * Converts between world points, cells and tile indexes, and outlines the map or one cell of it.
 * The conversions share the start position and the cell side, with z giving the row and x the
 * column. Clamped look-ups go through the unclamped one first, and both rectangles come from the
 * same helper.
 */
#include "model/kingdom/map/map_info.h"

namespace tidecrown {
namespace {

Rectangle Outline(const MapInfo& grid, MapCell first, MapCell size) {
    const auto corner = [&](int rows, int columns) {
        return grid.startPosition + base::Vec3(first.column + columns, 0, first.row + rows) * grid.cellSize;
    };
    return {corner(0, 0), corner(0, size.column), corner(size.row, 0), corner(size.row, size.column)};
}

}  // namespace

MapInfo::MapInfo(MapCell size, float cellSide, float height, base::Vec3 start)
    : mapSize(size), cellSize(cellSide), cellsHeight(height), startPosition(start) {}

// Floor, not a plain cast, keeps points just before the start off the grid: with the start at 0
// and cells of 25, z = -10 gives row -1, where a cast would give 0.
MapCell MapInfo::GetCellUnClamped(base::Vec3 point) const {
    const base::Vec3 cells = glm::floor((point - startPosition) / cellSize);
    return {static_cast<int>(cells.z), static_cast<int>(cells.x)};
}

// GetRowCol puts the row in x and the column in y, so the two swap here. With 512 columns, cells
// of 25 and the start at 0, index 514 is row 1, column 2, and its middle is x = 62.5, z = 37.5.
base::Vec3 MapInfo::GetWorldPosition(int index) const {
    const glm::vec2 middle = (GetRowCol(index) + 0.5F) * cellSize;
    return {startPosition.x + middle.y, cellsHeight, startPosition.z + middle.x};
}

base::Vec3 MapInfo::GetVisualPivot(int index) const {
    return GetWorldPosition(index) + base::Vec3(cellSize, 0, -cellSize) / 2.0F;
}

bool MapInfo::IsInside(MapCell cell) const {
    return IsRowInside(cell.row) && IsColumnInside(cell.column);
}

// The height is ignored and points on the edges count as inside.
bool MapInfo::IsInside(base::Vec3 point) const {
    const Rectangle map = GetMapRectangle();
    return point.x >= map.FL.x && point.x <= map.BR.x && point.z >= map.FL.z && point.z <= map.BR.z;
}

MapCell MapInfo::GetCell(base::Vec3 point) const {
    const MapCell cell = GetCellUnClamped(point);
    return {std::clamp(cell.row, 0, mapSize.row - 1), std::clamp(cell.column, 0, mapSize.column - 1)};
}

Rectangle MapInfo::GetMapRectangle() const {
    return Outline(*this, {}, mapSize);
}

Rectangle MapInfo::GetCellRectangle(MapCell cell) const {
    return Outline(*this, cell, {1, 1});
}

}  // namespace tidecrown
