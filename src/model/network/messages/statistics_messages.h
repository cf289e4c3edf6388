#pragma once

#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/statistics_data.h"

namespace tidecrown {

/// Asks for any player's `StatisticsData`.
struct GetStatisticsRequest {
    std::string user_id;
};
JSON_FIELDS(GetStatisticsRequest, user_id);

/// Reports figures that have changed.
struct UpdateStatisticsRequest {
    using Sections = base::OrderedMap<std::string, base::OrderedMap<std::string, base::json::Value>>;

    /// Every figure travels as text; null ones are left out.
    explicit UpdateStatisticsRequest(const Sections& sections);

    base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>> statistics_dict;  // by section and figure
};
JSON_FIELDS(UpdateStatisticsRequest, statistics_dict);

}  // namespace tidecrown
