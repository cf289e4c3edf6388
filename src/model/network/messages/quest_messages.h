/*
 * Carries the requests and answers for quests, event gifts, cargo quests and the village's timed
 * rewards. Each struct is paired with a field list for JSON, so a member that is added to a struct
 * has to be added to its list too. Rewards arrive in several shapes, and the methods here bring
 * them to `Loots` or to an enum for the callers. Cargo quests go through a cycle of requests: get
 * or draw the offer, offload a quest by index, then collect its rewards.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/designdata/types/loots.h"
#include "model/designdata/types/quest_types.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/cargo_rewards.h"
#include "model/network/messages/update_responses.h"

namespace tidecrown {

// Quests

struct QuestCompletedData {
    std::string _id;
    // A quest moves from this list to the next when its reward is claimed, so the two together are
    // the finished quests.
    std::vector<std::string> uncollected_quests;  // completed but not claimed
    std::vector<std::string> completed_quests;    // claimed
};
JSON_FIELDS(QuestCompletedData, _id, uncollected_quests, completed_quests);

struct QuestCompletedResponseData {
    QuestCompletedData quests;
};
JSON_FIELDS(QuestCompletedResponseData, quests);

struct ClaimQuestRewardRequestData {
    std::string quest_id;
};
JSON_FIELDS(ClaimQuestRewardRequestData, quest_id);

struct ClaimQuestRewarStatsdData {
    int XP = 0;
    int Power = 0;
};
JSON_FIELDS(ClaimQuestRewarStatsdData, XP, Power);

// Resources are fractional amounts by name and shop items are whole counts by code. `ToLoots`
// carries over both, so a caller that needs the XP or the power has to read `Stats` itself.
struct ClaimQuestRewardData {
    /// Without `Stats`.
    [[nodiscard]] Loots ToLoots() const;

    base::OrderedMap<std::string, double> Resources;
    base::OrderedMap<std::string, int> ShopItems;
    ClaimQuestRewarStatsdData Stats;
};
JSON_FIELDS(ClaimQuestRewardData, Resources, ShopItems, Stats);

struct ClaimQuestRewardResponseData {
    ClaimQuestRewardData reward;
};
JSON_FIELDS(ClaimQuestRewardResponseData, reward);

// Gifts

NAMED_ENUM(GiftCategory, shop_item, hero_item, material, chest, shard);

/// A gift that a milestone or a rank of an event has earned.
struct GetGiftResponseData {
    /// `shop_item` unless `category` is exactly a member's name.
    [[nodiscard]] GiftCategory Category() const {
        // The match is exact: `chest` gives `chest`, while `Chest`, an empty text or an unknown
        // word gives `shop_item`.
        return base::ParseEnum<GiftCategory>(category).value_or(GiftCategory::shop_item);
    }

    bool claimed = false;
    std::string event_launch_id;
    std::string event_name;
    int milestone = 0;
    int rank = 0;
    // Kept as text, so that a category unknown to `GiftCategory` can still be held; the fallback
    // applies only in `Category()`.
    std::string category;
    std::string type;  // the code of the thing given
    int amount = 0;
    std::string _id;
};
JSON_FIELDS(GetGiftResponseData, claimed, event_launch_id, event_name, milestone, rank, category, type, amount, _id);

struct GetAllGiftsResponseData {
    std::vector<GetGiftResponseData> gifts;
};
JSON_FIELDS(GetAllGiftsResponseData, gifts);

struct ClaimGiftsRequestData {
    std::vector<std::string> gift_ids;
};
JSON_FIELDS(ClaimGiftsRequestData, gift_ids);

struct ClaimResponseData {
    // One claim can name several gifts, so the loot is kept apart for each of them.
    base::OrderedMap<std::string, Loots> gifts;  // by gift id
};
JSON_FIELDS(ClaimResponseData, gifts);

// A gift after its claim. It has neither `rank` nor `category`, so a caller that needs these must
// keep them from the `GetGiftResponseData` with the same `_id`.
struct ClaimGiftResponseData {
    std::string _id;
    int amount = 0;
    bool claimed = false;
    std::string event_launch_id;
    std::string event_name;
    int milestone = 0;
    std::string type;
};
JSON_FIELDS(ClaimGiftResponseData, _id, amount, claimed, event_launch_id, event_name, milestone, type);

struct ClaimGiftsResponseData {
    std::vector<ClaimGiftResponseData> gifts;
};
JSON_FIELDS(ClaimGiftsResponseData, gifts);

// Cargo quests

struct TimedQuestsGetRequestData {};
JSON_FIELDS(TimedQuestsGetRequestData);

/// Draws new quests.
struct TimedQuestsChanceRequestData {
    // Explicit, so that a bare `CargoType` never turns into a request unnoticed. The text comes
    // from the design data, not from the enum's own name.
    explicit TimedQuestsChanceRequestData(CargoType cargoType);

    std::string quest_type;
};
JSON_FIELDS(TimedQuestsChanceRequestData, quest_type);

/// The quests on offer, by slot.
struct TimedQuestsChanceResponseData {
    base::OrderedMap<std::string, CargoQuestItem> normal_cargo_quests;
    base::OrderedMap<std::string, CargoQuestItem> alliance_cargo_quests;
};
JSON_FIELDS(TimedQuestsChanceResponseData, normal_cargo_quests, alliance_cargo_quests);

/// The offer and the cargo timer, which the pipeline leaves to the caller.
struct TimedQuestsGetResponseData : TimedQuestsChanceResponseData {
    // Empty when the answer brings no timer, so test it before use.
    std::optional<TimerData> task;
};
JSON_DERIVED_FIELDS(TimedQuestsGetResponseData, TimedQuestsChanceResponseData, task);

// `index` alone does not identify a quest, as the normal and the alliance offers are separate
// maps; `is_alliance` tells which one is meant.
struct TimedQuestsOffloadRequestData {
    int index = 0;
    bool is_alliance = false;
};
JSON_FIELDS(TimedQuestsOffloadRequestData, index, is_alliance);

struct TimedQuestsOffloadResponseData : TaskResponseData {};
JSON_DERIVED_FIELDS(TimedQuestsOffloadResponseData, TaskResponseData);

struct TimedQuestsCollectRequestData {
    bool is_alliance = false;
    int index = 0;
};
JSON_FIELDS(TimedQuestsCollectRequestData, is_alliance, index);

struct TimedQuestsCollectResponseData {
    int index = 0;
    int rarity = 0;
    TimedQuestsRewards rewards;
};
JSON_FIELDS(TimedQuestsCollectResponseData, index, rarity, rewards);

// The village's timed rewards

/// The answer to refuelling the eternal flame.
struct TimedRewardsEndpointData {
    std::optional<Loots> rewards;
    // Empty when this refuel earned no chest, which is different from a chest with nothing in it.
    std::optional<Loots> chest;  // for a streak
    double eternal_flame_last_update = 0;
    int streak = 0;
    ModifierValues modifiers;
};
JSON_FIELDS(TimedRewardsEndpointData, rewards, chest, eternal_flame_last_update, streak, modifiers);

struct TimedGiftRewards {
    std::optional<Loots> chest_1;
    std::optional<Loots> chest_2;
};
JSON_FIELDS(TimedGiftRewards, chest_1, chest_2);

/// The answer to claiming the timed gift.
struct TimedGiftEndpointData {
    // From 0 to 2. It counts the chests that are present, not what they hold: a present but empty
    // `chest_1` without a `chest_2` gives 1.
    [[nodiscard]] int GetChestCount() const;
    /// Both chests together.
    [[nodiscard]] Loots GetRewards() const;

    double timed_gift_last_update = 0;
    TimedGiftRewards rewards;
};
JSON_FIELDS(TimedGiftEndpointData, timed_gift_last_update, rewards);

}  // namespace tidecrown
