/*
 * Keeps the cells of the map and decides which of them are active. Each Update projects the view's
 * corners onto the grid, requests the sectors in view that are still unknown, then marks the cells
 * in view and raises events for those that change state. Cells are created on first use, owned by
 * `_cells` and looked up quickly through `_cellOfTile`. The methods that add or remove elements
 * and marches count up `_cellChanges`, without which a camera at rest would skip the next pass.
 * While culling is off, Update does nothing and those methods activate cells themselves.
 */
#include "model/kingdom/map/kingdom_map_controller.h"

#include "base/clock.h"
#include "base/log.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/map/multi_tile_object.h"
#include "model/kingdom/marches/march_data.h"

namespace tidecrown {
namespace {

using enum CardinalPoints;

constexpr double SECTOR_DISCOVERY_TIME = 0.5;  // seconds

/// The cells at a distance from the middle, from the middles of the four sides towards the corners.
std::vector<MapCell> Ring(MapCell middle, int depth) {
    std::vector<MapCell> cells;
    for (int step = 0; step < 2 * depth; ++step) {
        // Alternates around the middle of a side: 0, 1, -1, 2, -2 and so on up to `depth`. Each
        // step gives one cell on each of the four sides, so a ring has 8 * depth cells and no
        // duplicates: depth 1 gives 8, depth 2 gives 16. Some may lie off the map, which the
        // caller has to check.
        const int along = step % 2 == 1 ? (step + 1) / 2 : -step / 2;
        for (const MapCell offset :
             {MapCell{depth, -along}, MapCell{-depth, along}, MapCell{along, depth}, MapCell{-along, -depth}}) {
            cells.push_back({middle.row + offset.row, middle.column + offset.column});
        }
    }
    return cells;
}

}  // namespace

// North and South are opposite corners of the view, and so are East and West. This is why the view
// lies as a diamond on the rows and columns.
base::Vec2 MapView::ViewportPoint(CardinalPoints corner) {
    switch (corner) {
        case North:
            return {1, 0};
        case South:
            return {0, 1};
        case East:
            return {0, 0};
        default:
            return {1, 1};
    }
}

// `border` is in whole cells, rounded down: a width of 25 with cells of 10 gives 2. `sectorSide`
// must not be zero, as the map's size is divided by it.
KingdomMapController::KingdomMapController(TiledMapData terrain, const MapInfo& grid, int sectorSide, float borderWidth)
    : mapInfo(grid),
      _terrain(std::move(terrain)),
      border(static_cast<int>(borderWidth / grid.cellSize)),
      mapRectangle(grid.GetMapRectangle()),
      sectorTilesNumber(sectorSide),
      sectorInfo({grid.mapSize.row / sectorSide, grid.mapSize.column / sectorSide},
                 grid.cellSize * static_cast<float>(sectorSide), grid.cellsHeight, grid.startPosition) {
    const auto tiles = static_cast<size_t>(std::max(grid.totalSize, 0));
    // Zeroed memory, so a tile without a cell reads as null. At least one entry is requested, so
    // that a null result means a lack of memory and not an empty map. The entries own nothing:
    // whoever takes a cell out of `_cells` must clear its entry here too.
    _cellOfTile.reset(static_cast<CulledGridElement**>(std::calloc(std::max<size_t>(tiles, 1), sizeof(void*))));
    if (!_cellOfTile) {
        throw std::bad_alloc();
    }
}

void KingdomMapController::Update() {
    if (cullingActive && _view) {
        // The order matters: the two steps below read the corners that this one computes.
        UpdateCameraGridIntersection();
        UpdateIntersectingSectors();
        UpdateIntersectingKingdomObjects();
    }
}

void KingdomMapController::UpdateCameraGridIntersection() {
    for (const CardinalPoints corner : {North, East, South, West}) {
        CalculateFustrumData(corner);
    }
    const auto& onMap = fustrumCornerGridIntersect;
    // In the order of the viewport points (0, 0), (0, 1), (1, 0) and (1, 1).
    cameraRectangle = {onMap[East], onMap[South], onMap[North], onMap[West]};
}

void KingdomMapController::CalculateFustrumData(CardinalPoints corner) {
    const base::Ray& ray = _view->corners.at(static_cast<size_t>(corner));
    frustumCorners[corner] = ray.origin;
    fustrumCornerGridIntersect[corner] =
        MathUtils::LinePlaneIntersection(ray.origin, ray.direction, base::Vec3(0, mapInfo.cellsHeight, 0), base::UP);
    // Not clamped: a corner off the map keeps its true cell, or the diamond would change its shape
    // at the map's edge.
    fustrumGridCells[corner] = mapInfo.GetCellUnClamped(fustrumCornerGridIntersect[corner]);
}

void KingdomMapController::UpdateIntersectingSectors() {
    // The pass that brings the countdown to zero still returns, and the next one does the work.
    // With frames of 0.25 seconds, two passes are skipped between two searches.
    if (discoveryTime > 0) {
        discoveryTime -= base::Clock::DeltaTime();
        return;
    }
    discoveryTime = SECTOR_DISCOVERY_TIME;
    ByCorner<MapCell> corners;
    for (const CardinalPoints corner : {North, South, East, West}) {
        corners[corner] = sectorInfo.GetCellUnClamped(fustrumCornerGridIntersect[corner]);
    }
    intersectingSectors.clear();
    sectorsUndiscovered.clear();
    // Walks the box of sectors between the corners, rows from South to North and columns from West
    // to East.
    for (MapCell cell{corners[South].row, 0}; cell.row <= corners[North].row; ++cell.row) {
        for (cell.column = corners[West].column; cell.column <= corners[East].column; ++cell.column) {
            const Rectangle sector = sectorInfo.GetCellRectangle(cell);
            // The box is larger than the diamond within it, so each sector is tested against the
            // view itself. Corners that aren't clamped can also give cells off the sector grid.
            if (sectorInfo.IsInside(cell) && MathUtils::SATRectangleRectangle(sector, cameraRectangle)) {
                intersectingSectors.push_back(sector);
                sectorsUndiscovered.push_back(sectorInfo.GetIndex(cell));
            }
        }
    }
    // Passes a copy, so `sectorsUndiscovered` keeps the sectors in view that are already known or
    // pending.
    RequestSectors(sectorsUndiscovered);
}

void KingdomMapController::UpdateIntersectingKingdomObjects() {
    // A camera at rest over cells that stay as they are, as on a busy sea between its changes, finds the same cells.
    const Culled culled{fustrumGridCells, MathUtils::SATRectangleRectangle(cameraRectangle, mapRectangle),
                        _cellChanges};
    if (_culled == culled) {
        return;
    }
    // Stored before the events below are raised. If a listener changes a cell, the count moves on
    // from the one stored here, and the next Update culls again.
    _culled = culled;
    const MapCell north = fustrumGridCells[North];
    const MapCell south = fustrumGridCells[South];
    const MapCell east = fustrumGridCells[East];
    const MapCell west = fustrumGridCells[West];
    // When the view misses the map nothing is marked, and the cells that are still active are
    // deactivated below.
    if (culled.overlaps) {
        // The view lies diagonally on the grid, as a diamond.
        const int lastRow = std::min(north.row + border, mapInfo.mapSize.row - 1);
        for (int row = std::max(south.row - border, 0); row <= lastRow; ++row) {
            // The row narrows by one cell at each end for each row away from that corner. With
            // west at {10, 5}, east at {10, 15} and a border of 2, row 10 runs from column 3 to 17
            // and row 13 from 6 to 14. Near the tips the ends can cross, which leaves the row
            // empty.
            const int first = std::max(west.column - border + std::abs(row - west.row), 0);
            const int last = std::min(east.column + border - std::abs(row - east.row), mapInfo.mapSize.column - 1);
            if (first <= last) {
                MarkInView(mapInfo.GetIndex(MapCell{row, first}), mapInfo.GetIndex(MapCell{row, last}));
            }
        }
    }
    DeactivateOutOfView();
    ActivateInView();
}

// Takes a stretch of one row and relies on its tiles having consecutive indexes.
void KingdomMapController::MarkInView(int firstTile, int lastTile) {
    for (int tile = firstTile; tile <= lastTile; ++tile) {
        // Null for a tile that nobody has asked for yet. Reading the table directly keeps culling
        // from creating cells for empty sea.
        CulledGridElement* cell = _cellOfTile[tile];
        if (cell && cell->Visible()) {
            cell->willBeActive = true;
            // Active cells are in the list already; adding them again would make duplicates.
            if (!cell->active) {
                activeGridElements.emplace_back(cell);
            }
        }
    }
}

void KingdomMapController::DeactivateOutOfView() {
    // Runs backwards because of the erase: the entries that move up are those already looked at.
    for (size_t position = activeGridElements.size(); position-- > 0;) {
        const base::Ref<CulledGridElement> cell = activeGridElements[position];
        if (cell->active && !cell->willBeActive) {
            Deactivate(*cell, false);
            activeGridElements.erase(activeGridElements.begin() + static_cast<std::ptrdiff_t>(position));
        }
    }
}

void KingdomMapController::ActivateInView() {
    for (size_t position = activeGridElements.size(); position-- > 0;) {
        CulledGridElement& cell = *activeGridElements[position];
        if (cell.willBeActive && !cell.active) {
            Activate(cell);
        }
        // Cleared also for cells that stay active. A mark left over would keep a cell active after
        // it has gone out of view.
        cell.willBeActive = false;
    }
}

void KingdomMapController::Activate(CulledGridElement& cell) {
    if (cell.Occupied()) {
        mapElementActivatedEvent.Raise(cell.GetTileData());
    }
    for (size_t march = 0; march < cell.marchesCount(); ++march) {
        // A march can be on two cells, so the counter they share, and not the cell, tells whether
        // this activation is one for the march as a whole.
        if (cell.GetMultiTileObject(march)->ActivateElement()) {
            mapElementActivatedEvent.Raise(cell.GetMarch(march));
        }
    }
    // Set last: while the listeners run, the cell still counts as inactive.
    cell.active = true;
}

// `immediate` is only handed on to the listeners: culling gives false, while removing or replacing
// data raises the event with true. The caller takes the cell out of `activeGridElements`.
void KingdomMapController::Deactivate(CulledGridElement& cell, bool immediate) {
    if (cell.Occupied()) {
        mapElementDeactiveEvent.Raise(cell.GetTileData(), immediate);
    }
    for (size_t march = 0; march < cell.marchesCount(); ++march) {
        if (cell.GetMultiTileObject(march)->DeactivateElement()) {
            mapElementDeactiveEvent.Raise(cell.GetMarch(march), immediate);
        }
    }
    cell.active = false;
}

// Raises no events itself. Cells that were active without culling stay so until the next pass,
// which the higher count keeps from being skipped.
void KingdomMapController::EnableCulling() {
    ++_cellChanges;
    cullingActive = true;
    for (const base::Ref<CulledGridElement>& cell : activeGridElements) {
        cell->willBeActive = false;
    }
}

void KingdomMapController::DisableCulling() {
    ++_cellChanges;
    if (!std::exchange(cullingActive, false)) {
        return;  // every cell that counts is active already
    }
    // Update does nothing from here on, so cells that were out of view have to be activated now.
    for (const auto& [tile, cell] : _cells) {
        if (cell->Visible() && !cell->active) {
            Activate(*cell);
            activeGridElements.push_back(cell);
        }
    }
}

// With culling on, this only counts the change and leaves the cell to the next pass. With culling
// off, it makes the cell active but raises nothing: the caller does that for what it has added.
void KingdomMapController::Enter(const base::Ref<CulledGridElement>& cell) {
    ++_cellChanges;
    if (!cullingActive && !cell->active) {
        cell->active = true;
        activeGridElements.push_back(cell);
    }
}

// Call it after the content is gone, as it looks at what is left. It raises no event, since the
// caller has raised the one for the removed content. A cell that still has an element or a march
// stays active.
void KingdomMapController::LeaveWhenEmpty(const base::Ref<CulledGridElement>& cell) {
    ++_cellChanges;
    if (cell->active && !cell->Visible()) {
        cell->active = false;
        std::erase(activeGridElements, cell);
    }
}

void KingdomMapController::AddData(const base::Ref<TileData>& element) {
    ++_cellChanges;
    const base::Ref<CulledGridElement> cell = GetGridElement(element->TileIndex());
    if (!cell) {
        return;
    }
    const base::Ref<TileData> replaced = cell->GetTileData();
    cell->SetTileData(element);
    // Adding the same element again deactivates nothing, but an active cell announces it once more
    // below.
    if (replaced && replaced != element && cell->active) {
        mapElementDeactiveEvent.Raise(replaced, true);
    }
    // Has to come before the check of `active`: with culling off, it is what makes a new cell
    // active and so lets the event out at once.
    Enter(cell);
    if (cell->active) {
        mapElementActivatedEvent.Raise(element);
    }
}

// Unlike AddData alone, this empties the cell in between, so its watchers hear of two changes.
// With culling on, a cell without marches also leaves the active ones, and the new element is
// announced by the next pass that finds it in view.
void KingdomMapController::AddOrReplaceData(const base::Ref<TileData>& element) {
    if (const base::Ref<TileData> replaced = GetTileData(element->TileIndex())) {
        RemoveData(replaced);
    }
    AddData(element);
}

void KingdomMapController::RemoveData(const base::Ref<TileData>& element) {
    ++_cellChanges;
    // Compares the very object, so a late removal of an element that has been replaced leaves its
    // successor alone.
    if (GetTileData(element->TileIndex()) != element) {
        return;
    }
    const base::Ref<CulledGridElement> cell = GetGridElement(element->TileIndex());
    cell->RemoveTileData();
    if (cell->active) {
        mapElementDeactiveEvent.Raise(element, true);
        LeaveWhenEmpty(cell);
    }
}

void KingdomMapController::AddMarchData(const base::Ref<MarchData>& march) {
    ++_cellChanges;
    // One counter for the whole march, shared by the cells at its ends.
    const auto counter = base::Make<MultiTileObject>();
    for (size_t end = 0; end < march->TileCount(); ++end) {
        const base::Ref<CulledGridElement> cell = GetGridElement(march->Item(end));
        // An end off the map is skipped; the march can still be shown through its other end.
        if (!cell) {
            continue;
        }
        cell->AddMarchData(march, counter);
        Enter(cell);
        if (cell->active && counter->ActivateElement()) {
            mapElementActivatedEvent.Raise(march);
        }
    }
}

void KingdomMapController::RemoveMarch(const base::Ref<MarchData>& march) {
    ++_cellChanges;
    for (size_t end = 0; end < march->TileCount(); ++end) {
        const base::Ref<CulledGridElement> cell = GetGridElement(march->Item(end));
        // Skips cells without marches. A cell that has some must have this one too, or the calls
        // below throw.
        if (!cell || cell->marchesCount() == 0) {
            continue;
        }
        // A cell that has not yet been culled into view never counted.
        if (cell->active && cell->GetMultiTileObject(*march)->DeactivateElement()) {
            mapElementDeactiveEvent.Raise(march, true);
        }
        // Comes after the counter has been used, since the counter is found through the march's
        // position on the cell.
        cell->RemoveMarchData(*march);
        LeaveWhenEmpty(cell);
    }
}

// Creates the cell on first use, with its terrain, and enters it in both `_cells` and the table,
// which have to agree. Null only for a tile off the map.
base::Ref<CulledGridElement> KingdomMapController::GetGridElement(int tileIndex) {
    if (!mapInfo.IsInside(tileIndex)) {
        return nullptr;
    }
    base::Ref<CulledGridElement>& cell = _cells[tileIndex];
    if (!cell) {
        cell = base::Make<CulledGridElement>(_terrain[tileIndex]);
        _cellOfTile[tileIndex] = cell.Get();
    }
    return cell;
}

// Never creates a cell. Null stands both for a tile off the map and for one without an element.
base::Ref<TileData> KingdomMapController::GetTileData(int tileIndex) const {
    const CulledGridElement* cell = mapInfo.IsInside(tileIndex) ? _cellOfTile[tileIndex] : nullptr;
    return cell ? cell->GetTileData() : nullptr;
}

base::Ref<TileData> KingdomMapController::GetTileData(int tileIndex, MapElementType type) const {
    const base::Ref<TileData> element = GetTileData(tileIndex);
    return element && element->elementType == type ? element : nullptr;
}

// Off the map everything counts as sea.
TileType KingdomMapController::GetTileType(int tileIndex) const {
    return mapInfo.IsInside(tileIndex) ? _terrain[tileIndex] : TileType::SEA;
}

int KingdomMapController::GetTileIndex(base::Vec3 position) const {
    const MapCell cell = mapInfo.GetCellUnClamped(position);
    return mapInfo.IsInside(cell) ? mapInfo.GetIndex(cell) : -1;
}

// Tiles without an element are left out, so positions in the result need not match those in
// `tileIndexes`.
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

void KingdomMapController::PreloadSector(int sector) {
    RequestSectors({sector});
}

// Of the sectors 3, 4 and 5, with 3 discovered and 4 pending, only 5 is announced. When none is
// left, no event is raised.
void KingdomMapController::RequestSectors(std::vector<int> sectors) {
    std::erase_if(sectors, [this](int sector) {
        return sectorsDiscovered.contains(sector) || sectorsPendingDiscovery.contains(sector);
    });
    if (!sectors.empty()) {
        // Marked before the event: if a listener's request fails at once, RemovePendingSectors
        // finds them here. In the other order they would stay pending and never be requested
        // again.
        sectorsPendingDiscovery.insert(sectors.begin(), sectors.end());
        undiscoveredSectorsFound.Raise(sectors);
    }
}

void KingdomMapController::AddDiscovedSectors(const std::vector<int>& sectors) {
    sectorsDiscovered.insert(sectors.begin(), sectors.end());
    RemovePendingSectors(sectors);
}

void KingdomMapController::RemovePendingSectors(const std::vector<int>& sectors) {
    for (const int sector : sectors) {
        sectorsPendingDiscovery.erase(sector);
    }
}

int KingdomMapController::GetSector(int tileIndex) const {
    const MapCell cell = mapInfo.GetCell(tileIndex);
    // Whole division maps tiles to sectors: with 10 tiles to a side, the cell {23, 47} lies in the
    // sector {2, 4}.
    return sectorInfo.GetIndex(MapCell{cell.row / sectorTilesNumber, cell.column / sectorTilesNumber});
}

void KingdomMapController::FindClosestTileData(TileTest predicate, base::Action<const base::Ref<TileData>&> callback,
                                               int radius) {
    CoroutineManager::Instance().StartCoroutine(FindTileAsync(std::move(predicate), std::move(callback), radius));
}

// Both functions are taken by value, as the search goes on after the caller has returned. The
// player's own tile is not tested, since the rings start at 1. `predicate` gets null for empty
// tiles and must cope with it; if it accepts one, `callback` gets null, just as when nothing is
// found.
base::Task KingdomMapController::FindTileAsync(TileTest predicate, base::Action<const base::Ref<TileData>&> callback,
                                               int radius) {
    const base::Ref<KingdomMapController> self(this);  // the search may outlast the login
    const MapCell home = mapInfo.GetCell(Game().user->tileIndex());
    for (int depth = 1; depth <= radius; ++depth) {
        for (const MapCell cell : Ring(home, depth)) {
            if (mapInfo.IsInside(cell) && predicate(GetTileData(mapInfo.GetIndex(cell)))) {
                base::CallIfSet(callback, GetTileData(mapInfo.GetIndex(cell)));
                co_return;
            }
        }
        // One ring for each frame spreads the work: a radius of 10 takes up to 10 frames.
        co_await base::NextFrame();
    }
    base::CallIfSet(callback, nullptr);
}

}  // namespace tidecrown
