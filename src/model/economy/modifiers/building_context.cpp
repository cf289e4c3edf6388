/*
 * Gives the stats of a building level and narrows the building modifiers in three levels: status,
 * building, then stat. Each setter writes its part of `attributes` and filters its own level
 * again. A building setter has to run before a value is asked, because the base values are read
 * from `_buildingLevel`.
 */
#include "model/economy/modifiers/building_context.h"

#include "model/designdata/tables/buildings_data.h"

namespace tidecrown {

BuildingContext::BuildingContext(bool updateHeroStatus, bool updateAlianceStatus)
    : Context(updateHeroStatus, updateAlianceStatus) {
    // Reads `_buildingLevel` when called, so the same entry serves each building set later.
    properties[build_time] = [this] { return _buildingLevel->build_time; };
    propertiesMultiValue[resource_requirements] = [this](const std::string& resource) {
        return _buildingLevel->resource_requirements.at(resource);
    };

    // Both masks must overlap: without a hero the city's status is GLO alone, and a row aimed only
    // at LOC drops out.
    _statusFilterLevel = AddRowLevel([this](const BuildingsModifiersData& row) {
        return SharesBit(row.attributes.mod_target, attributes.mod_target) &&
               SharesBit(row.attributes.build_player_effect, attributes.build_player_effect);
    });
    _buildingFilterLevel = AddRowLevel([this](const BuildingsModifiersData& row) {
        return row.attributes.target_building == attributes.target_building &&
               ContainsFirstOf(attributes.build_resource_effect, row.attributes.build_resource_effect);
    });
    AddPropertyLevel();
}

void BuildingContext::SetSpecificStatus(HeroContext heroContext, bool hasAlliance) {
    attributes.mod_target = heroContext;
    attributes.build_player_effect = EffectsOnPlayer<PlayerEffect>(hasAlliance);
    _statusFilterLevel->Filter();
}

void BuildingContext::SetBuilding(const base::Ref<BuildingData>& building, const base::Ref<BuildingLevel>& level) {
    const bool handlesResources = level->HasAttribute(BuildingsOtherAtrributes::PRODUCTIONPERHOUR) ||
                                  level->HasAttribute(BuildingsOtherAtrributes::RESOURCECAPACITY);
    _buildingLevel = level;
    attributes.target_building = building->code;
    // A building that produces wood gets RSS_ALL and wood, so rows that name either one pass,
    // while rows for another resource or for RSS_NA do not.
    attributes.build_resource_effect = {handlesResources ? ModifierAttributes::RSS_ALL : ModifierAttributes::RSS_NA};
    if (handlesResources && !building->produces.empty()) {
        attributes.build_resource_effect.push_back(building->produces);
    }
    _buildingFilterLevel->Filter();
}

void BuildingContext::SetGenericBuilding(const base::Ref<BuildingData>&, const base::Ref<BuildingLevel>& level) {
    _buildingLevel = level;
    attributes.target_building = ModifierAttributes::ALL_BLD;
    attributes.build_resource_effect = {ModifierAttributes::RSS_NA};
    _buildingFilterLevel->Filter();
}

double BuildingContext::GetValue(const std::string& stat) const {
    // A name in `properties` wins; any other is looked up in the extra data of the level.
    return properties.contains(stat) ? Context::GetValue(stat) : _buildingLevel->extradata.at(stat);
}

}  // namespace tidecrown
