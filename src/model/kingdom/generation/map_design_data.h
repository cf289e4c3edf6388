#pragma once

#include "base/ref.h"
#include "model/kingdom/map/map_info.h"

namespace tidecrown {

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

}  // namespace tidecrown
