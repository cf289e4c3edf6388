#pragma once

#include "base/math.h"
#include "model/kingdom/tiles/tile_data.h"

namespace tidecrown {

struct SerializableIslandData;

/// An island of the saved map, as the island layer draws it. It lies on no cell: the terrain says where land is.
class IslandData final : public TileData {
public:
    /// `islandId` is its place in the saved list.
    IslandData(int islandId, const SerializableIslandData& saved);

    int id;
    int prefabId;  // its kind, in `KingdomVisualData::islandsData`
    base::Vec3 position;
    base::Quat rotation;
};

}  // namespace tidecrown
