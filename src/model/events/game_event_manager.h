#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/task.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_notification_helper.h"
#include "model/game/base_manager.h"
#include "model/network/messages/game_event_messages.h"

namespace tidecrown {

struct BuildingInfo;
enum class BuildAction;
enum class BuildEvent;
struct GlobalEventsSpeedupResponseItem;

enum class GameEventManagerState { Default, Initialization, Active };

/// The game events that apply to the player: their definitions and launches, the player's points,
/// the announced and running runs, the ended ones, and the claims of their rewards. Times are
/// server seconds.
class GameEventManager final : public BaseManager {
public:
    using RunningList = std::vector<base::Ref<GameEventRunningInstanceData>>;
    using HistoryList = std::vector<base::Ref<GameEventHistoryInstanceData>>;

    static constexpr size_t MAX_EVENT_HISTORY_ENTRIES = 10;  // kept at a full load
    static constexpr double REQUEST_GAME_EVENT_INTERVAL = 5.0;

    void Init(const GameEventsResponseData& events, const GameEventLaunchesResponseData& launches);
    void Update(float deltaTime);
    void UpdateActiveState(float deltaTime);
    void Reset() override;
    /// Loads everything again from the server.
    void Invalidate();

    void RequestGameEventsProgress(bool immediate);
    void OnGameEventsProgressComplete(const GameEventsProgressResponseData& message);
    void UpdateGameEventsProgress(const GameEventProgressUpdateResponseData& update);
    void UpdateGameEventsRewards(const GameEventsRewardsChangedResponseData& changes);
    void GetGameEventHistoryLeaderboard(const std::string& launchId);
    void UpdateRunningEventsFinishTime(const std::vector<GlobalEventsSpeedupResponseItem>* rows);

    /// The run of the definition that has not ended yet. `bound` above 0 caps the time left.
    [[nodiscard]] GameEventTimeData GetGameEventTimeData(const GameEventResponseData& event, std::int64_t bound) const;
    [[nodiscard]] const GameEventResponseData* GetGameEventResponseDataById(const std::string& id) const {
        return _gameEventResponseDataDict.Find(id);
    }
    [[nodiscard]] const GameEventLaunchResponseData* GetGameEventLaunchResponseDataById(const std::string& id) const {
        return _gameEventLaunchResponseDataDict.Find(id);
    }
    /// The placeholders of a launch's event; the empty ones when either is unknown.
    [[nodiscard]] TextParameters LaunchTextParameters(const std::string& eventLaunchId) const;
    [[nodiscard]] const GameEventQuestProgressData* GetGameEventQuestProgressDataById(const std::string& id) const {
        return GameEventQuestProgressDataDict.Find(id);
    }
    [[nodiscard]] base::Ref<GameEventHistoryInstanceData> GetGameEventHistoryDataById(const std::string& id) const;
    [[nodiscard]] base::Ref<GameEventRunningInstanceData> GetGameEventRunningElement(const std::string& id) const;

    /// The highest milestone that the points of the launch have passed, 0 for none.
    [[nodiscard]] int GetMaxPassedMilestone(const std::string& launchId) const;
    /// Whether a place of an ended launch still waits for its reward.
    [[nodiscard]] bool HasLeaderboardReward(const std::string& launchId, int& place) const;

    static void AddRewards(RewardItems& target, const GameEventRewardResponseData* reward);

    [[nodiscard]] GameEventManagerState State() const { return state; }
    [[nodiscard]] const RunningList& GameEventRunningInstanceDataList() const {
        return _gameEventRunningInstanceDataList;
    }
    [[nodiscard]] const base::OrderedMap<std::string, base::Ref<GameEventRunningInstanceData>>&
    GameEventRunningInstanceDataDict() const {
        return _gameEventRunningInstanceDataDict;
    }
    [[nodiscard]] const HistoryList& GameEventHistoryInstanceDataList() const {
        return _gameEventHistoryInstanceDataList;
    }
    [[nodiscard]] const std::vector<ClaimRewardQueueElement>& ClaimRewardQueue() const { return _claimRewardQueue; }

