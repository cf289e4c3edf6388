#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "base/ref.h"
#include "model/designdata/abstract_design_data_item.h"
#include "model/network/messages/game_event_messages.h"
#include "model/text/text_parameters.h"

namespace tidecrown {

class SpriteConfig;

/// One line of a reward, as the event screens show it.
struct RewardItemData {
    const SpriteConfig* Icon = nullptr;
    std::string title;   // localised
    std::string amount;  // for display
};

/// Reward lines by reward id: a resource, an item code or a hero-shard code.
using RewardItems = base::OrderedMap<std::string, RewardItemData>;

/// One leaderboard bracket; places count from 1 and both ends belong to it.
class GameEventLeaderboardRewardData final : public base::Object {
public:
    [[nodiscard]] bool Contains(int rank) const { return LowestRank <= rank && rank <= HighestRank; }

    int HighestRank = 0;
    int LowestRank = 0;
    RewardItems Content;
};

/// Who a definition is meant for. Nothing fills it: the server's target decides.
struct GameEventTargetData {
    std::string KingdomId;
    int MinLevel = 0;
    int MaxLevel = 0;
};

/// One challenge row of an event: what earns points, and the words to show for it.
class GameEventChallengeData final : public AbstractDesignDataItem {
public:
    static constexpr std::string_view TYPE_UPGRADE = "UPGRADE";
    static constexpr std::string_view PARAMETER_BUILDING_NAME = GameEventResponseData::PARAMETER_BUILDING_NAME;
    static constexpr std::string_view PARAMETER_UNIT_NAME = GameEventResponseData::PARAMETER_UNIT_NAME;
    static constexpr std::string_view PARAMETER_RESEARCH_NAME = GameEventResponseData::PARAMETER_RESEARCH_NAME;
    static constexpr std::string_view KEY_TYPE = GameEventResponseData::KEY_TYPE;
    static constexpr std::string_view KEY_POINTS = GameEventResponseData::KEY_POINTS;
    static constexpr std::string_view KEY_AMOUNT = GameEventResponseData::KEY_AMOUNT;
    static constexpr std::string_view LIRRA_KEY = GameEventResponseData::LIRRA_KEY;
    static constexpr std::string_view ICON_KEY = GameEventResponseData::ICON_KEY;

    explicit GameEventChallengeData(const GameEventResponseData::Challenge& columns);

    /// Adds "{column}" for every display value that `parameters` lacks.
    TextParameters& GetLocalizationParameters(TextParameters& parameters) const;
    [[nodiscard]] TextParameters GetLocalizationParameters() const;

    int Points = 0;
    int Amount = 0;
    std::string Description;  // a text key
    const SpriteConfig* Image = nullptr;
    base::OrderedMap<std::string, std::string> Properties;  // display values by column
};

/// The placeholders of an event's challenge texts. The first challenge that gives one wins.
[[nodiscard]] TextParameters ChallengeTextParameters(const GameEventResponseData& event);

/// An announced or running launch of an event. Times are server seconds.
class GameEventRunningInstanceData final : public base::Object {
public:
    /// The ending banner is due this many seconds before the end.
    static constexpr std::int64_t END_NOTIFICATION_OFFSET = 4;

    [[nodiscard]] bool HasEventStarted() const;
    [[nodiscard]] bool HasEventPassed() const;
    [[nodiscard]] bool IsAnnouncementActive() const;
    /// Until its start while it is announced, else until its end; 0 once it has ended.
    [[nodiscard]] float GetSecondsLeft() const;
    [[nodiscard]] bool IsMilestone1Achieved() const { return PointsReceived >= RequiredMilestonePoints1; }
    [[nodiscard]] bool IsMilestone2Achieved() const { return PointsReceived >= RequiredMilestonePoints2; }
    [[nodiscard]] bool IsMilestone3Achieved() const { return PointsReceived >= RequiredMilestonePoints3; }
    /// From 0 to 1, a third per milestone.
    [[nodiscard]] float GetProgressValue() const;
    [[nodiscard]] int GetMillestonesNumber() const;
    [[nodiscard]] int GetMaxRequiredPoints() const;
    [[nodiscard]] TextParameters GetLocalizationParameters() const;
    void AddChallenge(const GameEventResponseData::Challenge& columns);

    /// Those to come before those that run, each sooner first.
    [[nodiscard]] static bool CompareFunction(const base::Ref<GameEventRunningInstanceData>& a,
                                              const base::Ref<GameEventRunningInstanceData>& b);

