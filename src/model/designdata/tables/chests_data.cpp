/*
 * Indexes the rewards of each chest when the table loads, so that later lookups hand out a ready
 * list.
 */
#include "model/designdata/tables/chests_data.h"

namespace tidecrown {

void ChestData::UpdateUniqueRewards() {
    base::OrderedSet<std::string> codes;
    for (const auto& [setName, set] : content) {
        for (const auto& [groupName, rewards] : set.Content) {
            for (const auto& [code, amount] : rewards) {
                codes.insert(code);
            }
        }
    }
    uniqueItems.assign(codes.begin(), codes.end());
}

void ChestsDesignData::ParseData(Source source) {
    chests = std::move(source);
    for (const auto& [id, chest] : chests) {
        chest->UpdateUniqueRewards();
    }
}

const std::vector<std::string>* ChestsDesignData::GetPossibleRewards(std::string_view chestId) const {
    // The returned pointer reaches into the chest that the table holds, so callers must not keep
    // it past Reset or the next parse.
    const base::Ref<ChestData> chest = GetChestById(chestId);
    return chest ? &chest->uniqueItems : nullptr;
}

}  // namespace tidecrown
