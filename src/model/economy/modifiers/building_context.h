#pragma once

#include "model/designdata/tables/modifiers_data.h"
#include "model/economy/modifiers/context.h"

namespace tidecrown {

class BuildingData;
class BuildingLevel;

/// The stats of a building level: the two below, and every name in the level's extra data.
class BuildingContext final : public Context<BuildingsModifiersData, BuildingsModifierAttributes> {
public:
    static constexpr const char* build_time = "_build_time";
    /// By resource.
    static constexpr const char* resource_requirements = "_resource_requirements";

    BuildingContext(bool updateHeroStatus, bool updateAlianceStatus);

    void SetGeneralStatus() { SetSpecificStatus(GetCityHeroStatus(), IsInAlliance()); }
    void SetSpecificStatus(HeroContext heroContext, bool hasAlliance);
    /// Counts the modifiers that name this building, and only those.
    void SetBuilding(const base::Ref<BuildingData>& building, const base::Ref<BuildingLevel>& level);
    /// Counts the modifiers that name all buildings, and only those.
    void SetGenericBuilding(const base::Ref<BuildingData>& building, const base::Ref<BuildingLevel>& level);

private:
    [[nodiscard]] double GetValue(const std::string& stat) const override;

    base::Ref<FilterLevel> _statusFilterLevel;
    base::Ref<FilterLevel> _buildingFilterLevel;
    base::Ref<BuildingLevel> _buildingLevel;
};

}  // namespace tidecrown
