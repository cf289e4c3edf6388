#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"

namespace tidecrown {

/// The template that shows a building up to a level.
struct BuildingPrefabData {
    void DescribeFields(engine::Fields& fields);

    int maxLevel = 0;
    std::string prefabPath;
};

/// The looks of one kind of building, by rising level.
struct BuildingVisualData {
    void DescribeFields(engine::Fields& fields);

    std::string serverName;  // the building's code
    std::vector<BuildingPrefabData> preafabData;
};

/// Which template shows which building: a settings asset. Fields: buildingsVisualData.
class CityVisualData final : public engine::Behaviour {
public:
    static constexpr std::string_view DEFAULT_ENTRY = "BLDDEFAULT";

    /// The default entry stands in for a code without one; throws when that is missing too.
    [[nodiscard]] const BuildingVisualData& EntryFor(std::string_view code) const;

    void DescribeFields(engine::Fields& fields) override;

    std::vector<BuildingVisualData> buildingsVisualData;
};

}  // namespace tidecrown
