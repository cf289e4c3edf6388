#pragma once

#include <string>

#include "model/events/game_event_instance_data.h"
#include "view/ui/popups/message_popups.h"
#include "view/ui/screens/base_controller.h"

namespace tidecrown {

class GameEventLeaderboardRewardData;
class GameEventRunningInstanceData;

/// The chest of a leaderboard place: gold, silver and bronze for the first three, wood after.
[[nodiscard]] const SpriteConfig* RankChestSprite(int rank);

/// What a milestone tier or a rank bracket of an event gives, and whether it is earned yet.
class EventChestPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAMETER_GAME_EVENT = "GameEvent";
    static constexpr const char* PARAMETER_MILESTONE_INDEX = "MilestoneIndex";
    static constexpr const char* PARAMETER_LEADERBOARD_REWARD = "LeaderboardReward";
    static constexpr const char* PARAMETER_LEADERBOARD_INDEX = "LeaderboardIndex";
    static constexpr const char* PARAMETER_LEADERBOARD_INDEX_2 = "LeaderboardIndex2";

    static void ShowForMilestoneReward(const base::Ref<GameEventRunningInstanceData>& event, int milestone);
    static void ShowForLeaderboardReward(const base::Ref<GameEventLeaderboardRewardData>& bracket, int first,
                                         int second);

    void InitObjects() override;

private:
    void InitializeMilestoneCase(const GameEventRunningInstanceData& event, int index);
    void InitializeLeaderboardCase(const GameEventLeaderboardRewardData& bracket, int first, int second);
    void InitHeaderImage(const SpriteConfig* chest, bool achieved);
    void InitRewardItemList(const RewardItems* rewards);
    static void OnGoToRwardShipClick();
};

/// An event's name, category and description.
class EventInfoPopupController final : public BasePopUpController {
public:
    static constexpr const char* PARAMETER_EVENT_NAME = "EventName";
    static constexpr const char* PARAMETER_EVENT_CATEGORY = "EventCategory";
    static constexpr const char* PARAMETER_EVENT_DESCRIPTION = "EventDescription";

    static void Show(const std::string& nameKey, GameEventCategory category, const std::string& descriptionKey);

    void InitObjects() override;
};

/// An announced event: counts down to its start, and goes away by itself when it starts.
class GameEventMessageController final : public MessagePopUpController {
public:
    static constexpr const char* PARAM_GAME_EVENT = "game_event";

    void InitObjects() override;
    void Destroy() override;

private:
    void OnGameEventUpdate();

    base::Ref<GameEventRunningInstanceData> gameEventRunningInstanceData;
    bool _closing = false;
};

}  // namespace tidecrown
