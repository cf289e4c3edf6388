/*
 * Keeps the known map elements by tile and reports which of them enter or leave the camera's view.
 * Update projects the view onto the map, compares the elements inside it with those of the
 * previous call and raises events for the difference. On a slower timer it also finds sectors in
 * view that are neither discovered nor pending and announces them. Elements then come in through
 * AddData, and the sectors are settled through AddDiscovedSectors or RemovePendingSectors. With
 * culling on, SetCamera must come before Update.
 */
#include "kingdom/map/kingdom_map_controller.h"

#include "base/clock.h"
#include "base/log.h"
#include "core/coroutine_manager.h"
#include "core/game_manager.h"
#include "core/user_manager.h"
#include "engine/render/camera.h"

namespace tidecrown {
namespace {

constexpr double SECTOR_DISCOVERY_TIME = 0.5;  // seconds

/// The cells at a distance from the middle, from the middles of the four sides towards the corners.
std::vector<MapCell> Ring(MapCell middle, int depth) {
    std::vector<MapCell> cells;
    // Yields 8 * depth cells without repeats. At depth 2, along runs 0, 1, -1, 2, and the four
    // offsets turn each value into one cell per side. It reaches +depth but not -depth, so a
    // corner is not listed twice.
    for (int step = 0; step < 2 * depth; ++step) {
        const int along = step % 2 == 1 ? (step + 1) / 2 : -step / 2;
        for (const MapCell offset :
             {MapCell{depth, -along}, MapCell{-depth, along}, MapCell{along, depth}, MapCell{-along, -depth}}) {
            cells.push_back({middle.row + offset.row, middle.column + offset.column});
        }
    }
    return cells;
}

}  // namespace

// Sectors are counted by whole division: 100 rows with a side of 10 give 10 sector rows. The side
// must not be 0 and should divide the map evenly for the sectors to cover it.
KingdomMapController::KingdomMapController(TiledMapData terrain, const MapInfo& grid, int sectorSide, float borderWidth)
    : mapInfo(grid),
      _terrain(std::move(terrain)),
      border(borderWidth),
      sectorTilesNumber(sectorSide),
      sectorInfo({grid.mapSize.row / sectorSide, grid.mapSize.column / sectorSide},
                 grid.cellSize * static_cast<float>(sectorSide), grid.cellsHeight, grid.startPosition) {}

void KingdomMapController::SetCamera(const base::Ref<engine::Camera>& viewer) {
    camera = viewer;
}

void KingdomMapController::Update() {
    // The rectangle has to be refreshed first, as both the sector search and ElementsInView read
    // it. Without culling no sectors are searched for, and all known elements count as in view.
    if (cullingActive) {
        UpdateCameraGridIntersection();
        UpdateIntersectingSectors();
    }
    const Elements before = std::exchange(_active, ElementsInView());
    for (const base::Ref<TileData>& element : before) {
        if (!_active.contains(element)) {
            // False means the element only left the view and is still on the map. RemoveData
            // passes true.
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
    // The view lies diagonally on the grid, as a diamond.
    const MapCell north = mapInfo.GetCellUnClamped(cameraRectangle.BL);
    const MapCell south = mapInfo.GetCellUnClamped(cameraRectangle.FR);
    const MapCell east = mapInfo.GetCellUnClamped(cameraRectangle.FL);
    const MapCell west = mapInfo.GetCellUnClamped(cameraRectangle.BR);
    // The border in whole cells, rounded down: a border of 25 with cells of 10 gives 2.
    const int margin = static_cast<int>(border / mapInfo.cellSize);
    const int lastRow = std::min(north.row + margin, mapInfo.mapSize.row - 1);
    for (int row = std::max(south.row - margin, 0); row <= lastRow; ++row) {
        // The row narrows by one cell at both ends for each row away from the side corners. With
        // west at row 50, column 40, east at row 50, column 60 and a margin of 2, row 50 covers
        // columns 38 to 62 and row 53 covers 41 to 59.
        const int first = std::max(west.column - margin + std::abs(row - west.row), 0);
        const int last = std::min(east.column + margin - std::abs(row - east.row), mapInfo.mapSize.column - 1);
        Collect(mapInfo.GetIndex(MapCell{row, first}), mapInfo.GetIndex(MapCell{row, last}), found);
    }
    return found;
}

void KingdomMapController::Collect(int firstTile, int lastTile, Elements& found) const {
    // Starts at the first stored cell in the range, so tiles without a cell cost nothing. If
    // firstTile lies beyond lastTile, nothing is collected.
    for (auto cell = _cells.lower_bound(firstTile); cell != _cells.end() && cell->first <= lastTile; ++cell) {
        if (cell->second->GetTileData()) {
            found.insert(cell->second->GetTileData());
        }
    }
}

// The old element is removed first, so listeners hear of its end before the new one is set. A tile
// outside the map is ignored. The new element becomes active at the next Update, not here.
void KingdomMapController::AddData(const base::Ref<TileData>& element) {
    if (const base::Ref<TileData> replaced = GetTileData(element->TileIndex())) {
        RemoveData(replaced);
    }
    if (const base::Ref<GridElement> cell = GetGridElement(element->TileIndex())) {
        cell->SetTileData(element);
    }
}

void KingdomMapController::RemoveData(const base::Ref<TileData>& element) {
    // Only the element that still stands on its tile is removed, so a late call for one already
    // replaced leaves its successor alone.
    if (GetTileData(element->TileIndex()) == element) {
        GetGridElement(element->TileIndex())->SetTileData(nullptr);
        // Taken out here so that the next Update does not report it as deactivated a second time.
        _active.erase(element);
        mapElementDeactiveEvent.Raise(element, true);
    }
}

// Creates the cell on first use, so a listener can attach before any data arrives. The cell stays
// when its element is removed. The const lookups below create nothing.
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

// The cell is left unclamped so that a position off the map gives -1 and not a tile on the edge.
int KingdomMapController::GetTileIndex(engine::Vec3 position) const {
    const MapCell cell = mapInfo.GetCellUnClamped(position);
    return mapInfo.IsInside(cell) ? mapInfo.GetIndex(cell) : -1;
}

// Tiles without data are skipped, so the result can be shorter than the input and positions need
// not match.
std::vector<base::Ref<TileData>> KingdomMapController::GetTileData(const std::vector<int>& tileIndexes) const {
    std::vector<base::Ref<TileData>> elements;
    for (const int tile : tileIndexes) {
        if (base::Ref<TileData> element = GetTileData(tile)) {
            elements.push_back(std::move(element));
        }
    }
    return elements;
}

MapElementType KingdomMapController::GetMapElementType(int tileIndex) const {
    const base::Ref<TileData> element = GetTileData(tileIndex);
    return element ? element->elementType : MapElementType::NONE;
}

bool KingdomMapController::AcceptsTile(int tileIndex) const {
    if (!mapInfo.IsInside(tileIndex)) {
        base::Log::Warning("[Kingdom] The tile {} lies outside the map", tileIndex);
    }
    return mapInfo.IsInside(tileIndex);
}

void KingdomMapController::UpdateCameraGridIntersection() {
    const auto onMap = [this](engine::Vec2 corner) {
        const engine::Ray ray = camera->ViewportRay(corner);
        // The distance at which the ray meets the plane of the cells: from a height of 30 above
        // it, falling 0.5 per unit, it is 60. The camera must look down at the plane, as a level
        // ray has no such point.
        return ray.PointAt((mapInfo.cellsHeight - ray.origin.y) / ray.direction.y);
    };
    cameraRectangle = {onMap({0, 0}), onMap({0, 1}), onMap({1, 0}), onMap({1, 1})};
}

void KingdomMapController::UpdateIntersectingSectors() {
    if (discoveryTime > 0) {
        discoveryTime -= base::Clock::DeltaTime();
        return;
    }
    discoveryTime = SECTOR_DISCOVERY_TIME;
    const int firstRow = sectorInfo.GetCell(cameraRectangle.FR).row;
    const int lastRow = sectorInfo.GetCell(cameraRectangle.BL).row;
    const int firstColumn = sectorInfo.GetCell(cameraRectangle.BR).column;
    const int lastColumn = sectorInfo.GetCell(cameraRectangle.FL).column;
    std::vector<int> inView;
    // The corners give a block of sectors around the diamond, and the overlap test drops those in
    // the block that the view does not touch.
    for (MapCell cell{firstRow, firstColumn}; cell.row <= lastRow; ++cell.row) {
        for (cell.column = firstColumn; cell.column <= lastColumn; ++cell.column) {
            if (MathUtils::SATRectangleRectangle(sectorInfo.GetCellRectangle(cell), cameraRectangle)) {
                inView.push_back(sectorInfo.GetIndex(cell));
            }
        }
    }
    RequestSectors(std::move(inView));
}

// Goes around the timer and the view, but a sector already known or pending is still not asked for
// again.
void KingdomMapController::PreloadSector(int sector) {
    RequestSectors({sector});
}

void KingdomMapController::RequestSectors(std::vector<int> sectors) {
    std::erase_if(sectors, [this](int sector) {
        return sectorsDiscovered.contains(sector) || sectorsPendingDiscovery.contains(sector);
    });
    if (!sectors.empty()) {
        // Marked as pending before the event, so that a handler which settles them at once finds
        // them there to remove.
        sectorsPendingDiscovery.insert(sectors.begin(), sectors.end());
        undiscoveredSectorsFound.Raise(sectors);
    }
}

void KingdomMapController::AddDiscovedSectors(const std::vector<int>& sectors) {
    sectorsDiscovered.insert(sectors.begin(), sectors.end());
    RemovePendingSectors(sectors);
}

// Called on its own, it leaves the sectors undiscovered, so they are announced again the next time
// they are found in view.
void KingdomMapController::RemovePendingSectors(const std::vector<int>& sectors) {
    for (const int sector : sectors) {
        sectorsPendingDiscovery.erase(sector);
    }
}

int KingdomMapController::GetSector(int tileIndex) const {
    const MapCell cell = mapInfo.GetCell(tileIndex);
    // With a side of 10, a tile at row 23, column 47 belongs to the sector at row 2, column 4.
    return sectorInfo.GetIndex(MapCell{cell.row / sectorTilesNumber, cell.column / sectorTilesNumber});
}

void KingdomMapController::FindClosestTileData(TileTest predicate, base::Action<const base::Ref<TileData>&> callback,
                                               int radius) {
    CoroutineManager::Instance().StartCoroutine(FindTileAsync(std::move(predicate), std::move(callback), radius));
}

base::Task KingdomMapController::FindTileAsync(TileTest predicate, base::Action<const base::Ref<TileData>&> callback,
                                               int radius) {
    const base::Ref<KingdomMapController> self(this);  // the search may outlast the login
    const MapCell home = mapInfo.GetCell(Game().user->tileIndex());
    // Starts at 1, so the player's own tile is not tested. Closeness goes by ring: a corner at
    // depth 2 comes before a tile straight ahead at depth 3.
    for (int depth = 1; depth <= radius; ++depth) {
        for (const MapCell cell : Ring(home, depth)) {
            // The predicate also gets null for tiles without data and must cope with it.
            if (mapInfo.IsInside(cell) && predicate(GetTileData(mapInfo.GetIndex(cell)))) {
                base::CallIfSet(callback, GetTileData(mapInfo.GetIndex(cell)));
                co_return;
            }
        }
        // One ring per frame spreads out the work, and elements added meanwhile can still be found
        // in the outer rings.
        co_await base::NextFrame();
    }
    // Null tells the caller that no tile within the radius matched.
    base::CallIfSet(callback, nullptr);
}

}  // namespace tidecrown
