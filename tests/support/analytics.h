#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "platform/services/online_services_library.h"
#include "platform/services/partner_services.h"
#include "platform/services/stand_in_file.h"

namespace test {

/// The names of the analytics events that the services client and the partners' services (attribution, social,
/// purchase) have received so far, oldest first within each.
inline std::vector<std::string> AnalyticsNames() {
    std::vector<std::string> names;
    for (const auto& entry : platform::ReadStandIn<platform::vantoservices::OnlineServicesAnswers>().delivered) {
        names.push_back(entry.name);
    }
    for (const platform::PartnerEvent& entry : platform::ReadStandIn<platform::PartnersReceived>().events) {
        names.push_back(entry.name);
    }
    return names;
}

/// The payloads of the services client's events of that name, oldest first.
inline std::vector<base::json::Value> AnalyticsPayloads(std::string_view name) {
    std::vector<base::json::Value> payloads;
    for (const auto& entry : platform::ReadStandIn<platform::vantoservices::OnlineServicesAnswers>().delivered) {
        if (entry.name == name && !entry.data.empty()) {
            payloads.push_back(base::json::Decode<base::json::Value>(entry.data));
        }
    }
    return payloads;
}

}  // namespace test
