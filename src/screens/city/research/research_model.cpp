/*
 * Turns one level of a research into the short text shown for it. GetResearchStat tries the cases
 * from special to general: scouting, then the level's own modifier, then a text made from the
 * level number. IsModifierInteger decides the style of that last case by looking at the research's
 * final level.
 */
#include "screens/city/research/research_model.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/text/formatter.h"
#include "designdata/tables/researches_data.h"
#include "designdata/types/research_types.h"

namespace tidecrown {
namespace {

// Their modifiers lower a cost, so a level reads as a fall.
constexpr std::array REDUCTION_RESEARCHES = {
    ResearchIds::RSCH_CONSTRUCTIONCOSTREDUCTION, ResearchIds::RSCH_TRAININGCOSTREDUCTION,
    ResearchIds::RSCH_RESEARCHCOSTREDUCTION, ResearchIds::RSCH_FREIGHTLOSSREDUCTION, ResearchIds::RSCH_UPKEEPREDUCTION};

// Researches are matched by the enumerator's spelling, so renaming a ResearchIds entry breaks the
// match with the design data's codes.
bool Is(const ResearchData& research, ResearchIds id) {
    return research.code == base::EnumName(id);
}

bool IsReduction(const ResearchData& research) {
    return std::ranges::any_of(REDUCTION_RESEARCHES, [&](ResearchIds id) { return Is(research, id); });
}

}  // namespace

std::string ResearchModel::GetResearchStat(const ResearchData& research, int level, const std::string& levelText) {
    if (Is(research, ResearchIds::RSCH_SCOUTING)) {
        return fmt::format("{0} {1}", levelText, level);
    }
    const bool reduction = IsReduction(research);
    const base::Ref<ResearchLevel> record = research.GetLevel(level);
    if (record && !record->modifiers.empty()) {
        // Only the first modifier is shown, even if the level has several.
        const double value = record->modifiers.begin()->second;
        if (Is(research, ResearchIds::RSCHCONSTRUCTION)) {
            return Formatter::FormatStatTime(value);
        }
        // A reduction stored as 0.05 is passed on as -0.05, so the sign shows the fall.
        return Formatter::FormatStatDelta(reduction ? -value : value);
    }
    // Without a modifier, construction still reads as a time, of zero, and not as a level number.
    if (Is(research, ResearchIds::RSCHCONSTRUCTION)) {
        return Formatter::FormatStatTime(0);
    }
    if (IsModifierInteger(research)) {
        return Formatter::FormatStatInterger(level);
    }
    // Here the level stands in for the change: level 3 of a reduction is passed as -3.
    return Formatter::FormatStatDelta(reduction ? -level : level);
}

bool ResearchModel::IsModifierInteger(const ResearchData& research) {
    // The last level speaks for the whole research. With no levels, or no modifiers on the last
    // one, the answer is true.
    const base::Ref<ResearchLevel> last = research.GetMaxLevel();
    if (!last) {
        return true;
    }
    // Only values strictly between 0 and 1 count as fractions, so 0.5 makes the answer false while
    // 1 does not.
    return std::ranges::none_of(last->modifiers,
                                [](const auto& entry) { return entry.second > 0 && entry.second < 1; });
}

}  // namespace tidecrown
