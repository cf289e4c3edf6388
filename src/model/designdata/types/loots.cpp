/*
 * Merges, tests and counts the contents of a loot, treating its four maps of amounts alike and its
 * gear separately.
 */
#include "model/designdata/types/loots.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace tidecrown {
namespace {

// `AddLoots`, `IsEmpty` and `GetNumberOfLoots` loop over this list, so a new map of amounts must
// be added here to be included.
constexpr base::OrderedMap<std::string, double> Loots::* AMOUNT_MAPS[] = {&Loots::ShopItems, &Loots::RegularMaterials,
                                                                          &Loots::Resources, &Loots::Shards};

}  // namespace

// Tests for entries, not amounts: a resource with the amount 0 counts here, although `IsEmpty`
// ignores it.
bool Loots::Contains(ItemCategory category) const {
    switch (category) {
        case ItemCategory::Resource:
            return !Resources.empty();
        case ItemCategory::Gear:
            return !RegularGears.empty();
        case ItemCategory::Material:
            return !RegularMaterials.empty();
        case ItemCategory::ShopItem:
            return !ShopItems.empty();
        case ItemCategory::Shard:
            return !Shards.empty();
    }
    return false;
}

void Loots::AddLoots(const Loots& other) {
    for (const auto amounts : AMOUNT_MAPS) {
        for (const auto& [key, amount] : other.*amounts) {
            (this->*amounts)[key] += amount;
        }
    }
    for (const auto& [instanceId, gear] : other.RegularGears) {
        // Gear is keyed by instance, so the same id replaces the entry instead of adding a second
        // one.
        RegularGears[instanceId] = gear;
    }
}

bool Loots::IsEmpty() const {
    const auto holdsSomething = [this](const auto amounts) {
        return std::ranges::any_of(this->*amounts, [](const auto& entry) { return entry.second > 0; });
    };
    return RegularGears.empty() && std::ranges::none_of(AMOUNT_MAPS, holdsSomething);
}

int Loots::GetNumberOfLoots() const {
    auto count = static_cast<double>(RegularGears.size());
    for (const auto amounts : AMOUNT_MAPS) {
        for (const auto& [key, amount] : this->*amounts) {
            // Each amount is cut to a whole number before adding, so two entries of 1.5 count as
            // 2, not 3. Each piece of gear counts as one.
            count += std::trunc(amount);
        }
    }
    return base::ToInt(count);
}

}  // namespace tidecrown
