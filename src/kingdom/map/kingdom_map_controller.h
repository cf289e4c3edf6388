#pragma once

#include <map>
#include <unordered_set>

#include "kingdom/map/grid_element.h"
#include "kingdom/map/map_data.h"
#include "network/messages/world_items.h"

namespace tidecrown {

/// The grid of the map. It tells which elements come into the camera's view and which leave it.
/// A cell exists only once something has needed it. Look-ups outside the map find nothing.
class KingdomMapController final : public base::Object {
public:
    /// `borderWidth` is how far beyond the view, in world units, an element still counts as seen.
    KingdomMapController(TiledMapData terrain, const MapInfo& grid, float borderWidth);

    void SetCamera(const base::Ref<engine::Camera>& viewer);
    void Update();
    /// Without culling, every element counts as seen.
    void EnableCulling() { cullingActive = true; }
    void DisableCulling() { cullingActive = false; }

    /// Takes the place of whatever stands on its tile.
    void AddData(const base::Ref<TileData>& element);
    /// Nothing happens unless its tile holds that very element.
    void RemoveData(const base::Ref<TileData>& element);

    base::Ref<GridElement> GetGridElement(int tileIndex);
    [[nodiscard]] base::Ref<TileData> GetTileData(int tileIndex) const;
    /// The element on a tile, when it is of the given kind.
    [[nodiscard]] base::Ref<TileData> GetTileData(int tileIndex, MapElementType type) const;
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
    base::Event<MapElementType, int, const RawTile&> OnMapTileClick;

private:
    using Elements = std::unordered_set<base::Ref<TileData>>;

    [[nodiscard]] Elements ElementsInView() const;
    void Collect(int firstTile, int lastTile, Elements& found) const;

    TiledMapData _terrain;
    std::map<int, base::Ref<GridElement>> _cells;  // by tile, so that a stretch of a row is one range
    Elements _active;
    base::Weak<engine::Camera> camera;
    float border;
    bool cullingActive = true;
};

}  // namespace tidecrown
