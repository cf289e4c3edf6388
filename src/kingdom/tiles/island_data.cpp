/*
 * Builds an island from its saved prefab, position and rotation, and marks it as an island
 * element.
 */
#include "kingdom/tiles/island_data.h"

#include "kingdom/generation/map_saved_data.h"

namespace tidecrown {

IslandData::IslandData(int islandId, const SerializableIslandData& saved)
    : id(islandId), prefabId(saved.prefabId), position(saved.position), rotation(saved.rotation) {
    elementType = MapElementType::ISLAND;
}

}  // namespace tidecrown
