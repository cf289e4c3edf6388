#include "kingdom/map/kingdom_map_controller.h"

#include "engine/render/camera.h"

namespace tidecrown {

KingdomMapController::KingdomMapController(TiledMapData terrain, const MapInfo& grid, float borderWidth)
    : mapInfo(grid), _terrain(std::move(terrain)), border(borderWidth) {}

void KingdomMapController::SetCamera(const base::Ref<engine::Camera>& viewer) {
    camera = viewer;
}

void KingdomMapController::Update() {
    const Elements before = std::exchange(_active, ElementsInView());
    for (const base::Ref<TileData>& element : before) {
        if (!_active.contains(element)) {
            mapElementDeactiveEvent.Raise(element, false);
        }
    }
    for (const base::Ref<TileData>& element : _active) {
        if (!before.contains(element)) {
            mapElementActivatedEvent.Raise(element);
        }
    }
}

KingdomMapController::Elements KingdomMapController::ElementsInView() const {
    Elements found;
    if (!cullingActive) {
        Collect(0, mapInfo.totalSize - 1, found);
        return found;
    }
    const auto cellAt = [this](engine::Vec2 corner) {
        const engine::Ray ray = camera->ViewportRay(corner);
        return mapInfo.GetCellUnClamped(ray.PointAt((mapInfo.cellsHeight - ray.origin.y) / ray.direction.y));
    };
    // The view lies diagonally on the grid, as a diamond.
    const MapCell north = cellAt({1, 0});
    const MapCell south = cellAt({0, 1});
    const MapCell east = cellAt({0, 0});
    const MapCell west = cellAt({1, 1});
    const int margin = static_cast<int>(border / mapInfo.cellSize);
    const int lastRow = std::min(north.row + margin, mapInfo.mapSize.row - 1);
    for (int row = std::max(south.row - margin, 0); row <= lastRow; ++row) {
        const int first = std::max(west.column - margin + std::abs(row - west.row), 0);
        const int last = std::min(east.column + margin - std::abs(row - east.row), mapInfo.mapSize.column - 1);
        Collect(mapInfo.GetIndex({row, first}), mapInfo.GetIndex({row, last}), found);
    }
    return found;
}

void KingdomMapController::Collect(int firstTile, int lastTile, Elements& found) const {
    for (auto cell = _cells.lower_bound(firstTile); cell != _cells.end() && cell->first <= lastTile; ++cell) {
        if (cell->second->GetTileData()) {
            found.insert(cell->second->GetTileData());
        }
    }
}

void KingdomMapController::AddData(const base::Ref<TileData>& element) {
    if (const base::Ref<TileData> replaced = GetTileData(element->TileIndex())) {
        RemoveData(replaced);
    }
    if (const base::Ref<GridElement> cell = GetGridElement(element->TileIndex())) {
        cell->SetTileData(element);
    }
}

void KingdomMapController::RemoveData(const base::Ref<TileData>& element) {
    if (GetTileData(element->TileIndex()) == element) {
        GetGridElement(element->TileIndex())->SetTileData(nullptr);
        _active.erase(element);
        mapElementDeactiveEvent.Raise(element, true);
    }
}

base::Ref<GridElement> KingdomMapController::GetGridElement(int tileIndex) {
    if (mapInfo.IsInside(tileIndex) && !_cells.contains(tileIndex)) {
        _cells[tileIndex] = base::Make<GridElement>();
    }
    return mapInfo.IsInside(tileIndex) ? _cells.at(tileIndex) : nullptr;
}

base::Ref<TileData> KingdomMapController::GetTileData(int tileIndex) const {
    const auto cell = _cells.find(tileIndex);
    return cell == _cells.end() ? nullptr : cell->second->GetTileData();
}

base::Ref<TileData> KingdomMapController::GetTileData(int tileIndex, MapElementType type) const {
    const base::Ref<TileData> element = GetTileData(tileIndex);
    return element && element->elementType == type ? element : nullptr;
}

TileType KingdomMapController::GetTileType(int tileIndex) const {
    return mapInfo.IsInside(tileIndex) ? _terrain[tileIndex] : TileType::SEA;
}

int KingdomMapController::GetTileIndex(engine::Vec3 position) const {
    const MapCell cell = mapInfo.GetCellUnClamped(position);
    return mapInfo.IsInside(cell) ? mapInfo.GetIndex(cell) : -1;
}

}  // namespace tidecrown
