/*
 * Turns the text settings of mentor quests into typed goals and into the placeholder values of
 * their texts. `ParseData` takes over the rows and runs `Init` on each, which must happen before
 * `ProgressDestination` or the placeholders are used. The getters go through `FindSetting` and
 * parse again on each call, so nothing but the type and the destination is cached. Names of
 * buildings, units and researches come from the other design tables, which therefore have to be
 * loaded before `GetLocalizationParameters` is called.
 */
#include "model/designdata/tables/quests_data.h"

#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/row_queries.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/enum_text.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

using Placeholders = base::OrderedMap<std::string, std::string>;

/// A setting also fills the placeholders of its other names, unless those are settings themselves.
constexpr std::pair<std::string_view, std::string_view> OTHER_NAMES[] = {
    {QuestData::SETTING_BUILDING_NAME, QuestData::SETTING_BUILDING_NAME_1},
    {QuestData::SETTING_BUILDING_NAME_1, QuestData::SETTING_BUILDING_NAME},
    {QuestData::SETTING_PROGRESS_DESTINATION, QuestData::SETTING_AMOUNT},
    {QuestData::SETTING_RESOURCE_NAME, QuestData::SETTING_RESORCE},
    {QuestData::SETTING_RESOURCE_NAME, QuestData::SETTING_RESOURCE_TYPE},
    {QuestData::SETTING_RESORCE, QuestData::SETTING_RESOURCE_NAME},
    {QuestData::SETTING_RESORCE, QuestData::SETTING_RESOURCE_TYPE},
    {QuestData::SETTING_RESEARCH_NAME, QuestData::SETTING_RESEARCH_NAME_1},
    {QuestData::SETTING_RESEARCH_NAME_1, QuestData::SETTING_RESEARCH_NAME},
    {QuestData::SETTING_NPC_LEVEL, QuestData::SETTING_NPC_LEVEL_NAME},
};

// The braces become part of the key: the name "Level" is stored as "{Level}".
void AddPlaceholder(Placeholders& placeholders, std::string_view name, const std::string& text) {
    placeholders.TryAdd("{" + std::string(name) + "}", text);
}

// The code goes through the enumeration and back, so the row is looked up by the enumerator's own
// name. Without such a row the code itself is shown.
std::string BuildingName(const std::string& code) {
    const base::Ref<BuildingData> building =
        Design().buildingData->buildings.ValueOr(base::EnumName(ParseEnumText<BuildingId>(code)));
    return building ? LM::_(building->name) : code;
}

std::string UnitName(const std::string& code) {
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(code);
    return unit ? unit->GetLocalizedName() : code;
}

/// A research brings the placeholders of its tree and of the tier that it unlocks.
std::string ResearchName(const std::string& code, Placeholders& placeholders) {
    const base::Ref<ResearchData> research = Design().researchData->GetResearchData(code);
    if (!research) {
        return code;
    }
    AddPlaceholder(placeholders, QuestData::RESEARCH_TREE_NAME, LM::_(research->category));
    // Only a research that unlocks a unit fills "{0}", with the unit's tier; for tier 3 it holds
    // the formatted 3.
    if (const base::Ref<UnitData> unit = Design().unitsData->GetUnitDependendOnResearch(code)) {
        AddPlaceholder(placeholders, "0", base::ToText(unit->tier));
    }
    return research->GetName();
}

// The key decides how the value is read. Anything without a case of its own is tried as a number,
// so "ProgressDestination" with "5000" is formatted as a number, while text that does not parse is
// shown unchanged.
std::string DisplayValue(const std::string& key, const std::string& value, Placeholders& placeholders) {
    if (key == QuestData::SETTING_BUILDING_NAME || key == QuestData::SETTING_BUILDING_NAME_1) {
        return BuildingName(value);
    }
    if (key == QuestData::SETTING_RESOURCE_NAME || key == QuestData::SETTING_RESORCE) {
        return LM::_(value);
    }
    if (key == QuestData::SETTING_RESEARCH_NAME || key == QuestData::SETTING_RESEARCH_NAME_1) {
        return ResearchName(value, placeholders);
    }
    if (key == QuestData::SETTING_UNIT_NAME) {
        return UnitName(value);
    }
    const std::optional<int> number = base::ParseInt(value);
    return number ? Formatter::FormatNumber(*number) : value;
}

}  // namespace

void QuestData::Init() {
    // `QuestType` may already hold the value from the row's own field. The "Type" setting replaces
    // it, and without that setting the loaded value stays.
    if (const std::string* type = FindSetting({SETTING_TYPE})) {
        QuestType = ParseEnumText<tidecrown::QuestType>(*type);
    }
    // Unlike the type, this has no field in the file to fall back on, so it is 0 without the
    // setting.
    const std::string* destination = FindSetting({SETTING_PROGRESS_DESTINATION});
    ProgressDestination = destination ? ParseIntegerText(*destination) : 0;
}

