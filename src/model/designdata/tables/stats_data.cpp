#include "model/designdata/tables/stats_data.h"

#include "model/designdata/design_data_manager.h"
#include "model/text/lm.h"

namespace tidecrown {

base::Ref<StatData> StatsData::GetStat(std::string_view statId) {
    return Design().stats->GetStatData(statId);
}

std::string StatsData::NameOf(const std::string& statId) {
    const base::Ref<StatData> stat = GetStat(statId);
    return stat ? LM::_(stat->lirra_key) : statId;
}

}  // namespace tidecrown
