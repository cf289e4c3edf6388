/*
 * Loads the kingdoms and the game-wide settings, and hands out the optional sections by reference,
 * throwing when the source had none.
 */
#include "model/designdata/tables/settings_data.h"

#include <stdexcept>

namespace tidecrown {

void SettingsData::Reset() {
    kingdomDataDict.clear();
    kingdomDataList.clear();
    resourcesSettingsData.reset();
}

const CityVariables& SettingsData::CityVariables() const {
    if (!_cityVariables) {
        throw std::runtime_error("The settings table has no \"city_variables\"");
    }
    return *_cityVariables;
}

const ResourcesSettingsData& SettingsData::ResourcesSettingsData() const {
    if (!resourcesSettingsData) {
        throw std::runtime_error("The settings table has no \"resources\"");
    }
    return *resourcesSettingsData;
}

void SettingsData::ParseData(Source source) {
    for (const KingdomData& kingdom : source.kingdoms) {
        kingdomDataDict.erase(kingdom.kingdom_id);  // a repeated id takes its later place
        kingdomDataDict[kingdom.kingdom_id] = kingdom;
    }
    // Built after the loop, so that each id occurs once: kingdoms with ids 1, 2, 1 give the list
    // 2, 1, where 1 has the fields of its later entry. The list is a copy, so a change to the
    // dictionary does not reach it.
    kingdomDataList = kingdomDataDict.Values();
    resourcesSettingsData = source.resources;
    _speedUpTuner = static_cast<float>(source.speed_up_tuner);
    _cityVariables = source.city_variables;
}

}  // namespace tidecrown
