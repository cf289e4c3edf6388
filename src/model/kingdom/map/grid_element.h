#pragma once

#include <vector>

#include "base/event.h"
#include "model/kingdom/tiles/tile_data.h"

namespace tidecrown {

class MarchData;
class MultiTileObject;

/// One cell of the live grid: its terrain, the element that stands on it, and the marches that start or end on it.
class GridElement : public base::Object {
public:
    explicit GridElement(TileType type) : tileType(type) {}

    [[nodiscard]] const base::Ref<TileData>& GetTileData() const { return _tileData; }
    /// Also to null. Either way, those who watch the cell hear of it.
    void SetTileData(base::Ref<TileData> element);

    [[nodiscard]] const base::Ref<MarchData>& GetMarch(size_t position) const { return marches.at(position); }
    [[nodiscard]] size_t marchesCount() const { return marches.size(); }

    const TileType tileType;
    /// The views of marches that start or end here listen, to mark an end in open sea.
    base::Event<> tileDataModifiedEvent;

protected:
    std::vector<base::Ref<MarchData>> marches;

private:
    base::Ref<TileData> _tileData;
};

/// A cell as the map's culling sees it. Each march on it comes with the counter that it shares with its other cell.
class CulledGridElement final : public GridElement {
public:
    using GridElement::GridElement;

    void RemoveTileData() { SetTileData(nullptr); }
    /// Occupied cells are those with an element; a march alone occupies nothing.
    [[nodiscard]] bool Occupied() const { return static_cast<bool>(GetTileData()); }
    /// Whether culling has to look at the cell at all.
    [[nodiscard]] bool Visible() const { return Occupied() || !marches.empty(); }

    void AddMarchData(base::Ref<MarchData> march, base::Ref<MultiTileObject> counter);
    /// Throws for a march that is not on the cell.
    void RemoveMarchData(const MarchData& march);
    [[nodiscard]] const base::Ref<MultiTileObject>& GetMultiTileObject(const MarchData& march) const;
    [[nodiscard]] const base::Ref<MultiTileObject>& GetMultiTileObject(size_t position) const {
        return multiTileObjs.at(position);
    }

    /// In the view as the last culling found it.
    bool active = false;
    /// In the view that the culling is computing now; false between two passes.
    bool willBeActive = false;

private:
    [[nodiscard]] size_t PositionOf(const MarchData& march) const;

    std::vector<base::Ref<MultiTileObject>> multiTileObjs;  // one for each march, in the same order
};

}  // namespace tidecrown
