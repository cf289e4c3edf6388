#pragma once

#include <optional>
#include <typeindex>

#include "model/designdata/design_data.h"
#include "model/designdata/tables/raw_modifiers.h"
#include "model/designdata/types/modifier_types.h"
#include "model/text/formatter.h"

namespace tidecrown {

class SpriteConfig;

/// Whom a modifier reaches. A calculation context describes its situation in a record of the same class.
struct ModifierAttributes {
    static constexpr const char* RSS_ALL = "RSS_ALL";
    static constexpr const char* RSS_NA = "RSS_NA";
    static constexpr const char* ALL_BLD = "ALL_BLD";

    ModifierAttributes() = default;
    explicit ModifierAttributes(const RawModifier& raw);

    HeroContext mod_target{};
};

struct UnitModifierAttributes : ModifierAttributes {
    UnitModifierAttributes() = default;
    explicit UnitModifierAttributes(const RawUnitModifier& raw);

    FleetPlayerEffect troops_player_effect{};
    TroopsFleetType troops_fleet_type{};
    TroopsState troops_state{};
    TroopsLocation troops_location{};
    TroopsAction troops_action{};
    TroopType troops_troop_type{};
    TroopClass troops_troop_class{};
    TroopTier troops_tier{};
};

struct BuildingsModifierAttributes : ModifierAttributes {
    BuildingsModifierAttributes() = default;
    explicit BuildingsModifierAttributes(const RawBuildingModifier& raw);

    PlayerEffect build_player_effect{};
    std::vector<std::string> build_resource_effect;
    std::string target_building;
};

struct ResearchModifierAttributes : ModifierAttributes {
    ResearchModifierAttributes() = default;
    explicit ResearchModifierAttributes(const RawResearcModifier& raw);

    PlayerEffect research_player_effect{};
    ResearchCategory research_research_effect{};
};

struct CraftingModifierAttributes : ModifierAttributes {
    CraftingModifierAttributes() = default;
    explicit CraftingModifierAttributes(const RawCraftingModifier& raw);

    PlayerEffect craft_player_effect{};
    GearSlot craft_gear_type{};
};

struct GatheringModifierAttributes : ModifierAttributes {
    GatheringModifierAttributes() = default;
    explicit GatheringModifierAttributes(const RawGatheringModifier& raw);

    PlayerEffect gather_player_effect{};
    GatherEnum gather_tile_type{};
    std::vector<std::string> gather_resource_effect;
};

struct MiscModifierAttributes : ModifierAttributes {
    MiscModifierAttributes() = default;
    explicit MiscModifierAttributes(const RawMiscModifier& raw);

    FleetPlayerEffect misc_player_effect{};
    std::vector<std::string> misc_hero_type;
};

/// Changes one stat with one operation. How strongly it does so for a player comes from the server.
class ModifierData : public base::Object {
public:
    ModifierOperation effect_operation{};
    std::string property;  // the stat
    std::string tag;       // the heading under which lists show it
    std::string lirra_key;
    std::string icon_folder;
    std::string icon_name;

protected:
    explicit ModifierData(const RawModifier& raw);
};

class UnitModifierData final : public ModifierData {
public:
    explicit UnitModifierData(const RawUnitModifier& raw) : ModifierData(raw), unitAttributes(raw) {}
    UnitModifierAttributes unitAttributes;
};

class BuildingsModifiersData final : public ModifierData {
public:
    explicit BuildingsModifiersData(const RawBuildingModifier& raw) : ModifierData(raw), attributes(raw) {}
    BuildingsModifierAttributes attributes;
};

class ResearchModifierData final : public ModifierData {
public:
    explicit ResearchModifierData(const RawResearcModifier& raw) : ModifierData(raw), attributes(raw) {}
    ResearchModifierAttributes attributes;
};

class CraftingModifierData final : public ModifierData {
public:
    explicit CraftingModifierData(const RawCraftingModifier& raw) : ModifierData(raw), attributes(raw) {}
    CraftingModifierAttributes attributes;
};

class GatheringModifierData final : public ModifierData {
public:
    explicit GatheringModifierData(const RawGatheringModifier& raw) : ModifierData(raw), attributes(raw) {}
    GatheringModifierAttributes attributes;
};

class MiscModifierData final : public ModifierData {
public:
    explicit MiscModifierData(const RawMiscModifier& raw) : ModifierData(raw), attributes(raw) {}
    MiscModifierAttributes attributes;
};

/// Every modifier, grouped by its class. Asking for an unknown code is a logged error.
class ModifiersData final : public DesignData<RawModifiers> {
public:
    static constexpr const char* SERVER_PATH = "import_modifiers.json";

    void Reset() override;

    /// Both answer from the first group that has the code.
    [[nodiscard]] base::Ref<ModifierData> GetModifier(std::string_view code) const;
    [[nodiscard]] std::optional<std::type_index> GetModifierType(std::string_view code) const;
    /// Null, without a message, for an unknown code.
    [[nodiscard]] base::Ref<ModifierData> FindModifier(std::string_view code) const;
    /// The modifier's name in the player's language, or else its code.
    [[nodiscard]] static std::string NameOf(const std::string& code);
    /// The modifier's icon, or the placeholder for a code that the design data lacks.
    [[nodiscard]] static const SpriteConfig* IconOf(const std::string& code);
    /// A value of the modifier with its sign, as a percentage, a duration or a number. The row may be null.
    [[nodiscard]] static std::string Format(double value, const base::Ref<ModifierData>& modifier,
                                            Formatter::ModifierFormatOption formatOptions);
    /// As a building's panels show it: a fraction as a percentage.
    [[nodiscard]] static std::string FormatBuildingModifier(double value,
                                                            const base::Ref<ModifierData>& modifier = nullptr);

    RawModifiers rawModfiers;
    /// Like `modifiers.at(typeid(UnitModifierData))`.
    base::OrderedMap<std::type_index, RowMap<ModifierData>> modifiers;

private:
    void ParseData(Source source) override { rawModfiers = std::move(source); }
    void OnDataParsed() override;
};

struct RawDRData {
    std::string property;
    std::string type;
    std::string formula_ID;
    std::optional<std::vector<float>> parameters;
};
JSON_FIELDS(RawDRData, property, type, formula_ID, parameters);

/// The formula that caps the summed percentage modifiers of a stat.
class DRData final : public base::Object {
public:
    explicit DRData(const RawDRData& raw);

    std::string property;
    FormulaType type{};
    FormulaName formula_ID{};
    std::vector<float> parameters;
};

/// The diminishing returns, by stat.
class ModifiersDRData final : public DesignData<base::OrderedMap<std::string, RawDRData>> {
public:
    static constexpr const char* SERVER_PATH = "import_cap_formulas.json";

    void Reset() override { diminishingReturnsData.clear(); }

    /// Null for a stat that is not capped.
    [[nodiscard]] base::Ref<DRData> GetDRData(std::string_view stat) const {
        return diminishingReturnsData.ValueOr(stat);
    }

    RowMap<DRData> diminishingReturnsData;

private:
    void ParseData(Source source) override;
};

}  // namespace tidecrown
