#pragma once

#include <map>
#include <set>
#include <unordered_set>

#include "base/task.h"
#include "kingdom/map/grid_element.h"
#include "kingdom/map/map_data.h"
#include "network/messages/world_items.h"

namespace tidecrown {

/// The grid of the map. It tells which elements come into the camera's view and which leave it.
/// A cell exists only once something has needed it. Look-ups outside the map find nothing.
class KingdomMapController final : public base::Object {
public:
    /// `sectorSide` is in tiles. `borderWidth` is how far beyond the view, in world units, an element still counts as
    /// seen.
    KingdomMapController(TiledMapData terrain, const MapInfo& grid, int sectorSide, float borderWidth);

    void SetCamera(const base::Ref<engine::Camera>& viewer);
    void Update();
    /// Without culling, every element counts as seen.
    void EnableCulling() { cullingActive = true; }
    void DisableCulling() { cullingActive = false; }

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
    /// Takes the place of whatever stands on its tile.
    void AddData(const base::Ref<TileData>& element);
    /// Nothing happens unless its tile holds that very element.
    void RemoveData(const base::Ref<TileData>& element);

    base::Ref<GridElement> GetGridElement(int tileIndex);
    [[nodiscard]] base::Ref<TileData> GetTileData(int tileIndex) const;
    /// The element on a tile, when it is of the given kind.
    [[nodiscard]] base::Ref<TileData> GetTileData(int tileIndex, MapElementType type) const;
    template <class Element>
    [[nodiscard]] base::Ref<Element> GetTileData(int tileIndex) const {
        return GetTileData(tileIndex).template As<Element>();
    }
    /// Empty tiles are left out.
    [[nodiscard]] std::vector<base::Ref<TileData>> GetTileData(const std::vector<int>& tileIndexes) const;
    [[nodiscard]] bool IsTileOcupied(int tileIndex) const { return static_cast<bool>(GetTileData(tileIndex)); }
    [[nodiscard]] MapElementType GetMapElementType(int tileIndex) const;
    [[nodiscard]] TileType GetTileType(int tileIndex) const;
    /// -1 outside the map.
    [[nodiscard]] int GetTileIndex(engine::Vec3 position) const;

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
    using Elements = std::unordered_set<base::Ref<TileData>>;

    void UpdateCameraGridIntersection();
    void UpdateIntersectingSectors();
    void RequestSectors(std::vector<int> sectors);
    base::Task FindTileAsync(TileTest predicate, base::Action<const base::Ref<TileData>&> callback, int radius);
    [[nodiscard]] Elements ElementsInView() const;
    void Collect(int firstTile, int lastTile, Elements& found) const;

    TiledMapData _terrain;
    std::map<int, base::Ref<GridElement>> _cells;  // by tile, so that a stretch of a row is one range
    Elements _active;
    base::Weak<engine::Camera> camera;
    float border;
    bool cullingActive = true;
    Rectangle cameraRectangle;  // the view on the map's plane: east, south, north and west corner

    int sectorTilesNumber;
    MapInfo sectorInfo;
    std::set<int> sectorsPendingDiscovery;
    std::set<int> sectorsDiscovered;
    double discoveryTime = 0;  // seconds until the next scan
};

}  // namespace tidecrown
