#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "base/task.h"
#include "model/kingdom/map/grid_element.h"
#include "model/kingdom/map/map_data.h"
#include "model/network/messages/world_items.h"

namespace tidecrown {

/// The corners of the camera's view. North is the view's lower right corner, south its upper left one.
enum class CardinalPoints { North, South, East, West, Size };

/// What the camera sees of the map: a ray through each corner of its view, by `CardinalPoints`, in world space.
struct MapView {
    /// Where a corner lies in the view, from (0, 0) at its lower left to (1, 1) at its upper right.
    [[nodiscard]] static base::Vec2 ViewportPoint(CardinalPoints corner);

    std::array<base::Ray, static_cast<size_t>(CardinalPoints::Size)> corners{};
};

/// The grid of the map. It tells which elements come into the camera's view and which leave it, and which sectors
/// the camera sees that were never fetched.
/// A cell exists only once something has needed it, and culling walks only the cells that exist, row by row, so
/// that what lies out of view costs nothing. Look-ups outside the map find nothing.
class KingdomMapController final : public base::Object {
public:
    /// `sectorSide` is in tiles. `borderWidth` is how far beyond the view, in world units, an element still counts as
    /// seen.
    KingdomMapController(TiledMapData terrain, const MapInfo& grid, int sectorSide, float borderWidth);

    /// The scene tells it each frame, before `Update`; without a view nothing is culled or fetched.
    void SetView(const std::optional<MapView>& view) { _view = view; }
    void Update();
    /// Cells in view stay active until the next pass finds them out of it.
    void EnableCulling();
    /// Every element counts as seen, at once and from then on, and nothing is fetched.
    void DisableCulling();

    /// Asks for a sector out of turn, unless it is fetched or being fetched.
    void PreloadSector(int sector);
    void AddDiscovedSectors(const std::vector<int>& sectors);
    /// A later scan asks for them again.
    void RemovePendingSectors(const std::vector<int>& sectors);
    [[nodiscard]] int GetSector(int tileIndex) const;

    /// Tests a ring of tiles around the player's port each frame. Empty tiles are tested as null, and null is
    /// the answer when nothing within `radius` matches.
    using TileTest = std::function<bool(const base::Ref<TileData>&)>;
    void FindClosestTileData(TileTest predicate, base::Action<const base::Ref<TileData>&> callback, int radius);

    /// False, with a warning, for a tile of the server's that this map does not have.
    [[nodiscard]] bool AcceptsTile(int tileIndex) const;
    /// Whatever stood on the tile loses its view.
    void AddData(const base::Ref<TileData>& element);
    /// Takes whatever stood on the tile off the map first.
    void AddOrReplaceData(const base::Ref<TileData>& element);
    /// Nothing happens unless its tile holds that very element.
    void RemoveData(const base::Ref<TileData>& element);
    /// A march lies on both its ends, and has a view while either of them is in sight.
    void AddMarchData(const base::Ref<MarchData>& march);
    void RemoveMarch(const base::Ref<MarchData>& march);

    /// Null outside the map.
    base::Ref<CulledGridElement> GetGridElement(int tileIndex);
    [[nodiscard]] base::Ref<TileData> GetTileData(int tileIndex) const;
    /// The element on a tile, when it is of the given kind.
    [[nodiscard]] base::Ref<TileData> GetTileData(int tileIndex, MapElementType type) const;
    template <class Element>
    [[nodiscard]] base::Ref<Element> GetTileData(int tileIndex) const {
        return GetTileData(tileIndex).template As<Element>();
    }
    /// Empty tiles are left out.
    [[nodiscard]] std::vector<base::Ref<TileData>> GetTileData(const std::vector<int>& tileIndexes) const;
    [[nodiscard]] bool HasTileData(int tileIndex) const { return static_cast<bool>(GetTileData(tileIndex)); }
    [[nodiscard]] bool IsTileOcupied(int tileIndex) const { return HasTileData(tileIndex); }
    [[nodiscard]] MapElementType GetMapElementType(int tileIndex) const;
    [[nodiscard]] TileType GetTileType(int tileIndex) const;
    /// -1 outside the map.
    [[nodiscard]] int GetTileIndex(base::Vec3 position) const;

    void SendMapClickEvent(MapElementType type, int tileIndex, const RawTile& tile) const {
        OnMapTileClick.Raise(type, tileIndex, tile);
    }

    const MapInfo mapInfo;
    base::Event<const base::Ref<TileData>&> mapElementActivatedEvent;
    /// With true when the element has left the map, and its view must go at once.
    base::Event<const base::Ref<TileData>&, bool> mapElementDeactiveEvent;
    base::Event<const std::vector<int>&> undiscoveredSectorsFound;
    base::Event<MapElementType, int, const RawTile&> OnMapTileClick;

private:
    void UpdateCameraGridIntersection();
    void CalculateFustrumData(CardinalPoints corner);
    void UpdateIntersectingSectors();
    void UpdateIntersectingKingdomObjects();
    void MarkInView(int firstTile, int lastTile);
    void DeactivateOutOfView();
    void ActivateInView();
    void Activate(CulledGridElement& cell);
    void Deactivate(CulledGridElement& cell, bool immediate);
    /// Joins the active cells, as culling off or a new element in view asks.
    void Enter(const base::Ref<CulledGridElement>& cell);
    void LeaveWhenEmpty(const base::Ref<CulledGridElement>& cell);
    void RequestSectors(std::vector<int> sectors);
    base::Task FindTileAsync(TileTest predicate, base::Action<const base::Ref<TileData>&> callback, int radius);

    TiledMapData _terrain;
    std::map<int, base::Ref<CulledGridElement>> _cells;  // by tile, never taken away
    /// The same by tile on the whole map, null where there is none, so that a stretch of a row is read in one piece.
    /// Its pages are mapped zeroed and filled only where cells are.
    std::unique_ptr<CulledGridElement* [], void (*)(void*)> _cellOfTile { nullptr, &std::free };
    std::vector<base::Ref<CulledGridElement>> activeGridElements;
    std::optional<MapView> _view;
    int border;  // in cells
    bool cullingActive = true;

    template <class T>
    struct ByCorner : std::array<T, static_cast<size_t>(CardinalPoints::Size)> {
        T& operator[](CardinalPoints corner) { return this->at(static_cast<size_t>(corner)); }
        const T& operator[](CardinalPoints corner) const { return this->at(static_cast<size_t>(corner)); }
    };

    ByCorner<base::Vec3> frustumCorners{};
    ByCorner<base::Vec3> fustrumCornerGridIntersect{};  // on the map's plane
    ByCorner<MapCell> fustrumGridCells{};               // may lie outside the map
    /// What the last pass over the elements culled for: the view's corner cells, whether it met the map at all, and
    /// the cells' changes as they stood before it. A pass for the same would leave every cell as it is.
    struct Culled {
        ByCorner<MapCell> corners{};
        bool overlaps = false;
        std::uint64_t changes = 0;

        bool operator==(const Culled&) const = default;
    };
    std::optional<Culled> _culled;
    std::uint64_t _cellChanges = 0;  // elements or marches added or taken away, culling turned on or off
    Rectangle mapRectangle;
    Rectangle cameraRectangle;  // the view on the map's plane: east, south, north and west corner

    int sectorTilesNumber;
    MapInfo sectorInfo;
    std::vector<Rectangle> intersectingSectors;
    std::vector<int> sectorsUndiscovered;  // of the last scan, in the order of the scan
    std::set<int> sectorsPendingDiscovery;
    std::set<int> sectorsDiscovered;
    double discoveryTime = 0;  // seconds until the next scan
};

}  // namespace tidecrown
