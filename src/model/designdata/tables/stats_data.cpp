/*
 * Looks stats up in the shared table and turns their names and values into text, with a fallback
 * for stats that the table lacks.
 */
#include "model/designdata/tables/stats_data.h"

#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/text/lm.h"
#include "model/text/modifier_operation.h"

namespace tidecrown {

base::Ref<StatData> StatsData::GetStat(std::string_view statId) {
    return Design().stats->GetStatData(statId);
}

std::string StatsData::NameOf(const std::string& statId) {
    const base::Ref<StatData> stat = GetStat(statId);
    return stat ? LM::_(stat->lirra_key) : statId;
}

std::string StatsData::Format(double value, const base::Ref<StatData>& stat,
                              Formatter::ModifierFormatOption formatOptions) {
    // Without a row there is no format or id to go by, so the value is formatted by the options
    // alone.
    if (!stat) {
        return Formatter::FormatModifier(value, formatOptions);
    }
    // The format is upper-cased first, so "percent" counts as well.
    const bool isPercent = base::Contains(base::ToUpper(stat->format), Formatter::PERCENT);
    // Zero is not negative, so it takes the same operation as a positive value.
    return Formatter::FormatModifier(value, Formatter::OperationOf(isPercent, value < 0), stat->id, formatOptions);
}

}  // namespace tidecrown
