/*
 * Answers questions about buildings from three structures that must agree: the rows by code, lists
 * of the same rows by type, and the type of each building id. `ParseData` derives the last two
 * from the first, and `RemoveDesignData` takes a row out of all three. Lookups by id search for
 * the enum's name, so a row's key in the file must be the enum name of its `code`.
 */
#include "model/designdata/tables/buildings_data.h"

#include <stdexcept>

#include "base/log.h"
#include "base/text.h"
#include "model/designdata/tables/row_queries.h"
#include "model/designdata/types/enum_text.h"
#include "model/registry/sprites.h"

namespace tidecrown {

// Tells a level that has the attribute at 0 from one that lacks it, since `GetAtribute` gives 0
// for both.
bool BuildingLevel::HasAttribute(BuildingsOtherAtrributes attribute) const {
    return extradata.contains(base::EnumName(attribute));
}

BuildingId BuildingData::GetBuildingId() const {
    return ParseEnumText<BuildingId>(code);
}

BuildingsType BuildingData::GetBuildingType() const {
    return ParseEnumText<BuildingsType>(base::ToUpper(type));
}

base::Ref<BuildingLevel> BuildingData::GetLevel(int level) const {
    // Levels count from 1 and the vector from 0: with three levels, level 1 reads `levels[0]`,
    // level 3 reads `levels[2]`, and 0 or 4 gives null.
    return HasLevel(level) ? levels[level - 1] : nullptr;
}

bool BuildingData::HasLevel(int level) const {
    return level > 0 && level <= std::ssize(levels);
}

bool BuildingData::StartsLocked() const {
    return GetBuildingType() == BuildingsType::PRESET && unique && !is_start_building;
}

const SpriteConfig* BuildingData::GetIcon() const {
    // Made on first use and then kept; a null result is not remembered, so the next call tries
    // again.
    if (!_icon) {
        _icon = Sprites::CreateSpriteConfig("", SpritePath());
    }
    return _icon;
}

void BuildingsData::Reset() {
    buildings.clear();
    buildingsByBuildingType.clear();
    buildingsTypesByID.clear();
}

void BuildingsData::ParseData(Source source) {
    buildings = std::move(source);
    for (const auto& [code, building] : buildings) {
        const BuildingsType kind = building->GetBuildingType();
        // The map's keys cannot repeat, but two rows under different keys can still carry the same
        // `code`, and that stops the load.
        if (!buildingsTypesByID.TryAdd(building->GetBuildingId(), kind)) {
            throw std::invalid_argument("Two buildings have the code " + building->code);
        }
        buildingsByBuildingType[kind].push_back(building);
    }
}

base::Ref<BuildingData> BuildingsData::GetBuildingData(BuildingId code) const {
    const std::string name = base::EnumName(code);
    base::Ref<BuildingData> building = buildings.ValueOr(name);
    if (!building) {
        base::Log::Error("[Templates][BuildingsData] code not found {}", name);
    }
    return building;
}

base::Ref<BuildingData> BuildingsData::GetBuildingData(std::string_view code) const {
    return GetBuildingData(ParseEnumText<BuildingId>(code));
}

base::Ref<BuildingLevel> BuildingsData::GetBuildingLevel(BuildingId code, int level) const {
    // An unknown building is logged and gives null; a level out of range gives null without a log.
    const base::Ref<BuildingData> building = GetBuildingData(code);
    return building ? building->GetLevel(level) : nullptr;
}

const BuildingsData::List& BuildingsData::GetBuildingsByBuildingType(BuildingsType kind) const {
    return buildingsByBuildingType.at(kind);
}

BuildingsData::List BuildingsData::GetBuildingsByBuildingType(BuildingsType kind, int slotIndex) const {
    const base::Ref<BuildingData> preset = FindPresetAt(slotIndex);
    // The preset wins whatever `kind` was asked for: if a preset row has slot "7", slot 7 offers
    // that building alone.
    return preset ? List{preset} : GetBuildingsByBuildingType(kind);
}

bool BuildingsData::IsSlotPreset(int slotIndex) const {
    return static_cast<bool>(FindPresetAt(slotIndex));
}

base::Ref<BuildingData> BuildingsData::FindPresetAt(int slotIndex) const {
    return FirstRow(GetBuildingsByBuildingType(BuildingsType::PRESET),
                    [&](const BuildingData& building) { return ParseIntegerText(building.slot) == slotIndex; });
}

BuildingsType BuildingsData::GetTypeByBuildingID(BuildingId code) const {
    return buildingsTypesByID.at(code);
}

base::Ref<BuildingData> BuildingsData::GetBuildingDataByProducedResource(std::string_view resource) const {
    // When several buildings produce the resource, the first in file order is taken.
    return FirstRow(buildings.Values(), [&](const BuildingData& building) { return building.produces == resource; });
}

std::vector<BuildingId> BuildingsData::GetNotAvailabledDesignDataIdList() const {
    return WithdrawnIds(buildings, &BuildingData::is_available, &BuildingData::GetBuildingId);
}

void BuildingsData::RemoveDesignData(const BuildingId& id) {
    const std::string code = base::EnumName(id);
    if (const base::Ref<BuildingData> building = buildings.ValueOr(code)) {
        // Only the row leaves the list. The type's entry stays even when its list becomes empty,
        // so a later `at` with this type still finds it.
        std::erase(buildingsByBuildingType.at(building->GetBuildingType()), building);
        buildingsTypesByID.erase(id);
        buildings.erase(code);
    }
}

}  // namespace tidecrown
