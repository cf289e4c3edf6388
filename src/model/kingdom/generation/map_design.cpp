/*
 * Exposes the sea map's settings as named fields and picks where the map comes from. `LoadMap`
 * either generates islands from the current settings or takes the saved data out of a required
 * resource.
 */
#include "model/kingdom/generation/map_design.h"

#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "model/kingdom/generation/map_generator.h"
#include "view/kingdom/kingdom_visual_data.h"

namespace tidecrown {

base::Ref<MapSavedData> MapDesign::LoadMap() const {
    return generateOnRestart ? MapGenerator(*this).GenerateIslands()
                             : engine::Resources::Require<MapDataContainer>("Map/MapSavedData")->SavedData();
}

void MapDesign::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("kingdomVisualData", kingdomVisualData);
    fields.Add("rows", mapInfo.mapSize.row);
    fields.Add("columns", mapInfo.mapSize.column);
    fields.Add("cellSize", mapInfo.cellSize);
    fields.Add("cellsHeight", mapInfo.cellsHeight);
    fields.Add("startPosition", mapInfo.startPosition);
    fields.Add("sectorTilesNumber", sectorTilesNumber);
    fields.Add("generateOnRestart", generateOnRestart);
    fields.Add("islandsCount", generateData.islandsCount);
    fields.Add("islandsPositionHeight", generateData.islandsPositionHeight);
}

void MapDesign::WhenFieldsChanged() {
    // The fields write into `mapInfo` one by one, so it is built anew from its own inputs to bring
    // whatever its constructor derives from them back in line.
    mapInfo = MapInfo(mapInfo.mapSize, mapInfo.cellSize, mapInfo.cellsHeight, mapInfo.startPosition);
}

}  // namespace tidecrown
