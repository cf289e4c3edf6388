#pragma once

#include <optional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "model/kingdom/generation/map_design_data.h"
#include "model/kingdom/generation/map_generator.h"
#include "model/kingdom/generation/map_saved_data.h"

namespace tidecrown {

class KingdomVisualData;
struct IslandDetail;

/// The settings of the sea map, "Map/MapDesign": the values that its state works with, and its looks.
class MapDesign final : public engine::Behaviour, public MapDesignData {
public:
    /// The saved map or, with `generateOnRestart`, a new one that no server knows.
    [[nodiscard]] base::Ref<MapSavedData> LoadMap() const;
    /// The tiles that a kind of island covers, from its file among the map's assets. None for a missing file and,
    /// with a warning, for one that cannot be read.
    [[nodiscard]] static std::optional<IslandLayout> LoadInsladLayoutInfo(const IslandDetail& kind);

    void DescribeFields(engine::Fields& fields) override;

    base::Ref<KingdomVisualData> kingdomVisualData;

private:
    void WhenFieldsChanged() override;
};

/// A map as it is stored: its size and its islands, from which the terrain follows. Fields: rows, columns, Islands.
class MapDataContainer final : public engine::Behaviour {
public:
    [[nodiscard]] base::Ref<MapSavedData> SavedData() const;

    void DescribeFields(engine::Fields& fields) override;

private:
    MapCell _size;
    std::vector<SerializableIslandData> _islands;
};

}  // namespace tidecrown
