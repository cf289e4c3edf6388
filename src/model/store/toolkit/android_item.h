/*
 * Plain record of one Android purchase, with a JSON form and a one-line text form.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/json.h"

namespace tidecrown {

/// A purchase on Android, as the toolkit keeps it.
struct androidItem {
    std::string itemType;
    std::string orderId;
    std::string packageName;
    std::string sku;
    std::int64_t purchaseTime = 0;
    std::int32_t purchaseState = 0;
    std::string developerPayload;
    std::string token;
    std::string originalJson;
    std::string signature;
    // Part of the JSON form but left out of ToString. It is false until set, so a new record
    // counts as not validated.
    bool brackwellValidated = false;

    [[nodiscard]] std::string ToString() const;
};
JSON_FIELDS(androidItem, itemType, orderId, packageName, sku, purchaseTime, purchaseState, developerPayload, token,
            originalJson, signature, brackwellValidated);

}  // namespace tidecrown
