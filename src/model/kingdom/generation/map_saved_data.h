#pragma once

#include <vector>

#include "base/ref.h"
#include "model/game/helpers/serializable_values.h"
#include "model/kingdom/map/map_data.h"

namespace tidecrown {

struct SerializableAmbientObject {
    int prefabId = 0;
    SerializableVector3 position;
    SerializableQuaternion rotation;
};
JSON_FIELDS(SerializableAmbientObject, prefabId, position, rotation);

/// A decoration of an island.
struct AmbientObject {
    explicit AmbientObject(const SerializableAmbientObject& saved)
        : prefabId(saved.prefabId), position(saved.position.ToVector3()), rotation(saved.rotation.ToQuaternion()) {}

    int prefabId;
    glm::vec3 position;
    glm::quat rotation;
};

/// One placed island.
struct SerializableIslandData {
    std::vector<int> tileIndexes;
    int prefabId = 0;  // its kind
    SerializableVector3 position;
    SerializableQuaternion rotation{0, 0, 0, 1};
    std::vector<SerializableAmbientObject> ambientObjects;
};
JSON_FIELDS(SerializableIslandData, tileIndexes, prefabId, position, rotation, ambientObjects);

/// The geography of the sea map, which never changes.
class MapSavedData final : public base::Object {
public:
    /// Open sea.
    explicit MapSavedData(MapCell size) : MapData(size) {}

    /// Its tiles become land. Throws for a tile outside the map.
    void AddIsland(SerializableIslandData island);

    std::vector<SerializableIslandData> Islands;
    TiledMapData MapData;
};

/// The name under which a first map was once saved.
struct MapLoader {
    static constexpr const char* initialSaveFileName = "InitialGameData";
};

}  // namespace tidecrown
