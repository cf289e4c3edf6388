/*
 * Copies an island's kind, position and rotation from the saved map, and assigns it no tile index.
 */
#include "model/kingdom/tiles/island_data.h"

#include "model/kingdom/generation/map_saved_data.h"

namespace tidecrown {

IslandData::IslandData(int islandId, const SerializableIslandData& saved)
    : id(islandId), prefabId(saved.prefabId), position(saved.position), rotation(saved.rotation) {
    elementType = MapElementType::ISLAND;
}

}  // namespace tidecrown