    std::string Id;  // the launch's, or the definition's without one
    std::string Name;
    GameEventCategory Category{};
    const SpriteConfig* Image = nullptr;
    const SpriteConfig* ImageList = nullptr;
    int PointsReceived = 0;
    int RequiredMilestonePoints1 = 0;
    int RequiredMilestonePoints2 = 0;
    int RequiredMilestonePoints3 = 0;
    bool Milestone1Claimed = false;
    bool Milestone2Claimed = false;
    bool Milestone3Claimed = false;
    int RankPosition = 0;  // from 1; 0 or less is not ranked
    std::string Description;
    std::int64_t StartTime = 0;
    std::int64_t AnnouncementTime = 0;
    std::int64_t EndTime = 0;
    std::int64_t EventEndNotificationOffset = END_NOTIFICATION_OFFSET;
    RewardItems Milestone1Reward;
    RewardItems Milestone2Reward;
    RewardItems Milestone3Reward;
    std::vector<base::Ref<GameEventChallengeData>> ChallengeDataList;
    std::vector<base::Ref<GameEventLeaderboardRewardData>> LeaderboardRewardDataList;
};

/// One row of an ended launch's leaderboard.
struct GameEventHistoryRankEntryData {
    std::string Name;
    int Points = 0;
    const SpriteConfig* Image = nullptr;
    bool IsOwner = false;  // the player, the player's alliance or kingdom
};

/// A launch that has ended.
class GameEventHistoryInstanceData final : public base::Object {
public:
    [[nodiscard]] bool IsMilestone1Achieved() const { return Points >= RequiredMilestonePoints1; }
    [[nodiscard]] bool IsMilestone2Achieved() const { return Points >= RequiredMilestonePoints2; }
    [[nodiscard]] bool IsMilestone3Achieved() const { return Points >= RequiredMilestonePoints3; }
    /// Null when no bracket holds the place.
    [[nodiscard]] base::Ref<GameEventLeaderboardRewardData> GetLeaderbordRewardData(int rank) const;
    /// The end itself, which the history shows as a date.
    [[nodiscard]] std::int64_t GetSecondsPassedSinceEndDate() const { return EndTimeSeconds; }

    /// The latest end first.
    [[nodiscard]] static bool CompareFunction(const base::Ref<GameEventHistoryInstanceData>& a,
                                              const base::Ref<GameEventHistoryInstanceData>& b) {
        return a->EndTimeSeconds > b->EndTimeSeconds;
    }

    std::string Id;
    std::string Name;
    GameEventCategory Category{};
    const SpriteConfig* Image = nullptr;
    const SpriteConfig* ImageList = nullptr;
    std::string Description;
    std::int64_t StartTimeSeconds = 0;
    std::int64_t EndTimeSeconds = 0;
    int Points = 0;
    int Rank = 0;  // from 1; 0 or less is not ranked
    int RequiredMilestonePoints1 = 0;
    int RequiredMilestonePoints2 = 0;
    int RequiredMilestonePoints3 = 0;
    std::vector<GameEventHistoryRankEntryData> rankList;
    std::vector<base::Ref<GameEventLeaderboardRewardData>> LeaderboardRewardDataList;
};

/// The timing of a definition's current run, in server seconds.
struct GameEventTimeData {
    std::int64_t timeLeftUntillEventEnd = 0;
    std::int64_t latestEventActivationTime = 0;
    std::int64_t actualStartTime = 0;
    std::int64_t actualAnnounceTime = 0;
    std::int64_t actualEndTime = 0;
    std::string id;
};

/// A reward waiting to be claimed.
struct ClaimRewardQueueElement {
    ClaimRewardQueueElement(std::string gameEventId, std::string gameEventInstanceId, int claimId,
                            bool isLeaderboardReward, int rankPosition, std::string eventName,
                            tidecrown::GameEventCategory category)
        : GameEventId(std::move(gameEventId)),
          GameEventInstanceId(std::move(gameEventInstanceId)),
          ClaimId(claimId),
          IsLeaderboardReward(isLeaderboardReward),
          RankPosition(rankPosition),
          EventName(std::move(eventName)),
          GameEventCategory(category) {}

    std::string GameEventId;          // the definition's
    std::string GameEventInstanceId;  // the launch's
    int ClaimId = 0;                  // the milestone, 1 to 3; 1 for a leaderboard reward
    bool IsLeaderboardReward = false;
    int RankPosition = 0;   // from 1 for a leaderboard reward, else 0
    std::string EventName;  // a text key
    tidecrown::GameEventCategory GameEventCategory{};
};

/// The words of a game event.
class GameEventHelper {
public:
    [[nodiscard]] static std::string GetCategoryText(GameEventCategory category);
    /// The text key of the category's name; none for a category without one.
    [[nodiscard]] static std::string GetCategoryKey(GameEventCategory category);
};

}  // namespace tidecrown
