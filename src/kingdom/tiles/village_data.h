/*
 * Sets up a map element of the village kind on a single tile, with its owner handed in as a weak
 * reference. The village's level is that of its town hall, and 0 until set.
 */
#pragma once

#include "base/log.h"
#include "kingdom/tiles/tile_data.h"

namespace tidecrown {

/// A player's port city on the map.
class VillageData final : public TileData {
public:
    VillageData(int tileIndex, base::Weak<UserData> owner) {
        elementType = MapElementType::VILLAGE;
        AddTileIndex(tileIndex);
        OwnerUser = std::move(owner);
    }

    [[nodiscard]] int VillageLevel() const { return townHallLevel; }

    int townHallLevel = 0;
    void SetVillageState(BattleState /*state*/) { NotBuiltYet("VillageData::SetVillageState"); }
};

}  // namespace tidecrown
