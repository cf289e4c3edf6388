/*
 * Turns an island's tiles into land, then moves the island into the list.
 */
#include "model/kingdom/generation/map_saved_data.h"

namespace tidecrown {

void MapSavedData::AddIsland(SerializableIslandData island) {
    for (const int tile : island.tileIndexes) {
        MapData[tile] = TileType::LAND;
    }
    Islands.push_back(std::move(island));
}

}  // namespace tidecrown
