/*
 * Converts between world positions and grid cells, with columns running along x and rows along z.
 */
#include "kingdom/map/map_info.h"

namespace tidecrown {

MapInfo::MapInfo(MapCell size, float cellSide, float height, engine::Vec3 start)
    : mapSize(size), cellSize(cellSide), cellsHeight(height), startPosition(start) {}

MapCell MapInfo::GetCellUnClamped(engine::Vec3 point) const {
    // Flooring, unlike a plain cast, puts a point just before the start in cell -1, where IsInside
    // can reject it: with cells of 10, an offset of -3 gives -1, not 0.
    const engine::Vec3 cells = glm::floor((point - startPosition) / cellSize);
    return {static_cast<int>(cells.z), static_cast<int>(cells.x)};
}

engine::Vec3 MapInfo::GetWorldPosition(int index) const {
    // Adding a half gives the middle of the cell: with 512 columns and cells of 10, index 513 is
    // row 1, column 1, and lies 15 from the start on both axes.
    const glm::vec2 middle = (GetRowCol(index) + 0.5F) * cellSize;
    return {startPosition.x + middle.y, cellsHeight, startPosition.z + middle.x};
}

engine::Vec3 MapInfo::GetVisualPivot(int index) const {
    return GetWorldPosition(index) + engine::Vec3(cellSize, 0, -cellSize) / 2.0F;
}

bool MapInfo::IsInside(MapCell cell) const {
    return cell.row >= 0 && cell.row < mapSize.row && cell.column >= 0 && cell.column < mapSize.column;
}

}  // namespace tidecrown
