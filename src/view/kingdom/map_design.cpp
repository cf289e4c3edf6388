/*
 * Provides the sea map's data, either generated from the settings or read from a stored container.
 * For generation, `LoadMap` gathers the layout of each kind of island and hands them to the
 * generator with the map's measures; otherwise `MapDataContainer` rebuilds the map from its stored
 * size and islands.
 */
#include "view/kingdom/map_design.h"

#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/scene/fields.h"
#include "view/kingdom/kingdom_visual_data.h"

namespace tidecrown {
namespace {

std::vector<IslandLayout> LoadLayouts(const std::vector<IslandDetail>& kinds) {
    std::vector<IslandLayout> layouts;
    for (const IslandDetail& kind : kinds) {
        std::optional<IslandLayout> layout = MapDesign::LoadInsladLayoutInfo(kind);
        if (!layout) {
            // A kind without a layout stops the load, since skipping it would shift those after
            // it: with the second of three missing, the third would sit at index 1 and no longer
            // match its place in `kinds`.
            throw std::runtime_error("The island " + kind.indexesFileName + " has no layout");
        }
        layouts.push_back(std::move(*layout));
    }
    return layouts;
}

}  // namespace

// Only generation reads `kingdomVisualData`, which must be set for it.
base::Ref<MapSavedData> MapDesign::LoadMap() const {
    return generateOnRestart
               ? MapGenerator(mapInfo, LoadLayouts(kingdomVisualData->islandsData), generateData).GenerateIslands()
               : engine::Resources::Require<MapDataContainer>("Map/MapSavedData")->SavedData();
}

std::optional<IslandLayout> MapDesign::LoadInsladLayoutInfo(const IslandDetail& kind) {
    const auto file = engine::Resources::Load<engine::TextAsset>("Map/Islands/Generation/" + kind.indexesFileName);
    return file ? MapGenerator::ParseLayout(file->Text()) : std::nullopt;
}

void MapDesign::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("kingdomVisualData", kingdomVisualData);
    // Rows and columns are bound straight to the parts of `mapSize`, past the constructor of
    // `MapInfo`, which is why `WhenFieldsChanged` builds it again.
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
    // Going through the constructor brings whatever it derives from these four values back in line
    // with them.
    mapInfo = MapInfo(mapInfo.mapSize, mapInfo.cellSize, mapInfo.cellsHeight, mapInfo.startPosition);
}

// Each call builds a separate map, adding the islands in their stored order.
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