    GameEventManagerState state = GameEventManagerState::Default;
    /// Progress by launch id, of the launches that are loaded.
    base::OrderedMap<std::string, GameEventQuestProgressData> GameEventQuestProgressDataDict;
    std::string ShopItemsData;

    base::Event<> OnGameEventRunningChanged;
    base::Event<> OnGameEventRunningUpdate;
    base::Event<> OnGameEventHistoryChanged;
    base::Event<const std::string&> OnGameEventHistoryLeaderboardChanged;
    base::Event<const GameEventsProgressResponseData&> OnGameEventsProgressChanged;
    base::Event<const GameEventProgressUpdateResponseData&> OnGameEventsProgressUpdate;
    /// With the seconds left of that run.
    base::Event<const GameEventResponseData&, std::int64_t> OnGameEventInit;
    /// With the milestone, 1 to 3.
    base::Event<const GameEventResponseData&, int> OnGameEventMilestoneReached;

private:
    /// A claim on its way, with the definition that it was queued for.
    struct ClaimInFlight {
        ClaimRewardQueueElement claim;
        GameEventResponseData event;
    };

    [[nodiscard]] static int GetCurrentPlayerLevel();
    [[nodiscard]] static std::int64_t GetCurrentPlayerPower();
    void SaveGameEventsResponseData(const GameEventsResponseData& message);
    void OnGameEventResponseReceived();
    void OnGameEventLaunchesRequestComplete(const GameEventLaunchesResponseData& message);
    void InitHistoryGameEvents();
    void InitRunningGameEvents();
    void AddGameEventRunningElement(const GameEventResponseData& event, const GameEventTimeData& time);
    void AddGameEventHistoryElement(const GameEventResponseData& event, std::int64_t start, std::int64_t end,
                                    const std::string& id);
    void SortHistory();
    void MoveEndedToHistory();
    void OnPowerChange();
    void OnBuildingUpgrade(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnGiftItemListChanged();

    void SaveGameEventsProgressResponseData(const GameEventsProgressResponseData& message);
    void UpdateRunningGameEventsProgress();
    void InitHistoryGameEventsProgress();
    void UpdateGameEventRuningElementClaimProgress(GameEventRunningInstanceData& instance) const;
    [[nodiscard]] const GameEventResponseData* DefinitionOfLaunch(const std::string& launchId) const;
    [[nodiscard]] bool IsInFlight(const std::string& launchId, const std::string& eventId, int claimId,
                                  bool leaderboard) const;
    void BuildClaimRewardQueue();
    void AdvanceClaimRewardQueue();
    void OnClaimRewardSuccess();
    void OnClaimRewardError(int code);
    base::Task RefreshProgress(bool immediate);

    void AdvanceLeaderboardQueue();
    void OnLeaderboardReceived(const std::string& launchId, const GameEventLeaderboardResponseData& answer);
    void OnLeaderboardFailed(const std::string& launchId);

    base::OrderedMap<std::string, GameEventResponseData> _gameEventResponseDataDict;  // in message order
    std::vector<GameEventLaunchResponseData> _gameEventLaunchResponseDataList;
    base::OrderedMap<std::string, GameEventLaunchResponseData> _gameEventLaunchResponseDataDict;
    RunningList _gameEventRunningInstanceDataList;
    base::OrderedMap<std::string, base::Ref<GameEventRunningInstanceData>> _gameEventRunningInstanceDataDict;
    HistoryList _gameEventHistoryInstanceDataList;
    float _timeLeftUntillUpdate = 0;  // seconds until a full reload; 0 for none
    int _nextPlayerLevel = 0;         // 0 for none
    std::int64_t _nextPlayerPower = 0;

    std::vector<ClaimRewardQueueElement> _claimRewardQueue;
    std::optional<ClaimInFlight> _currentClaimRewardQueueElement;
    bool _requestGameEventsProgressAfterClaimingReward = false;
    base::TaskHandle _requestProgressRoutine;

    std::vector<std::string> _requestingLeaderboardGameEventIdQueue;
    std::optional<std::string> _currentRequestingLeaderboardGameEventId;
    base::OrderedMap<std::string, bool> _processedLeaderboards;  // true once fetched

    GameEventNotificationHelper _notificationHelper;
};

}  // namespace tidecrown
