/*
 * Defines the names under which stocks, costs and rewards are keyed, with static shortcuts that
 * read the current player's stocks by those names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ordered_map.h"

namespace tidecrown {

struct UserResourcesData;

/// Resource name to amount.
using ResourceAmounts = base::OrderedMap<std::string, double>;

/// The names of the resources, and shortcuts to the player's stocks.
class RSS {
public:
    static constexpr const char* RESOURCE1 = "Resource1";
    static constexpr const char* RESOURCE2 = "Resource2";
    static constexpr const char* RESOURCE3 = "Resource3";
    static constexpr const char* RESOURCE4 = "Resource4";
    static constexpr const char* RESOURCE5 = "Resource5";
    static constexpr const char* RESOURCE6 = "Resource6";
    static constexpr const char* HARD_CURRENCY = "hard_currency";
    static constexpr const char* ALLIANCE_CURRENCY = "alliance_currency";
    // ResourcesManager creates one stock per entry, and the reward catalogue one item, so a new
    // resource has to be listed here. GetResourceIndex returns positions in this array, so a
    // change of order changes its results.
    static constexpr std::array RESOURCE_TYPES = {RESOURCE1, RESOURCE2, RESOURCE3,     RESOURCE4,
                                                  RESOURCE5, RESOURCE6, HARD_CURRENCY, ALLIANCE_CURRENCY};
    static constexpr int SECONDS_IN_HOUR = 3600;

    [[nodiscard]] static double CurHC() { return Cur(HARD_CURRENCY); }
    [[nodiscard]] static double CurAllianceCurrency() { return Cur(ALLIANCE_CURRENCY); }
    // Reads 0 for an unknown name, as Max does.
    [[nodiscard]] static double Cur(std::string_view name);
    [[nodiscard]] static double Max(std::string_view name);
    /// How much the vault can protect.
    [[nodiscard]] static double Protected();
    // Comparing a string_view with the constant compares characters, not pointers, so names that
    // come from records or maps match too.
    [[nodiscard]] static bool IsHC(std::string_view name) { return name == HARD_CURRENCY; }
    /// Without the two currencies.
    [[nodiscard]] static base::OrderedMap<std::string, std::int64_t> GetNameToAmountMapping(
        const UserResourcesData& record);
};

}  // namespace tidecrown
