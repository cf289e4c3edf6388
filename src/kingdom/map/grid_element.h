/*
 * Holds the map element on one cell, null when empty, and notifies listeners whenever it is set,
 * even to the same element.
 */
#pragma once

#include "base/event.h"
#include "kingdom/tiles/tile_data.h"

namespace tidecrown {

/// One cell of the live grid.
class GridElement : public base::Object {
public:
    [[nodiscard]] const base::Ref<TileData>& GetTileData() const { return _tileData; }
    void SetTileData(base::Ref<TileData> element) {
        _tileData = std::move(element);
        tileDataModifiedEvent.Raise();
    }

    base::Event<> tileDataModifiedEvent;

private:
    base::Ref<TileData> _tileData;
};

}  // namespace tidecrown
