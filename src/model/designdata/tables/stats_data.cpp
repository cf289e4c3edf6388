#include "model/designdata/tables/stats_data.h"

#include "model/designdata/design_data_manager.h"

namespace tidecrown {

base::Ref<StatData> StatsData::GetStat(std::string_view statId) {
    return Design().stats->GetStatData(statId);
}

}  // namespace tidecrown
