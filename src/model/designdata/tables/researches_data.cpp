/*
 * Answers questions about researches and their levels, and formats their names, descriptions and
 * stats for display. Parsing fills two views of the same rows, one by code and one by category,
 * and `Reset` and `RemoveDesignData` have to keep them in step. Displayed texts depend on the
 * player's current level and on the unit that a research unlocks, so they are worked out on each
 * call. Levels can be withdrawn after loading, and `originalLevel` then still identifies a level
 * whose position has moved.
 */
#include "model/designdata/tables/researches_data.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "base/log.h"
#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/research_levels.h"
#include "model/designdata/tables/row_queries.h"
#include "model/designdata/tables/units_data.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {

namespace {

constexpr const char* UNKNOWN_RESEARCH = "[ResearchData] The given id is not present in the dictionary: {}";

/// Their modifiers lower a cost, so a smaller value is the better one.
constexpr ResearchIds REDUCTION_RESEARCHES[] = {
    ResearchIds::RSCH_CONSTRUCTIONCOSTREDUCTION, ResearchIds::RSCH_TRAININGCOSTREDUCTION,
    ResearchIds::RSCH_RESEARCHCOSTREDUCTION,     ResearchIds::RSCH_FREIGHTLOSSREDUCTION,
    ResearchIds::RSCH_UPKEEPREDUCTION,
};

// Compares text instead of parsing the code, so a research without an enumerator simply matches
// nothing.
bool Is(const ResearchData& research, ResearchIds id) {
    return research.code == base::EnumName(id);
}

bool IsReduction(const ResearchData& research) {
    return std::ranges::any_of(REDUCTION_RESEARCHES, [&](ResearchIds id) { return Is(research, id); });
}

int PlayersLevel(std::string_view code) {
    const base::Ref<ResearchLevels> levels = ResearchLevels::Current();
    return levels ? levels->GetResearchLevel(code) : 0;
}

}  // namespace

double ResearchLevel::GetModifierValue() const {
    return modifiers.empty() ? 0 : modifiers.begin()->second;
}

std::string ResearchLevel::GetModifierValueText() const {
    // The modifier is stored as a fraction: 0.05 is shown as 5 percent.
    return "+" + base::ToText(GetModifierValue() * 100) + "%";
}

base::Ref<IconData> ResearchLevel::GetUnlocksIcon() const {
    return unlocks_dict.empty() ? nullptr : GetIconData(unlocks_dict.begin()->second);
}

bool ResearchData::IsBinary() const {
    // Counts the levels that are left, so a research cut from two levels to one becomes binary.
    return MaxLevel() == 1;
}

bool ResearchData::IsModifierInteger() const {
    const base::Ref<ResearchLevel> last = GetMaxLevel();
    // Only values strictly between 0 and 1 make the answer false: 0.05 does, 1 does not. Without a
    // last level the answer is true.
    return !last || std::ranges::none_of(last->modifiers.Values(), [](double value) { return value > 0 && value < 1; });
}

std::string ResearchData::GetStat(int level, std::string_view levelText) const {
    // Scouting comes first, so its modifiers are never shown: level 3 with the text "Level" gives
    // "Level 3".
    if (Is(*this, ResearchIds::RSCH_SCOUTING)) {
        return fmt::format("{} {}", levelText, level);
    }
    const bool isConstruction = Is(*this, ResearchIds::RSCHCONSTRUCTION);
    // Reductions are stored as positive numbers and shown as negative ones: 0.1 is formatted as
    // -0.1.
    const double sign = IsReduction(*this) ? -1 : 1;
    if (const base::Ref<ResearchLevel> record = GetLevel(level); record && !record->modifiers.empty()) {
        const double value = record->modifiers.Values().front();
        return isConstruction ? Formatter::FormatStatTime(value) : Formatter::FormatStatDelta(sign * value);
    }
    // Reached when the level has no row or no modifiers, as for level 0, since rows start at 1.
    // What is shown then follows the kind of research, so that it matches the format of its other
    // levels.
    if (isConstruction) {
        return Formatter::FormatStatTime(0);
    }
    if (IsModifierInteger()) {
        return Formatter::FormatStatInterger(level);
    }
    return Formatter::FormatStatDelta(sign * level);
}

void ResearchData::Init() {
    // `GetDescription` uses the last level without a null check and relies on there being at least
    // one.
    if (level.empty()) {
        throw std::invalid_argument("The research " + code + " has no levels");
    }
    // The numbers are recorded before any level is withdrawn, because removal shifts the map's
    // keys.
    for (const auto& [number, row] : level) {
        row->originalLevel = number;
    }
}

