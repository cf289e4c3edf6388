#pragma once

#include <cstdint>

#include "model/designdata/design_data.h"
#include "model/designdata/types/building_types.h"

namespace tidecrown {

class SpriteConfig;

/// What one level of a building costs, needs and gives.
class BuildingLevel final : public base::Object {
public:
    [[nodiscard]] bool HasAttribute(BuildingsOtherAtrributes attribute) const;

    /// 0 when the level lacks it. An `int` is rounded, halves to even.
    template <class T>
    [[nodiscard]] T GetAtribute(std::string_view key) const {
        return ConvertNumber<T>(extradata.ValueOr(key));
    }
    template <class T>
    [[nodiscard]] T GetAtribute(BuildingsOtherAtrributes attribute) const {
        return GetAtribute<T>(base::EnumName(attribute));
    }

    std::string code;
    base::OrderedMap<std::string, double> resource_requirements;
    bool is_available = false;
    int level = 0;       // informational: lookups go by position
    int build_time = 0;  // seconds
    base::OrderedMap<std::string, double> extradata;
    std::int64_t power = 0;  // added by this level alone
    base::OrderedMap<std::string, int> dependencies;
    base::OrderedMap<std::string, double> modifiers;
    int graphic_level = 0;
    double hero_xp = 0;
    std::vector<BuildingGlobalAttribute> display_info;
};
JSON_FIELDS(BuildingLevel, code, resource_requirements, is_available, level, build_time, extradata, power, dependencies,
            modifiers, graphic_level, hero_xp, display_info);

/// A kind of building with all its levels, which count from 1.
class BuildingData final : public base::Object {
public:
    [[nodiscard]] BuildingId GetBuildingId() const;
    [[nodiscard]] BuildingsType GetBuildingType() const;
    /// Null outside the building's levels.
    [[nodiscard]] base::Ref<BuildingLevel> GetLevel(int level) const;
    [[nodiscard]] bool HasLevel(int level) const;
    /// Its slot is reserved but a new city does not have it yet.
    [[nodiscard]] bool StartsLocked() const;
    [[nodiscard]] std::string SpritePath() const { return icon_folder + "/" + icon_name; }
    [[nodiscard]] const SpriteConfig* GetIcon() const;

    std::string code;
    std::string name;
    bool is_available = false;
    bool upgradeable = false;
    bool destroyable = false;
    std::string description;
    std::string type;
    std::string info;
    std::string more_info;
    std::string long_description;
    bool is_start_building = false;
    bool unique = false;
    std::string slot;  // a decimal number, for preset buildings
    std::string produces;
    std::string icon_name;
    std::string icon_folder;
    std::vector<base::Ref<BuildingLevel>> levels;

private:
    mutable const SpriteConfig* _icon = nullptr;
};
JSON_FIELDS(BuildingData, code, name, is_available, upgradeable, destroyable, description, type, info, more_info,
            long_description, is_start_building, unique, slot, produces, icon_name, icon_folder, levels);

/// Every building that a city can hold. Asking for a code that the table lacks is a logged error.
class BuildingsData final : public DesignData<RowMap<BuildingData>>,
                            public IDesignDataCollection<BuildingData, BuildingId> {
public:
    using List = std::vector<base::Ref<BuildingData>>;

    static constexpr const char* SERVER_PATH = "import_buildings.json";

    void Reset() override;

    [[nodiscard]] base::Ref<BuildingData> GetBuildingData(BuildingId code) const;
    [[nodiscard]] base::Ref<BuildingData> GetBuildingData(std::string_view code) const;
    [[nodiscard]] base::Ref<BuildingLevel> GetBuildingLevel(BuildingId code, int level) const;
    [[nodiscard]] const List& GetBuildingsByBuildingType(BuildingsType kind) const;
    /// What can be built on a slot: its preset building when it has one, else all of the kind.
    [[nodiscard]] List GetBuildingsByBuildingType(BuildingsType kind, int slotIndex) const;
    [[nodiscard]] bool IsSlotPreset(int slotIndex) const;
    [[nodiscard]] BuildingsType GetTypeByBuildingID(BuildingId code) const;
    /// Null when nothing produces it.
    [[nodiscard]] base::Ref<BuildingData> GetBuildingDataByProducedResource(std::string_view resource) const;

    [[nodiscard]] std::vector<BuildingId> GetNotAvailabledDesignDataIdList() const override;
    void RemoveDesignData(const BuildingId& id) override;

    RowMap<BuildingData> buildings;
    base::OrderedMap<BuildingsType, List> buildingsByBuildingType;
    base::OrderedMap<BuildingId, BuildingsType> buildingsTypesByID;

private:
    void ParseData(Source source) override;
    [[nodiscard]] base::Ref<BuildingData> FindPresetAt(int slotIndex) const;
};

}  // namespace tidecrown
