#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/crafting_lottery_data.h"
#include "model/economy/crafting/crafting_manager.h"

namespace tidecrown {

namespace {

using Chances = base::OrderedMap<int, double>;

/// Each material pulls with the weight of its rarity. None when nothing pulls.
std::optional<double> AverageRarity(const std::vector<int>& rarities) {
    double sum = 0;
    double totalWeight = 0;
    for (const int rarity : rarities) {
        const double weight = Design().craftingWeightsData->Weights().ValueOr(rarity);
        sum += rarity * weight;
        totalWeight += weight;
    }
    return totalWeight == 0 ? std::nullopt : std::optional(sum / totalWeight);
}

/// A material spreads its shares from its own rarity towards the centre, and on to the end of the scale.
void SpreadShares(Chances& chances, int rarity, double average) {
    const double centre = base::RoundHalfEven(2 * average) / 2;
    const double distance = rarity == base::RoundToInt(average) ? 0 : std::abs(centre - rarity);
    const CraftingLotteryDistances::Shares* shares = Design().craftingDistancesData->GetDistances(distance);
    if (!shares) {
        return;
    }
    const int highest = static_cast<int>(Design().craftingWeightsData->Weights().size());
    const int direction = rarity > centre ? -1 : 1;
    for (int step = 0; rarity >= 1 && rarity <= highest; ++step, rarity += direction) {
        chances[rarity] += shares->ValueOr(step);
    }
}

}  // namespace

Chances CraftingManager::Lottery(const MaterialSet& materialsRarities) {
    const std::vector<int> rarities = materialsRarities.Values();
    // Rarity 0 stands for a material that the player lacks: nothing can come of that set.
    if (std::ranges::count(rarities, 0) > 0) {
        return {{1, 0.0}, {2, 0.0}, {3, 0.0}, {4, 0.0}, {5, 0.0}, {6, 0.0}};
    }
    Chances chances;
    if (const std::optional<double> average = AverageRarity(rarities)) {
        for (const int rarity : rarities) {
            SpreadShares(chances, rarity, *average);
        }
    }
    return chances;
}

}  // namespace tidecrown
