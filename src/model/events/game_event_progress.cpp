// The player's points in game events, and the claims of their rewards.
#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>

#include <fmt/format.h>

#include "base/log.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/game_event_manager.h"
#include "model/events/gift_manager.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
namespace {

// An event has three milestones, and a launch one leaderboard reward.
constexpr int MILESTONE_COUNT = 3;

// Records are kept by user id. A player without an entry counts as 0, so that claims start at
// milestone 1.
int RecordOf(const base::OrderedMap<std::string, int>& records) {
    return records.ValueOr(Game().user->serverUserId(), 0);
}

/// The name of the first field that lies outside what the game's rules allow, or none. The claims that follow count
/// from these numbers, so that one out of range would queue claims by the billion.
std::optional<std::string> FieldOutOfRange(const GameEventQuestProgressData& progress) {
    // The entries of all users are checked, not just the player's own. A rewards value of 4 is
    // reported as lying outside 0 to 3, and a leaderboard value of 2 as outside 0 to 1.
    for (const auto& [name, records, most] : {std::tuple{"rewards", &progress.rewards, MILESTONE_COUNT},
                                              {"leaderboard_rewards", &progress.leaderboard_rewards, 1}}) {
        for (const auto& [userId, claimed] : *records) {
            if (claimed < 0 || claimed > most) {
                return fmt::format("{}.{} ({}, where 0 to {} are claims)", name, base::LogExcerpt(userId), claimed,
                                   most);
            }
        }
    }
    // Minus one is no place; the place shown is one more.
    if (progress.rank < -1 || progress.rank == std::numeric_limits<int>::max()) {
        // The largest int is refused because the place is computed as rank + 1, which would
        // overflow.
        return fmt::format("rank ({})", progress.rank);
    }
    return std::nullopt;
}

// Adds in 64 bits and then clamps, since an int sum could overflow: 2147483000 plus 1000 gives
// 2147483647.
int AddPoints(int points, int gained) {
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{points} + gained, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// At most one refresh routine runs at a time; a call made meanwhile is dropped, even an immediate
// one. While a claim is on its way, the request is only noted, and AdvanceClaimRewardQueue makes
// it later with the usual delay.
void GameEventManager::RequestGameEventsProgress(bool immediate) {
    if (_requestProgressRoutine.IsRunning()) {
        return;
    }
    if (_currentClaimRewardQueueElement) {
        _requestGameEventsProgressAfterClaimingReward = true;
        return;
    }
    _requestProgressRoutine = CoroutineManager::Instance().StartCoroutine(RefreshProgress(immediate));
}

base::Task GameEventManager::RefreshProgress(bool immediate) {
    if (!immediate) {
        co_await base::Seconds(REQUEST_GAME_EVENT_INTERVAL);
    }
    // Checked again because a claim may have been sent during the wait. The routine then ends, and
    // the noted request starts a new one after the claim.
    if (_currentClaimRewardQueueElement) {
        _requestGameEventsProgressAfterClaimingReward = true;
        co_return;
    }
    // The answer is not awaited, so the routine can be over before it arrives.
    // OnGameEventsProgressComplete therefore has to check for a claim itself.
    Game().online->LoginManager().UpdateLoginData(
        OnlineConstants::EVENTS_PROGRESS(),
        Guarded([this] { OnGameEventsProgressComplete(LoginManager::LoginData().eventsProgress); }));
}

void GameEventManager::OnGameEventsProgressComplete(const GameEventsProgressResponseData& message) {
    // Saving would replace the records, including the one raised for the claim on its way. The
    // message is dropped and a fresh load is asked for once the claim is answered.
    if (_currentClaimRewardQueueElement) {
        _requestGameEventsProgressAfterClaimingReward = true;
        return;
    }
    SaveGameEventsProgressResponseData(message);
    UpdateRunningGameEventsProgress();
    // The ended events take their numbers from the first load that is accepted; later loads leave
    // them alone.
    if (state == GameEventManagerState::Initialization) {
        InitHistoryGameEventsProgress();
        state = GameEventManagerState::Active;
    }
    // The queue is built from the progress saved above, so it has to come after the save and
    // before the advance.
    BuildClaimRewardQueue();
    AdvanceClaimRewardQueue();
    OnGameEventsProgressChanged.Raise(message);
}

void GameEventManager::SaveGameEventsProgressResponseData(const GameEventsProgressResponseData& message) {
    // A load replaces everything. The launches must be known beforehand, because progress of an
    // unknown launch is skipped.
    GameEventQuestProgressDataDict.clear();
    for (const GameEventProgressResponseData& entry : message.progression) {
        for (const auto& [launchId, progress] : entry.quests) {
            if (!_gameEventLaunchResponseDataDict.contains(launchId)) {
                continue;
            }
            // A refused entry leaves its launch without progress, so this load queues no claims
            // for it.
            if (const std::optional<std::string> field = FieldOutOfRange(progress)) {
                base::Log::Warning("Progress of event {} refused: {} out of range", base::LogExcerpt(launchId), *field);
                continue;
            }
            if (!GameEventQuestProgressDataDict.TryAdd(launchId, progress)) {
                base::Log::Warning("Duplicate progress for event {}", launchId);
            }
        }
    }
}

void GameEventManager::UpdateGameEventsProgress(const GameEventProgressUpdateResponseData& update) {
    // These are gains and not totals. They are not added during a claim; the reload noted here
    // brings the totals instead.
    if (_currentClaimRewardQueueElement) {
        _requestGameEventsProgressAfterClaimingReward = true;
        return;
    }
    if (_requestProgressRoutine.IsRunning()) {
        return;  // the coming reload carries it
    }
    // A launch named in more than one map gets the sum: 100 points with 20 from the user and 5
    // from the clan become 125.
    for (const auto* gains : {&update.user_progression, &update.clan_progression, &update.kingdom_progression}) {
        for (const auto& [launchId, points] : *gains) {
            if (_gameEventLaunchResponseDataDict.contains(launchId)) {
                // The entry is created here if the launch has no progress yet.
                int& progress = GameEventQuestProgressDataDict[launchId].progress;
                progress = AddPoints(progress, points);
            }
        }
    }
    BuildClaimRewardQueue();
    AdvanceClaimRewardQueue();
    OnGameEventRunningUpdate.Raise();
    OnGameEventsProgressUpdate.Raise(update);
}

void GameEventManager::UpdateRunningGameEventsProgress() {
    for (const auto& instance : _gameEventRunningInstanceDataList) {
        if (const GameEventQuestProgressData* progress = GetGameEventQuestProgressDataById(instance->Id)) {
            instance->PointsReceived = progress->progress;
            // The rank counts from 0 and the shown place from 1, so a rank of -1 becomes place 0,
            // which means not ranked.
            instance->RankPosition = progress->rank + 1;
            UpdateGameEventRuningElementClaimProgress(*instance);
        }
    }
    OnGameEventRunningUpdate.Raise();
}

void GameEventManager::InitHistoryGameEventsProgress() {
    // Runs over a copy, because listeners of the event raised inside may change the list.
    for (const auto& instance : HistoryList(_gameEventHistoryInstanceDataList)) {
        if (const GameEventQuestProgressData* progress = GetGameEventQuestProgressDataById(instance->Id)) {
            instance->Points = progress->progress;
            instance->Rank = progress->rank + 1;
            OnGameEventHistoryChanged.Raise();
        }
    }
}

void GameEventManager::UpdateGameEventRuningElementClaimProgress(GameEventRunningInstanceData& instance) const {
    // The claimed marks come from the player's gifts and not from the reward records: a milestone
    // counts as claimed when it is achieved and its gift is found.
    const GiftManager& gifts = *Game().giftManager;
    instance.Milestone1Claimed = instance.IsMilestone1Achieved() && gifts.HasGameEventGift(instance.Id, 1, true);
    instance.Milestone2Claimed = instance.IsMilestone2Achieved() && gifts.HasGameEventGift(instance.Id, 2, true);
    instance.Milestone3Claimed = instance.IsMilestone3Achieved() && gifts.HasGameEventGift(instance.Id, 3, true);
}

// Goes from the launch to its event id and on to the definition; null when either is unknown.
const GameEventResponseData* GameEventManager::DefinitionOfLaunch(const std::string& launchId) const {
    const GameEventLaunchResponseData* launch = GetGameEventLaunchResponseDataById(launchId);
    return launch ? GetGameEventResponseDataById(launch->event_id) : nullptr;
}

int GameEventManager::GetMaxPassedMilestone(const std::string& launchId) const {
    const GameEventResponseData* event = DefinitionOfLaunch(launchId);
    const GameEventQuestProgressData* progress = GetGameEventQuestProgressDataById(launchId);
    if (!event || !progress) {
        return 0;
    }
    const std::int64_t points = progress->progress;
    const std::int64_t thresholds[] = {event->milestone_3_points, event->milestone_2_points, event->milestone_1_points};
    for (int index = 0; index < 3; ++index) {
        // Thresholds are tried from the highest down, and one of 0 or less is passed over. With
        // milestones at 100, 500 and 1000, 600 points fail at index 0 and pass at index 1, which
        // gives 3 - 1 = 2.
        if (thresholds[index] > 0 && points >= thresholds[index]) {
            return 3 - index;
        }
    }
    return 0;
}

bool GameEventManager::HasLeaderboardReward(const std::string& launchId, int& place) const {
    // The place stays 0 whenever the answer is false. A reward is due once the launch has
    // finished, its definition and progress are known and no leaderboard claim is on record.
    place = 0;
    const GameEventLaunchResponseData* launch = GetGameEventLaunchResponseDataById(launchId);
    const GameEventResponseData* event = DefinitionOfLaunch(launchId);
    const GameEventQuestProgressData* progress = GetGameEventQuestProgressDataById(launchId);
    if (!launch || static_cast<double>(launch->finish_time) > TimersManager::ServerTimeApproximate() || !event ||
        !progress || RecordOf(progress->leaderboard_rewards) > 0) {
        return false;
    }
    // A place below 1 is no place: the player was not ranked.
    const int shown = progress->rank + 1;
    // Only the last rank of a bracket is compared. A rank of 4 is place 5, which fits a bracket
    // ending at 10 but not one ending at 3. Place 0 would fit as well, hence the separate test
    // below.
    const bool inBracket = std::ranges::any_of(event->leaderboard_reward,
                                               [shown](const auto& entry) { return entry.second.LastRank >= shown; });
    if (shown < 1 || !inBracket) {
        return false;
    }
    place = shown;
    return true;
}

bool GameEventManager::IsInFlight(const std::string& launchId, const std::string& eventId, int claimId,
                                  bool leaderboard) const {
    if (!_currentClaimRewardQueueElement) {
        return false;
    }
    const ClaimRewardQueueElement& claim = _currentClaimRewardQueueElement->claim;
    // A launch has one leaderboard reward, so the launch id is enough for it; a milestone must
    // match in event and number too.
    return claim.GameEventInstanceId == launchId && claim.IsLeaderboardReward == leaderboard &&
           (leaderboard || (claim.GameEventId == eventId && claim.ClaimId == claimId));
}

void GameEventManager::BuildClaimRewardQueue() {
    // Rebuilding loses nothing that waits, since a milestone's record is raised only when its
    // claim is sent and a leaderboard's only on success.
    _claimRewardQueue.clear();
    for (const auto& [launchId, progress] : GameEventQuestProgressDataDict) {
        const GameEventResponseData* event = DefinitionOfLaunch(launchId);
        if (!event) {
            continue;
        }
        // Starts after the last recorded milestone: with 1 on record and 3 passed, claims for 2
        // and 3 are queued. The rising order matters, because sending 3 first would raise the
        // record to 3 and make AdvanceClaimRewardQueue skip 2.
        for (int milestone = RecordOf(progress.rewards) + 1; milestone <= GetMaxPassedMilestone(launchId);
             ++milestone) {
            if (!IsInFlight(launchId, event->_id, milestone, false)) {
                _claimRewardQueue.emplace_back(event->_id, launchId, milestone, false, 0, event->name,
                                               event->GameEventCategory);
            }
        }
        int place = 0;
        // The claim on its way must be excluded here, as its record is still 0 until it succeeds.
        if (HasLeaderboardReward(launchId, place) && !IsInFlight(launchId, event->_id, 1, true)) {
            _claimRewardQueue.emplace_back(event->_id, launchId, 1, true, place, event->name, event->GameEventCategory);
        }
    }
}

void GameEventManager::AdvanceClaimRewardQueue() {
    // Sends one claim at a time: the loop goes on past skipped claims and stops as soon as one is
    // on its way.
    while (!_currentClaimRewardQueueElement) {
        // A noted reload goes before the remaining claims. They can stay in the queue, because the
        // load rebuilds it from the new progress before advancing.
        if (_requestGameEventsProgressAfterClaimingReward) {
            _requestGameEventsProgressAfterClaimingReward = false;
            RequestGameEventsProgress(false);
            return;
        }
        if (_claimRewardQueue.empty()) {
            return;
        }
        ClaimRewardQueueElement claim = _claimRewardQueue.front();
        _claimRewardQueue.erase(_claimRewardQueue.begin());
        const GameEventResponseData* event = GetGameEventResponseDataById(claim.GameEventId);
        if (!claim.IsLeaderboardReward) {
            int& record =
                GameEventQuestProgressDataDict[claim.GameEventInstanceId].rewards[Game().user->serverUserId()];
            // Skips a milestone that has been recorded since the queue was built.
            if (record >= claim.ClaimId) {
                continue;
            }
            // Raised before the request goes out, so that a rebuilt queue does not offer the same
            // milestone again. A failure does not lower it; the next full load replaces it.
            record = claim.ClaimId;
        }
        // Both values are copied out first because the claim is moved away in the next step.
        const bool leaderboard = claim.IsLeaderboardReward;
        const std::string launchId = claim.GameEventInstanceId;
        // Set before the request, since OnClaimRewardSuccess ignores an answer when no claim is
        // held. The definition is copied, so a reload of the definitions cannot change it before
        // the answer.
        _currentClaimRewardQueueElement = ClaimInFlight{std::move(claim), event ? *event : GameEventResponseData{}};
        Requests().ClaimGameEventReward({.event_launch_id = launchId}, leaderboard,
                                        Guarded([this](const std::string&) { OnClaimRewardSuccess(); }),
                                        Guarded([this](int code) { OnClaimRewardError(code); }));
    }
}

void GameEventManager::OnClaimRewardSuccess() {
    if (!_currentClaimRewardQueueElement) {
        return;
    }
    const ClaimInFlight done = std::move(*_currentClaimRewardQueueElement);
    _notificationHelper.OnRewardWasClaimed(done.claim);
    Game().giftManager->UpdateGifts(true);
    if (GameEventQuestProgressData* progress = GameEventQuestProgressDataDict.Find(done.claim.GameEventInstanceId)) {
        auto& records = done.claim.IsLeaderboardReward ? progress->leaderboard_rewards : progress->rewards;
        // For a leaderboard claim this stores 1, which makes HasLeaderboardReward answer false
        // from now on.
        records[Game().user->serverUserId()] = done.claim.ClaimId;
    }
    // Must be cleared before the queue advances, or the loop there would not run and the remaining
    // claims would wait.
    _currentClaimRewardQueueElement.reset();
    if (!done.claim.IsLeaderboardReward) {
        OnGameEventMilestoneReached.Raise(done.event, done.claim.ClaimId);
    }
    AdvanceClaimRewardQueue();
}

void GameEventManager::OnClaimRewardError(int code) {
    base::Log::Warning("Failed to claim reward: {}", code);
    // The failed claim is dropped and the next one is tried. A leaderboard claim has no record
    // yet, so the next rebuild queues it again if it is still due.
    _currentClaimRewardQueueElement.reset();
    AdvanceClaimRewardQueue();
}

}  // namespace tidecrown
