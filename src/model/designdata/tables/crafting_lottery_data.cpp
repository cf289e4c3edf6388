/*
 * Converts the lottery's weights and distance shares from file rows into maps with numeric keys.
 */
#include "model/designdata/tables/crafting_lottery_data.h"

#include <stdexcept>

#include "model/designdata/types/enum_text.h"

namespace tidecrown {

void CraftingLotteryWeights::ParseData(Source source) {
    for (const auto& [rarity, row] : source) {
        _weights[rarity] = row.weight;
    }
}

void CraftingLotteryDistances::ParseData(Source source) {
    for (const auto& [key, row] : source) {
        Shares shares;
        for (const auto& [step, share] : row.distances) {
            // The steps are text in the file, so a repeat is rejected once parsed instead of
            // dropping a share.
            if (!shares.TryAdd(ParseIntegerText(step), share)) {
                throw std::invalid_argument("The distance " + key + " repeats the step " + step);
            }
        }
        // Multiples of 0.5 are exact as double, so GetDistances can look them up by equality.
        _distances[row.code] = std::move(shares);
    }
}

}  // namespace tidecrown
