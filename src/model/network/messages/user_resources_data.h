#pragma once

#include <cstdint>

#include "base/json.h"

namespace tidecrown {

/// The player's resource amounts. An answer may carry only some of them.
struct UserResourcesData {
    /// Stands in place of an amount that the answer does not carry. It is never applied.
    static constexpr std::int64_t NOT_CARRIED = -1;

    /// The sum of the first four resources.
    [[nodiscard]] double GetResourcesNumber() const;

    std::int64_t Resource1 = NOT_CARRIED;
    std::int64_t Resource2 = NOT_CARRIED;
    std::int64_t Resource3 = NOT_CARRIED;
    std::int64_t Resource4 = NOT_CARRIED;
    std::int64_t Resource5 = NOT_CARRIED;
    std::int64_t Resource6 = NOT_CARRIED;
    std::int64_t hard_currency = NOT_CARRIED;
    std::int64_t alliance_currency = NOT_CARRIED;
};
JSON_FIELDS(UserResourcesData, Resource1, Resource2, Resource3, Resource4, Resource5, Resource6, hard_currency,
            alliance_currency);

}  // namespace tidecrown
