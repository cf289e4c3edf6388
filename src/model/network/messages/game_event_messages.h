#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/alliance_types.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

NAMED_ENUM(GameEventCategory, Alliance, Kingdom, Solo);
NAMED_ENUM(GameEventDifficulty, Normal, Inferno);

/// Who may take part. A bound of 0 or less does not apply.
struct GameEventTargetResponseData {
    std::string Difficulty;
    int MinLevel = 0;
    int MaxLevel = 0;
    std::int64_t MinPower = 0;
    std::int64_t MaxPower = 0;
};
JSON_FIELDS(GameEventTargetResponseData, Difficulty, MinLevel, MaxLevel, MinPower, MaxPower);

struct GameEventResourceRewardResponseData {
    double Resource1 = 0;
    double Resource2 = 0;
    double Resource3 = 0;
    double Resource4 = 0;
    double hard_currency = 0;
    double alliance_currency = 0;
};
JSON_FIELDS(GameEventResourceRewardResponseData, Resource1, Resource2, Resource3, Resource4, hard_currency,
            alliance_currency);

struct GameEventRewardResponseData {
    base::OrderedMap<std::string, int> ShopItems;
    GameEventResourceRewardResponseData Resources;
    base::OrderedMap<std::string, int> Shards;
};
JSON_FIELDS(GameEventRewardResponseData, ShopItems, Resources, Shards);

/// The reward of a range of ranks.
struct GameEventRankRewardResponseData {
    int FirstRank = 0;
    int LastRank = 0;
    GameEventRewardResponseData Content;
};
JSON_FIELDS(GameEventRankRewardResponseData, FirstRank, LastRank, Content);

/// One timed event: its schedule, its challenges and its rewards. Times are seconds.
struct GameEventResponseData {
    /// Value by column name.
    using Challenge = base::OrderedMap<std::string, std::string>;

    static constexpr std::string_view DIFFICULTY = "Difficulty";
    static constexpr std::string_view PARAMETER_BUILDING_NAME = "Building Name";
    static constexpr std::string_view PARAMETER_UNIT_NAME = "Unit Name";
    static constexpr std::string_view PARAMETER_RESEARCH_NAME = "ResearchName";
    static constexpr std::string_view KEY_TYPE = "Type";
    static constexpr std::string_view KEY_POINTS = "Value";
    static constexpr std::string_view KEY_AMOUNT = "Amount";
    static constexpr std::string_view LIRRA_KEY = "LirraKey";
    static constexpr std::string_view ICON_KEY = "IconKey";

    /// Reads the category and the difficulty. False, with a warning, when one is unknown to this
    /// client; such an event is to be skipped.
    [[nodiscard]] bool Init();
    /// Whether such a player may take part.
    [[nodiscard]] bool IsValid(int playerLevel, std::int64_t playerPower) const;
    /// The start of the run that has not ended yet; `startTime` when the event does not repeat.
    [[nodiscard]] static std::int64_t GetActualStartTime(std::int64_t startTime, const GameEventResponseData& event);

    [[nodiscard]] static TextParameters GetEmptyLocalizationParameters();

    std::string _id;
    std::string name;         // a text key
    std::string description;  // a text key
    float period = 0;         // between two runs; 0 or less for an event that runs once
    double start_time = 0;
    double start_time_offset = 0;  // added while no launch is known
    double event_duration = 0;
    double announcement_duration = 0;
    std::string icon;
    std::optional<GameEventTargetResponseData> target;  // none lets everybody take part
    std::string category;
    base::OrderedMap<std::string, Challenge> challenge;
    GameEventRewardResponseData milestone_1_reward;
    std::int64_t milestone_1_points = 0;
    GameEventRewardResponseData milestone_2_reward;
    std::int64_t milestone_2_points = 0;
    GameEventRewardResponseData milestone_3_reward;
    std::int64_t milestone_3_points = 0;
    base::OrderedMap<std::string, GameEventRankRewardResponseData> leaderboard_reward;
    tidecrown::GameEventCategory GameEventCategory{};      // set by `Init`
    tidecrown::GameEventDifficulty GameEventDifficulty{};  // set by `Init`
};
JSON_FIELDS(GameEventResponseData, _id, name, description, period, start_time, start_time_offset, event_duration,
            announcement_duration, icon, target, category, challenge, milestone_1_reward, milestone_1_points,
            milestone_2_reward, milestone_2_points, milestone_3_reward, milestone_3_points, leaderboard_reward,
            GameEventCategory, GameEventDifficulty);

struct GameEventsResponseData {
    std::vector<GameEventResponseData> events;
};
JSON_FIELDS(GameEventsResponseData, events);

