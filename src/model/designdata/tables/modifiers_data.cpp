/*
 * Builds typed modifier rows from the raw table and answers questions about them by code. Parsing
 * stores the raw groups first; `OnDataParsed` then turns each group into rows of its own class,
 * with enum texts already converted. Lookups walk those groups, and the static helpers for names
 * and icons go through the shared design data. The formulas for diminishing returns are built from
 * raw rows in a similar way, but keyed by stat.
 */
#include "model/designdata/tables/modifiers_data.h"

#include <stdexcept>

#include "base/log.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/types/enum_text.h"
#include "model/registry/sprites.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

// Builds one `Built` per raw row and files it under that class's type, which later tells callers
// what kind of modifier a code is. A missing group throws, while a present but empty one passes
// and leaves an empty group.
template <class Built, class Raw>
void AddGroup(base::OrderedMap<std::type_index, RowMap<ModifierData>>& groups, const RawModifiers::Group<Raw>& rows,
              const std::string& name) {
    if (!rows) {
        throw std::invalid_argument("The modifier group " + name + " is missing");
    }
    RowMap<ModifierData>& group = groups[typeid(Built)];
    for (const auto& [code, row] : *rows) {
        // Assignment replaces a row that already has this code, so the later one wins.
        group[code] = base::Make<Built>(row);
    }
}

}  // namespace

ModifierAttributes::ModifierAttributes(const RawModifier& raw)
    : mod_target(ParseEnumText<HeroContext>(raw.mod_target)) {}

// The tier text gets a prefix before it is parsed, because an enumerator cannot begin with a
// digit: a raw "2" is looked up as "T_2".
UnitModifierAttributes::UnitModifierAttributes(const RawUnitModifier& raw)
    : ModifierAttributes(raw),
      troops_player_effect(ParseEnumText<FleetPlayerEffect>(raw.troops_player_effect)),
      troops_fleet_type(ParseEnumText<TroopsFleetType>(raw.troops_fleet_type)),
      troops_state(ParseEnumText<TroopsState>(raw.troops_state)),
      troops_location(ParseEnumText<TroopsLocation>(raw.troops_location)),
      troops_action(ParseEnumText<TroopsAction>(raw.troops_action)),
      troops_troop_type(ParseEnumText<TroopType>(raw.troops_troop_type)),
      troops_troop_class(ParseEnumText<TroopClass>(raw.troops_troop_class)),
      troops_tier(ParseEnumText<TroopTier>("T_" + raw.troops_tier)) {}

BuildingsModifierAttributes::BuildingsModifierAttributes(const RawBuildingModifier& raw)
    : ModifierAttributes(raw),
      build_player_effect(ParseEnumText<PlayerEffect>(raw.build_player_effect)),
      build_resource_effect{raw.build_resource_effect},
      target_building(raw.target_building) {}

ResearchModifierAttributes::ResearchModifierAttributes(const RawResearcModifier& raw)
    : ModifierAttributes(raw),
      research_player_effect(ParseEnumText<PlayerEffect>(raw.research_player_effect)),
      research_research_effect(ParseEnumText<ResearchCategory>(raw.research_research_effect)) {}

CraftingModifierAttributes::CraftingModifierAttributes(const RawCraftingModifier& raw)
    : ModifierAttributes(raw),
      craft_player_effect(ParseEnumText<PlayerEffect>(raw.craft_player_effect)),
      craft_gear_type(ParseEnumText<GearSlot>(raw.craft_gear_type)) {}

GatheringModifierAttributes::GatheringModifierAttributes(const RawGatheringModifier& raw)
    : ModifierAttributes(raw),
      gather_player_effect(ParseEnumText<PlayerEffect>(raw.gather_player_effect)),
      gather_tile_type(ParseEnumText<GatherEnum>(raw.gather_tile_type)),
      gather_resource_effect{raw.gather_resource_effect} {}

MiscModifierAttributes::MiscModifierAttributes(const RawMiscModifier& raw)
    : ModifierAttributes(raw),
      misc_player_effect(ParseEnumText<FleetPlayerEffect>(raw.misc_player_effect)),
      misc_hero_type{raw.misc_hero_type} {}

// `tag` is filled from the raw field `tab`; the two names differ, so a search for one misses the
// other. The reach of the modifier is not read here but by the derived classes, which pass the
// same raw row to their attributes.
ModifierData::ModifierData(const RawModifier& raw)
    : effect_operation(ParseEnumText<ModifierOperation>(raw.effect_operation)),
      property(raw.property),
      tag(raw.tab),
      lirra_key(raw.lirra_key),
      icon_folder(raw.icon_folder),
      icon_name(raw.icon_name) {}

