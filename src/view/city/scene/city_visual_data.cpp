/*
 * Binds the building looks asset to its field names, from the whole list down to a single
 * template, and finds an entry by building code.
 */
#include "view/city/scene/city_visual_data.h"

#include <algorithm>

#include "engine/scene/fields.h"

namespace tidecrown {

void BuildingPrefabData::DescribeFields(engine::Fields& fields) {
    fields.Add("maxLevel", maxLevel);
    fields.Add("prefabPath", prefabPath);
}

void BuildingVisualData::DescribeFields(engine::Fields& fields) {
    fields.Add("serverName", serverName);
    fields.Add("preafabData", preafabData);
}

void CityVisualData::DescribeFields(engine::Fields& fields) {
    Behaviour::DescribeFields(fields);
    fields.Add("buildingsVisualData", buildingsVisualData);
}

const BuildingVisualData& CityVisualData::EntryFor(std::string_view code) const {
    // The whole list is searched for the code before the default is tried, so a default listed
    // first cannot hide a later exact match.
    for (const std::string_view name : {code, DEFAULT_ENTRY}) {
        const auto found = std::ranges::find(buildingsVisualData, name, &BuildingVisualData::serverName);
        if (found != buildingsVisualData.end()) {
            return *found;
        }
    }
    throw engine::AssetError(GetNode().Name(), "there is no default entry");
}

}  // namespace tidecrown