// The order of the keys is their priority. A quest without any settings behaves as if each key
// were missing. The result points into `setting`, so it must not be kept once the settings change.
const std::string* QuestData::FindSetting(std::initializer_list<std::string_view> keys) const {
    for (const std::string_view key : keys) {
        if (const std::string* value = setting ? setting->Find(key) : nullptr) {
            return value;
        }
    }
    return nullptr;
}

BuildingId QuestData::GetTargetBuilding() const {
    const std::string* code = FindSetting({SETTING_BUILDING_NAME});
    // Upper case matches the spelling of the enumerators: "bldFarm" is parsed as "BLDFARM".
    return code ? ParseEnumText<BuildingId>(base::ToUpper(*code)) : BuildingId::BLDNOTAVAILABLE;
}

ResearchIds QuestData::GetTargetResearch() const {
    // Both spellings are accepted; if a quest has both, "Research Name" wins.
    const std::string* code = FindSetting({SETTING_RESEARCH_NAME, SETTING_RESEARCH_NAME_1});
    return code ? ParseEnumText<ResearchIds>(*code) : ResearchIds::RSCH_NOT_AVAILABLE;
}

std::string QuestData::GetTargetResourceName() const {
    const std::string* resource = FindSetting({SETTING_RESOURCE_NAME, SETTING_RESORCE});
    return resource ? *resource : "";
}

int QuestData::GetTargetLevel() const {
    const std::string* level = FindSetting({SETTING_LEVEL, SETTING_NPC_LEVEL});
    return level ? ParseIntegerText(*level) : 0;
}

BuildingId QuestData::GetTargetResourceBuilding() const {
    // Built once, on the first call. The keys are values of the resource setting, not setting
    // names: "Resource3" gives `BLDFARM`. A resource outside the table gives `BLDNOTAVAILABLE`.
    static const base::OrderedMap<std::string, BuildingId> PRODUCERS = {
        {SETTING_RESOURCE_1, BuildingId::BLDLOGGINGCAMP},
        {SETTING_RESOURCE_2, BuildingId::BLDMINE},
        {SETTING_RESOURCE_3, BuildingId::BLDFARM},
        {SETTING_RESOURCE_4, BuildingId::BLDVILLA},
    };
    return PRODUCERS.ValueOr(GetTargetResourceName(), BuildingId::BLDNOTAVAILABLE);
}

const SpriteConfig* QuestData::GetIconConfig() const {
    return icon_key.empty() ? nullptr : SpriteOfIcon(icon_key);
}

TextParameters QuestData::GetLocalizationParameters() const {
    // Without settings even "{n}" is left out.
    if (!setting) {
        return {};
    }
    Placeholders placeholders;
    for (const auto& [key, value] : *setting) {
        // This call can add placeholders of its own, such as the tree name of a research, besides
        // returning the text for the key.
        const std::string text = DisplayValue(key, value, placeholders);
        AddPlaceholder(placeholders, key, text);
        for (const auto& [name, otherName] : OTHER_NAMES) {
            // With only "Building Name" set, its text also fills "{BuildingName}". With both set,
            // each keeps its own text. Names are not followed further than one step, which is why
            // "Resource" lists both of its other names in the table.
            if (name == key && !setting->contains(otherName)) {
                AddPlaceholder(placeholders, otherName, text);
            }
        }
    }
    // "{n}" shows the number that `Init` derived, not the text of a setting.
    AddPlaceholder(placeholders, SETTING_N, Formatter::FormatNumber(ProgressDestination));

    TextParameters parameters;
    for (const auto& [placeholder, text] : placeholders) {
        parameters.emplace_back(placeholder, text);
    }
    return parameters;
}

void QuestsData::ParseData(Source source) {
    questDataDict = std::move(source);
    for (const auto& [id, quest] : questDataDict) {
        quest->Init();
    }
}

// The result follows the order of `questIds`, and an id given twice yields its quest twice.
QuestsData::List QuestsData::GetQuestsByIds(const std::vector<std::string>& questIds) const {
    List quests;
    for (const std::string& id : questIds) {
        if (base::Ref<QuestData> quest = GetQuestById(id)) {
            quests.push_back(std::move(quest));
        }
    }
    return quests;
}

std::vector<std::string> QuestsData::GetNotAvailabledDesignDataIdList() const {
    // The ids come from the `id` member, whereas `RemoveDesignData` erases by map key, so a row's
    // `id` has to equal its key.
    return WithdrawnIds(questDataDict, &QuestData::still_available, &QuestData::id);
}

}  // namespace tidecrown
