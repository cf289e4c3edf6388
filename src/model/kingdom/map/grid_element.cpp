/*
 * Changes a cell's content: its element is in place before the watchers hear of it, and a march
 * and its counter enter and leave their two lists at the same position.
 */
#include "model/kingdom/map/grid_element.h"

#include <algorithm>
#include <stdexcept>

#include "model/kingdom/map/multi_tile_object.h"
#include "model/kingdom/marches/march_data.h"

namespace tidecrown {

void GridElement::SetTileData(base::Ref<TileData> element) {
    _tileData = std::move(element);
    tileDataModifiedEvent.Raise();
}

void CulledGridElement::AddMarchData(base::Ref<MarchData> march, base::Ref<MultiTileObject> counter) {
    marches.push_back(std::move(march));
    multiTileObjs.push_back(std::move(counter));
}

void CulledGridElement::RemoveMarchData(const MarchData& march) {
    // Found before either list is changed, so a march that is not here throws and leaves both
    // lists as they were.
    const auto position = static_cast<std::ptrdiff_t>(PositionOf(march));
    marches.erase(marches.begin() + position);
    multiTileObjs.erase(multiTileObjs.begin() + position);
}

const base::Ref<MultiTileObject>& CulledGridElement::GetMultiTileObject(const MarchData& march) const {
    return multiTileObjs.at(PositionOf(march));
}

size_t CulledGridElement::PositionOf(const MarchData& march) const {
    // Compares addresses: another object with the same content does not match.
    const auto found = std::ranges::find_if(marches, [&](const base::Ref<MarchData>& held) { return held == &march; });
    if (found == marches.end()) {
        throw std::out_of_range("The march is not on this cell");
    }
    return static_cast<size_t>(found - marches.begin());
}

}  // namespace tidecrown