void ModifiersData::Reset() {
    modifiers.clear();
}

// Needs `rawModfiers` to be filled already. Rows are added to what `modifiers` holds, so codes of
// an earlier load stay until `Reset` clears them. If a group is missing, the exception leaves the
// groups before it in place: without CRAFTING, the first three are filled and the last two are
// never reached.
void ModifiersData::OnDataParsed() {
    AddGroup<UnitModifierData>(modifiers, rawModfiers.TROOPS, "TROOPS");
    AddGroup<BuildingsModifiersData>(modifiers, rawModfiers.BUILDINGS, "BUILDINGS");
    AddGroup<ResearchModifierData>(modifiers, rawModfiers.RESEARCH, "RESEARCH");
    AddGroup<CraftingModifierData>(modifiers, rawModfiers.CRAFTING, "CRAFTING");
    AddGroup<GatheringModifierData>(modifiers, rawModfiers.GATHERING, "GATHERING");
    AddGroup<MiscModifierData>(modifiers, rawModfiers.MISC, "MISC");
}

// The search spans all groups because a code alone does not say which class it belongs to. A code
// present in two groups yields the row of whichever comes first in the map's order.
base::Ref<ModifierData> ModifiersData::FindModifier(std::string_view code) const {
    for (const auto& [type, group] : modifiers) {
        if (const base::Ref<ModifierData>* modifier = group.Find(code)) {
            return *modifier;
        }
    }
    return nullptr;
}

// Use this where the code is expected to exist, and `FindModifier` where its absence is normal,
// since a miss here is logged as an error. The caller still has to handle null.
base::Ref<ModifierData> ModifiersData::GetModifier(std::string_view code) const {
    base::Ref<ModifierData> modifier = FindModifier(code);
    if (!modifier) {
        base::Log::Error("Missing modifier {}", code);
    }
    return modifier;
}

std::optional<std::type_index> ModifiersData::GetModifierType(std::string_view code) const {
    for (const auto& [type, group] : modifiers) {
        if (group.contains(code)) {
            // This is the group's key, so it can be compared with, say,
            // `typeid(UnitModifierData)`.
            return type;
        }
    }
    base::Log::Error("Modifier missing from desingData {}", code);
    return std::nullopt;
}

DRData::DRData(const RawDRData& raw)
    : property(raw.property),
      type(ParseEnumText<FormulaType>(raw.type)),
      formula_ID(ParseEnumText<FormulaName>(raw.formula_ID)) {
    // Only an absent list is refused; an empty one is accepted. `property` is already set at this
    // point, so the message can name the stat.
    if (!raw.parameters) {
        throw std::invalid_argument("The formula of " + property + " has no parameters");
    }
    parameters = *raw.parameters;
}

void ModifiersDRData::ParseData(Source source) {
    for (const auto& [stat, row] : source) {
        // The key is the table's own key, not the row's `property`. A row that throws ends the
        // parse, with the stats before it already stored.
        diminishingReturnsData[stat] = base::Make<DRData>(row);
    }
}

// Reads the shared design data, not a particular instance, so that table must be loaded. An
// unknown code is logged as an error by `GetModifier` and then shown as it is.
std::string ModifiersData::NameOf(const std::string& code) {
    const base::Ref<ModifierData> modifier = Design().modifiersData->GetModifier(code);
    return modifier ? LM::_(modifier->lirra_key) : code;
}

const SpriteConfig* ModifiersData::IconOf(const std::string& code) {
    // `FindModifier` keeps a miss to the single warning below, where `GetModifier` would also log
    // an error.
    const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(code);
    if (!modifier) {
        base::Log::Warning("Missing modifier " + code);
        return Sprites::PaxMock;
    }
    // Folder and name are joined with a slash: "a" and "b" give "a/b".
    return Sprites::CreateSpriteConfig("", modifier->icon_folder + "/" + modifier->icon_name);
}

std::string ModifiersData::Format(double value, const base::Ref<ModifierData>& modifier,
                                  Formatter::ModifierFormatOption formatOptions) {
    // Without a row there is no operation or property to go by, so the value and the options alone
    // decide the text.
    return modifier ? Formatter::FormatModifier(value, modifier->effect_operation, modifier->property, formatOptions)
                    : Formatter::FormatModifier(value, formatOptions);
}

std::string ModifiersData::FormatBuildingModifier(double value, const base::Ref<ModifierData>& modifier) {
    return Format(value, modifier, Formatter::ModifierFormatOption::CONVERT_PERCENTAGE);
}

}  // namespace tidecrown