std::string ResearchData::GetName() const {
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitDependendOnResearch(code);
    // The unit's tier takes precedence over the player's level.
    const int number = unit ? unit->tier : PlayersLevel(code);
    std::string text = LM::_(name);
    try {
        // The format string is a translation known only at run time, hence `fmt::runtime` and the
        // catch: a malformed one is logged and shown unformatted. A translation without a
        // placeholder is fine, as fmt ignores the spare argument.
        return fmt::format(fmt::runtime(text), number);
    } catch (const fmt::format_error& error) {
        base::Log::Warning("Bad translation format for key: {}\n{}", name, error.what());
        return text;
    }
}

std::string ResearchData::GetDescription() const {
    // At level 2 this shows row 3. With all 5 of 5 levels done there is no row 6, and the last row
    // is shown.
    const base::Ref<ResearchLevel> shown = level.ValueOr(PlayersLevel(code) + 1, GetMaxLevel());
    const base::Ref<UnitData> unit = Design().unitsData->GetUnitDependendOnResearch(code);
    const std::string value = unit ? Formatter::FormatNumber(unit->tier) : shown->GetModifierValueText();
    return LM::_(shown->description, {{"{0}", value}});
}

void ResearchesData::Reset() {
    researches.clear();
    researchesByCategory.clear();
}

// `researches` is replaced, but the category lists are only appended to, so data from an earlier
// load must be cleared with `Reset` first.
void ResearchesData::ParseData(Source source) {
    researches = std::move(source);
    for (const auto& [code, research] : researches) {
        research->Init();
        researchesByCategory[research->category].push_back(research);
    }
}

base::Ref<ResearchData> ResearchesData::GetResearchData(std::string_view code) const {
    base::Ref<ResearchData> research = researches.ValueOr(code);
    if (!research) {
        base::Log::Warning(UNKNOWN_RESEARCH, code);
    }
    return research;
}

base::Ref<ResearchLevel> ResearchesData::GetResearchLevel(std::string_view code, int level) const {
    if (const base::Ref<ResearchData> research = researches.ValueOr(code)) {
        // A known research without this level gives null and logs nothing here.
        return research->GetLevel(level);
    }
    base::Log::Error(UNKNOWN_RESEARCH, code);
    return nullptr;
}

const ResearchesData::List& ResearchesData::GetResearchesByCategory(std::string_view category) const {
    // There is no fallback here, so pass a category from `GetResearchCategories`. The reference is
    // into the table: do not hold it across `Reset` or a removal.
    return researchesByCategory.at(category);
}

std::string ResearchesData::GetReserachCategory(std::string_view code) const {
    if (const base::Ref<ResearchData> research = researches.ValueOr(code)) {
        return research->category;
    }
    base::Log::Error(UNKNOWN_RESEARCH, code);
    return {};
}

template <class T>
T ResearchesData::GetExtraData(std::string_view code, int level, std::string_view key) const {
    const base::Ref<ResearchData> research = researches.ValueOr(code);
    const base::Ref<ResearchLevel> row = research ? research->GetLevel(level) : nullptr;
    // Any missing part, be it research, level or key, is logged and gives zero, which looks the
    // same as a stored 0.
    if (!row || !row->extradata.contains(key)) {
        base::Log::Error("[ResearchData] The given id is not present in the dictionary!");
        return {};
    }
    return ConvertNumber<T>(row->extradata.at(key));
}
// The template's body is visible only in this file, so another number type needs its own line
// here.
template int ResearchesData::GetExtraData(std::string_view, int, std::string_view) const;
template float ResearchesData::GetExtraData(std::string_view, int, std::string_view) const;
template double ResearchesData::GetExtraData(std::string_view, int, std::string_view) const;

std::vector<ResearchLevelId> ResearchesData::GetNotAvailabledDesignDataIdList() const {
    std::vector<ResearchLevelId> ids;
    for (const auto& [code, research] : researches) {
        for (const int level :
             WithdrawnIds(research->level, &ResearchLevel::is_available, &ResearchLevel::originalLevel)) {
            ids.push_back({code, level});
        }
    }
    return ids;
}

void ResearchesData::RemoveDesignData(const ResearchLevelId& id) {
    const base::Ref<ResearchData> research = researches.ValueOr(id.ResearchId);
    if (!research) {
        return;
    }
    // With levels 1 to 4 and 2 and 3 withdrawn, removing 2 moves the old 3 to position 2. Its
    // `originalLevel` is still 3, so the next id finds the right level.
    RemoveLevel(research->level, &ResearchLevel::originalLevel, id.Level);
    if (research->level.empty()) {
        // Both views must drop the research. The category keeps its entry even when its list
        // becomes empty, so `GetResearchCategories` still names it.
        std::erase(researchesByCategory.at(research->category), research);
        researches.erase(id.ResearchId);
    }
}

}  // namespace tidecrown