/// One run of an event.
struct GameEventLaunchResponseData {
    std::string _id;
    std::string event_id;
    std::int64_t start_time = 0;
    std::int64_t finish_time = 0;
};
JSON_FIELDS(GameEventLaunchResponseData, _id, event_id, start_time, finish_time);

struct GameEventLaunchesResponseData {
    std::vector<GameEventLaunchResponseData> launches;
};
JSON_FIELDS(GameEventLaunchesResponseData, launches);

/// The points in one run, and the rewards that were granted for them.
struct GameEventQuestProgressData {
    int progress = 0;
    int rank = 0;
    std::int64_t complete_date = 0;
    base::OrderedMap<std::string, int> rewards;
    base::OrderedMap<std::string, int> leaderboard_rewards;
};
JSON_FIELDS(GameEventQuestProgressData, progress, rank, complete_date, rewards, leaderboard_rewards);

/// The progress of a player, an alliance or a kingdom.
struct GameEventProgressResponseData {
    std::string kingdom_id;
    std::string user_id;
    std::string clan_id;
    base::OrderedMap<std::string, GameEventQuestProgressData> quests;  // by launch id
    std::vector<std::string> uncollected_quests;
    std::vector<std::string> completed_quests;
};
JSON_FIELDS(GameEventProgressResponseData, kingdom_id, user_id, clan_id, quests, uncollected_quests, completed_quests);

struct GameEventsProgressResponseData {
    std::vector<GameEventProgressResponseData> progression;
};
JSON_FIELDS(GameEventsProgressResponseData, progression);

/// The body of the pushed event `TRIGGER_QUEST`: points gained, by launch id.
struct GameEventProgressUpdateResponseData {
    std::string user_id;
    std::string clan_id;
    int kingdom_id = 0;
    base::OrderedMap<std::string, int> user_progression;
    base::OrderedMap<std::string, int> clan_progression;
    base::OrderedMap<std::string, int> kingdom_progression;
};
JSON_FIELDS(GameEventProgressUpdateResponseData, user_id, clan_id, kingdom_id, user_progression, clan_progression,
            kingdom_progression);

struct GameEventRewardsChangedResponseData {
    GameEventRewardResponseData milestone_1_reward;
    GameEventRewardResponseData milestone_2_reward;
    GameEventRewardResponseData milestone_3_reward;
    base::OrderedMap<std::string, GameEventRankRewardResponseData> leaderboard_reward;
};
JSON_FIELDS(GameEventRewardsChangedResponseData, milestone_1_reward, milestone_2_reward, milestone_3_reward,
            leaderboard_reward);

/// The body of the pushed event `EVENTS_REWARDS_CHANGED`.
struct GameEventsRewardsChangedResponseData {
    base::OrderedMap<std::string, GameEventRewardsChangedResponseData> rewards_data;  // by event id
};
JSON_FIELDS(GameEventsRewardsChangedResponseData, rewards_data);

struct GameEventUserLeaderboardItemResponseData {
    std::string user_id;
    std::string user_name;
    std::string alliance_tag;
    float progress = 0;
    std::string hero_id;
};
JSON_FIELDS(GameEventUserLeaderboardItemResponseData, user_id, user_name, alliance_tag, progress, hero_id);

struct GameEventAllianceLeaderboardItemResponseData {
    std::string clan_id;
    std::string name;
    std::vector<std::string> tags;
    std::vector<AllianceCustomAttribute> custom_attributes;
    std::string icon;
    float progress = 0;
};
JSON_FIELDS(GameEventAllianceLeaderboardItemResponseData, clan_id, name, tags, custom_attributes, icon, progress);

struct GameEventKingdomLeaderboardItemResponseData {
    int kingdom_id = 0;
    std::string name;
    float progress = 0;
};
JSON_FIELDS(GameEventKingdomLeaderboardItemResponseData, kingdom_id, name, progress);

struct GameEventLeaderboardItemResponseData {
    std::vector<GameEventUserLeaderboardItemResponseData> users;
    std::vector<GameEventAllianceLeaderboardItemResponseData> clans;
    std::vector<GameEventKingdomLeaderboardItemResponseData> kingdoms;
};
JSON_FIELDS(GameEventLeaderboardItemResponseData, users, clans, kingdoms);

struct GameEventLeaderboardResponseData {
    GameEventLeaderboardItemResponseData leaderboard;
};
JSON_FIELDS(GameEventLeaderboardResponseData, leaderboard);

/// Names a launch whose leaderboard is wanted, or a miscellaneous quest to trigger.
struct QuestRequestData {
    std::string quest_id;
};
JSON_FIELDS(QuestRequestData, quest_id);

struct GameEventClaimRewardRequestData {
    std::string event_launch_id;
};
JSON_FIELDS(GameEventClaimRewardRequestData, event_launch_id);

}  // namespace tidecrown
