#include "model/kingdom/generation/map_saved_data.h"

#include "engine/scene/fields.h"

namespace tidecrown {

void MapSavedData::AddIsland(SerializableIslandData island) {
    for (const int tile : island.tileIndexes) {
        MapData[tile] = TileType::LAND;
    }
    Islands.push_back(std::move(island));
}

base::Ref<MapSavedData> MapDataContainer::SavedData() const {
    const auto map = base::Make<MapSavedData>(_size);
    for (const SerializableIslandData& island : _islands) {
        map->AddIsland(island);
    }
    return map;
}

void MapDataContainer::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("rows", _size.row);
    fields.Add("columns", _size.column);
    fields.Add("Islands", _islands);
}

}  // namespace tidecrown
