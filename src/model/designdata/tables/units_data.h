#pragma once

#include <optional>

#include "model/designdata/abstract_design_data_item.h"
#include "model/designdata/design_data.h"
#include "model/designdata/types/unit_types.h"

namespace tidecrown {

/// Entries are a kind and a class, like "REGULAR_MELEE". Only passive units may leave the lists out.
struct UnitAdvantages {
    std::optional<std::vector<std::string>> STRONG_AGAINST;
    std::optional<std::vector<std::string>> WEAK_AGAINST;
};
JSON_FIELDS(UnitAdvantages, STRONG_AGAINST, WEAK_AGAINST);

/// A kind of troop or trap. Costs and times are per unit; times are seconds.
class UnitData final : public AbstractDesignDataItem {
public:
    /// Derives the sort priority and `dependenciesDict`.
    void Init();

    [[nodiscard]] std::string GetLocalizedName() const;
    [[nodiscard]] tidecrown::UnitType UnitType() const;
    [[nodiscard]] tidecrown::UnitClass UnitClass() const;
    [[nodiscard]] bool IsPassive() const { return UnitClass() == tidecrown::UnitClass::ARMOR; }
    [[nodiscard]] int SortPriority() const { return _sortPriority; }
    [[nodiscard]] const SpriteConfig* Icon() const { return SpriteOfIcon(icon_key); }
    [[nodiscard]] const SpriteConfig* PopupIcon() const { return SpriteOfIcon(popup_icon_key); }

    std::string name;
    std::string code;
    bool is_available = false;
    std::string rsw;   // a `UnitType`
    std::string type;  // a `UnitClass`
    int tier = 0;
    int attack = 0;
    int defense = 0;
    int health = 0;
    int upkeep = 0;
    int power = 0;
    int load = 0;
    int speed = 0;
    int train_time = 0;
    int heal_time = 0;
    int training_event_points = 0;
    base::OrderedMap<std::string, double> resource_requirements;
    base::OrderedMap<std::string, double> heal_resource_requirements;
    int speed_per_tile = 0;
    std::string dependencies;   // JSON text; empty or "-1" for none
    std::string strong_versus;  // localised while loading
    std::string weak_versus;    // likewise
    std::string icon_key;
    std::string popup_icon_key;
    UnitAdvantages advantages;

    /// The level that each research must have.
    base::OrderedMap<std::string, int> dependenciesDict;

private:
    int _sortPriority = 0;
};
JSON_FIELDS(UnitData, name, code, is_available, rsw, type, tier, attack, defense, health, upkeep, power, load, speed,
            train_time, heal_time, training_event_points, resource_requirements, heal_resource_requirements,
            speed_per_tile, dependencies, strong_versus, weak_versus, icon_key, popup_icon_key, advantages);

/// Every troop and trap. The texts must be loaded before this table is.
class UnitsData final : public DesignData<RowMap<UnitData>>, public IDesignDataCollection<UnitData, std::string> {
public:
    static constexpr const char* SERVER_PATH = "import_units.json";

    void Reset() override;

    /// Null, with a warning, for an unknown code: other players may still field a withdrawn unit.
    [[nodiscard]] base::Ref<UnitData> GetUnitData(std::string_view code) const;
    [[nodiscard]] base::OrderedMap<std::string, int> GetUnitDependencies(std::string_view code) const;
    /// The unit that a research unlocks, or null.
    [[nodiscard]] base::Ref<UnitData> GetUnitDependendOnResearch(std::string_view researchCode) const;

    [[nodiscard]] std::vector<std::string> GetNotAvailabledDesignDataIdList() const override;
    void RemoveDesignData(const std::string& id) override;

    RowMap<UnitData> units;
    RowMap<UnitData> troops;
    RowMap<UnitData> traps;
    RowMap<UnitData> unitsByResearch;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
