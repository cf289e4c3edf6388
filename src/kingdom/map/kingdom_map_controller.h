#pragma once

#include "base/log.h"
#include "kingdom/map/map_info.h"
#include "kingdom/tiles/tile_data.h"

namespace tidecrown {

/// The culled grid of the map.
class KingdomMapController final : public base::Object {
public:
    [[nodiscard]] base::Ref<TileData> GetTileData(int /*tileIndex*/) const {
        NotBuiltYet("KingdomMapController::GetTileData");
        return nullptr;
    }
    [[nodiscard]] TileType GetTileType(int /*tileIndex*/) const {
        NotBuiltYet("KingdomMapController::GetTileType");
        return TileType::SEA;
    }
    /// The element on a tile, when it is of the given kind.
    [[nodiscard]] base::Ref<TileData> GetTileData(int /*tileIndex*/, MapElementType /*type*/) const {
        NotBuiltYet("KingdomMapController::GetTileData");
        return nullptr;
    }

    MapInfo mapInfo;
};

}  // namespace tidecrown
