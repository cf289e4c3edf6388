#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json.h"
#include "model/designdata/types/loots.h"
#include "model/network/messages/update_responses.h"

namespace tidecrown {

/// Buys items, or opens resource packs.
struct ItemRequestData {
    std::string item_id;
    int item_count = 0;
};
JSON_FIELDS(ItemRequestData, item_id, item_count);

struct UtilityRequestData {
    std::string code;
    int amount = 0;
};
JSON_FIELDS(UtilityRequestData, code, amount);

struct SpeedUpItemRequestData {
    std::string task_id;
    std::string item_id;
    int item_count = 0;
};
JSON_FIELDS(SpeedUpItemRequestData, task_id, item_id, item_count);

/// The answer to every purchase and use of an item.
struct ItemActionResponseData : TimerResponseData {
    [[nodiscard]] std::int64_t hard_currency() const { return hc; }
    /// Also makes it the final amount of hard currency.
    void SetHardCurrency(std::int64_t amount);

    std::string _id;  // the timer that was sped up
    double new_eta = 0;
    std::optional<Loots> reward;
    std::int64_t hc = 0;
};
JSON_DERIVED_FIELDS(ItemActionResponseData, TimerResponseData, _id, new_eta, reward, hc);

struct SendUseRequestData {
    int consumableId = 0;
    std::string resourceName;
};
JSON_FIELDS(SendUseRequestData, consumableId, resourceName);

struct SendUseResponseData {
    int consumableId = 0;
    std::string resourceName;
};
JSON_FIELDS(SendUseResponseData, consumableId, resourceName);

struct UseResourceItemRequestData {};
JSON_FIELDS(UseResourceItemRequestData);

struct UseResourceItemResponseData {};
JSON_FIELDS(UseResourceItemResponseData);

}  // namespace tidecrown
