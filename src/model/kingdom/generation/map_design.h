#pragma once

#include "engine/scene/behaviour.h"
#include "model/kingdom/map/map_info.h"

namespace tidecrown {

class KingdomVisualData;
class MapSavedData;

struct MapDebug {
    bool enableGrid = false;
    bool cameraIntersection = false;
    bool mapfill = false;
};

struct MapGenerateData {
    int islandsCount = 1500;
    float islandsPositionHeight = 0.15F;  // the islands stand at the grid's height all the same
};

/// The settings of the sea map that its state works with, as the design "Map/MapDesign" gives them.
struct MapDesignData {
    MapInfo mapInfo;
    int sectorTilesNumber = 128;
    MapDebug mapDebug;
    bool generateOnRestart = false;
    MapGenerateData generateData;
};

/// A design with the sea that it names: the saved map or, with `generateOnRestart`, a new one that no server knows.
struct LoadedMap {
    MapDesignData design;
    base::Ref<MapSavedData> saved;
};

/// The settings of the sea map, "Map/MapDesign": the values that its state works with, and its looks.
class MapDesign final : public engine::Behaviour, public MapDesignData {
public:
    /// The saved map or, with `generateOnRestart`, a new one that no server knows.
    [[nodiscard]] base::Ref<MapSavedData> LoadMap() const;

    void DescribeFields(engine::Fields& fields) override;

    base::Ref<KingdomVisualData> kingdomVisualData;

private:
    void WhenFieldsChanged() override;
};

}  // namespace tidecrown
