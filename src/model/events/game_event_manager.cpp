/*
 * Turns the server's event definitions and launches into the lists of announced, running and ended
 * events, and keeps them current. Definitions have to be saved before launches are handled,
 * because each launch is matched to its definition by id. While the manager is active, every
 * update counts down to the next refresh and moves ended runs into the history. A refresh, which
 * reaching a level or power bound also triggers, empties the lists and fetches definitions, then
 * launches. Leaderboards of ended runs are fetched on demand, one request at a time.
 */
#include "model/events/game_event_manager.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "base/numbers.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/heroes_data.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/gift_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/developer_messages.h"
#include "model/network/messages/login_messages.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/registry/sprites.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

/// A schedule from the server may put a run at any distance, as far as a double reaches.
std::int64_t Truncated(double seconds) {
    return base::ToInt64(seconds);
}

// Drops the fraction of the server time so that spans taken from it are whole seconds: an end at
// 500 seen at 120.7 is 380 away.
std::int64_t WholeSecondsNow() {
    return Truncated(TimersManager::ServerTimeApproximate());
}

/// The smaller in single precision, cut to whole seconds, as the server's own schedule does.
std::int64_t SmallerOf(std::int64_t a, std::int64_t b) {
    // A float holds whole numbers exactly up to 16777216, so a longer span can come back slightly
    // rounded: 16777217 returns as 16777216.
    return Truncated(std::min(static_cast<float>(a), static_cast<float>(b)));
}

// Keeps the low 32 bits and reads them as signed, so a value beyond the int range wraps and does
// not saturate: 4294967297 becomes 1.
int Low32(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

/// The bound that comes nearer: the first one found, then whichever is smaller.
template <class T>
void NearerBound(T& next, T candidate) {
    // Zero means that no bound is known yet, so it is replaced rather than compared: 12 turns 0
    // into 12, a later 15 leaves 12, and 9 makes it 9. A plain minimum would stay at 0.
    next = next == 0 ? candidate : std::min(next, candidate);
}

// Offers the next edge of a target range that the player's value has yet to reach. For a range of
// 10 to 20, a value of 5 offers 10, a value from 10 to 19 offers 20, and 20 or more offers
// nothing.
template <class T>
void BoundAhead(T& next, T value, T min, T max) {
    if (min > value) {
        NearerBound(next, min);
    } else if (max > value) {
        NearerBound(next, max);
    }
}

// The id serves both as the text key of the title and, in AddRewards, as the key of the reward
// line.
RewardItemData ResourceLine(const SpriteConfig* icon, const char* id, double amount) {
    return {.Icon = icon, .title = LM::_(id), .amount = Formatter::FormatResourceAmount(amount, 999)};
}

// Gives no line when the code names no hero shard, which lets AddRewards use it to test a code
// whose kind it does not know.
std::optional<RewardItemData> ShardLine(const std::string& code, int amount) {
    if (const base::Ref<ShardData> shard = Design().heroesData->GetHeroShardData(code)) {
        return RewardItemData{.Icon = shard->SpriteIcon(),
                              .title = LM::_(shard->LocalizationKey()),
                              .amount = Formatter::FormatNumber(std::int64_t{amount})};
    }
    return std::nullopt;
}

// Serves running and history instances alike, since both have the same bracket list. It appends
// without clearing, so the instance must be a new one.
template <class Instance>
void FillBrackets(Instance& instance, const GameEventResponseData& event) {
    for (const auto& [key, bracket] : event.leaderboard_reward) {
        auto reward = base::Make<GameEventLeaderboardRewardData>();
        reward->LowestRank = bracket.FirstRank;
        reward->HighestRank = bracket.LastRank;
        GameEventManager::AddRewards(reward->Content, &bracket.Content);
        instance.LeaderboardRewardDataList.push_back(std::move(reward));
    }
}

// Sets what running and ended events have in common. Texts are resolved here, once, so the
// instance holds finished wording and not text keys.
template <class Instance>
void FillCommon(Instance& instance, const GameEventResponseData& event, const std::string& id) {
    // The name and the description may both contain placeholders that the challenges fill, so the
    // values are gathered before either text is looked up.
    const TextParameters parameters = ChallengeTextParameters(event);
    instance.Id = id;
    instance.Name = LM::_(event.name, parameters);
    instance.Description = LM::_(event.description, parameters);
    instance.Category = event.GameEventCategory;
    // Without an icon name both images stay null. A name such as "storm" gives "Events/storm" for
    // the image and "Events/storm_list" for the list.
    if (!event.icon.empty()) {
        const std::string image = "Events/" + event.icon;
        const std::string list = image + "_list";
        instance.Image = Sprites::CreateSpriteConfig(image, image);
        instance.ImageList = Sprites::CreateSpriteConfig(list, list);
    }
    instance.RequiredMilestonePoints1 = Low32(event.milestone_1_points);
    instance.RequiredMilestonePoints2 = Low32(event.milestone_2_points);
    instance.RequiredMilestonePoints3 = Low32(event.milestone_3_points);
    FillBrackets(instance, event);
}

/// Replaces the contents of the brackets that both lists have; the bounds stay.
void ReplaceBracketContents(const std::vector<base::Ref<GameEventLeaderboardRewardData>>& brackets,
                            const base::OrderedMap<std::string, GameEventRankRewardResponseData>& rewards) {
    // Brackets and rewards are paired by position, not by key. With three brackets and two rewards
    // the third bracket keeps its old content; with more rewards than brackets the surplus is
    // ignored.
    size_t index = 0;
    for (const auto& [key, reward] : rewards) {
        if (index >= brackets.size()) {
            break;
        }
        // AddRewards only adds to its target, so the old lines have to go first.
        brackets[index]->Content.clear();
        GameEventManager::AddRewards(brackets[index]->Content, &reward.Content);
        ++index;
    }
}

}  // namespace

// Definitions come before launches because the history and running lists look them up. The
// subscriptions come last, so their callbacks find the level and power bounds already computed.
void GameEventManager::Init(const GameEventsResponseData& events, const GameEventLaunchesResponseData& launches) {
    state = GameEventManagerState::Initialization;
    SaveGameEventsResponseData(events);
    OnGameEventLaunchesRequestComplete(launches);
    Game().giftManager->SubscribeToListChanged(this, &GameEventManager::OnGiftItemListChanged);
    Game().statistics->SubscribeToPowerChange(this, &GameEventManager::OnPowerChange);
    Game().buildings->SubscribeToBuildingUpdates(this, &GameEventManager::OnBuildingUpgrade);
}

// Undoes the three subscriptions of Init and stops the progress routine, so that no callback
// reaches the manager after a reset. A subscription added to Init needs its counterpart here.
void GameEventManager::Reset() {
    BaseManager::Reset();
    Game().giftManager->UnsubscribeFromListChanged(this, &GameEventManager::OnGiftItemListChanged);
    Game().statistics->UnsubscribeFromPowerChange(this, &GameEventManager::OnPowerChange);
    Game().buildings->UnsubscribeFromBuildingUpdates(this, &GameEventManager::OnBuildingUpgrade);
    _requestProgressRoutine.Stop();
}

void GameEventManager::Update(float deltaTime) {
    if (state == GameEventManagerState::Active) {
        UpdateActiveState(deltaTime);
    }
}

// The player's level is that of the highest town hall, or 0 when there is none.
int GameEventManager::GetCurrentPlayerLevel() {
    const auto townHall = Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDTOWNHALL);
    return townHall ? townHall->level : 0;
}

// Counts as 0 until statistics are there.
std::int64_t GameEventManager::GetCurrentPlayerPower() {
    const auto& statistics = Game().statistics->statisticsData;
    return statistics ? statistics->power.global_power : 0;
}

// Keeps the definitions that suit the player's present level and power, and notes the nearest
// level and power at which that choice could change.
void GameEventManager::SaveGameEventsResponseData(const GameEventsResponseData& message) {
    _gameEventResponseDataDict.clear();
    const int level = GetCurrentPlayerLevel();
    const std::int64_t power = GetCurrentPlayerPower();
    _nextPlayerLevel = 0;
    _nextPlayerPower = 0;
    // Each definition is taken by copy, because it is initialised here and then moved into the
    // dictionary while the message stays const.
    for (GameEventResponseData event : message.events) {
        if (!event.Init()) {
            continue;
        }
        // Bounds are collected before the validity check on purpose: a definition the player is
        // still too low for is not stored, yet its minimum is what tells when to fetch again. At
        // level 8, a target starting at 10 sets the next level to 10.
        if (const auto& target = event.target) {
            BoundAhead(_nextPlayerLevel, level, target->MinLevel, target->MaxLevel);
            BoundAhead(_nextPlayerPower, power, target->MinPower, target->MaxPower);
        }
        if (event.IsValid(level, power)) {
            // The id is copied out first, since the definition that holds it is moved in the same
            // call.
            const std::string id = event._id;
            _gameEventResponseDataDict.TryAdd(id, std::move(event));
        }
    }
}

// Second step of a refresh: the launches are requested after the new definitions are stored, so
// their answer is matched against those.
void GameEventManager::OnGameEventResponseReceived() {
    SaveGameEventsResponseData(LoginManager::LoginData().events);
    Game().online->LoginManager().UpdateLoginData(
        OnlineConstants::EVENTS_LAUNCHES(),
        Guarded([this] { OnGameEventLaunchesRequestComplete(LoginManager::LoginData().eventLaunches); }));
}

void GameEventManager::OnGameEventLaunchesRequestComplete(const GameEventLaunchesResponseData& message) {
    // The list and the dictionary hold separate copies of each launch. A later change to a launch
    // has to be written to both.
    _gameEventLaunchResponseDataList = message.launches;
    _gameEventLaunchResponseDataDict.clear();
    for (const GameEventLaunchResponseData& launch : message.launches) {
        _gameEventLaunchResponseDataDict.TryAdd(launch._id, launch);
    }
    InitHistoryGameEvents();
    InitRunningGameEvents();
    RequestGameEventsProgress(false);
    // Comes after InitRunningGameEvents, as the helper is set up from the list built there.
    _notificationHelper.Init(_gameEventRunningInstanceDataList);
}

void GameEventManager::InitHistoryGameEvents() {
    _gameEventHistoryInstanceDataList.clear();
    for (const GameEventLaunchResponseData& launch : _gameEventLaunchResponseDataList) {
        // A launch whose definition was not kept for this player is left out of the history.
        const GameEventResponseData* event = GetGameEventResponseDataById(launch.event_id);
        if (event && static_cast<double>(launch.finish_time) <= TimersManager::ServerTime()) {
            AddGameEventHistoryElement(*event, launch.start_time, launch.finish_time, launch._id);
        }
    }
    // Sorting before the cut makes the entries that stay the ones that ended last.
    SortHistory();
    if (_gameEventHistoryInstanceDataList.size() > MAX_EVENT_HISTORY_ENTRIES) {
        _gameEventHistoryInstanceDataList.resize(MAX_EVENT_HISTORY_ENTRIES);
    }
    OnGameEventHistoryChanged.Raise();
}

// Rebuilds the running list from the definitions, not from the launches, so an event without a
// launch can appear too. It also works out when the next refresh is due.
void GameEventManager::InitRunningGameEvents() {
    const double now = TimersManager::ServerTimeApproximate();
    _gameEventRunningInstanceDataList.clear();
    _gameEventRunningInstanceDataDict.clear();
    std::int64_t nextAnnouncement = 0;
    std::int64_t bound = 0;
    for (const auto& [id, event] : _gameEventResponseDataDict) {
        const GameEventTimeData time = GetGameEventTimeData(event, bound);
        // An event ending exactly now is already over, which agrees with the check in
        // InitHistoryGameEvents.
        if (static_cast<double>(time.actualEndTime) <= now) {
            continue;
        }
        // An event not yet announced stays out of the list, but the refresh timer is set so that
        // it is picked up when its announcement comes.
        if (static_cast<double>(time.actualAnnounceTime) > now) {
            const std::int64_t untilAnnouncement = time.actualAnnounceTime - Truncated(now);
            nextAnnouncement =
                nextAnnouncement <= 0 ? untilAnnouncement : SmallerOf(nextAnnouncement, untilAnnouncement);
            continue;
        }
        // The bound is handed to the next call, which returns the smaller of it and that event's
        // own time left. Events ending in 500 and then 300 seconds leave it at 300.
        bound = time.timeLeftUntillEventEnd;
        AddGameEventRunningElement(event, time);
        const auto secondsLeft = Truncated(static_cast<double>(time.actualEndTime) - now);
        // Raised for each event while the list is still being filled and is unsorted;
        // OnGameEventRunningChanged follows once it is complete.
        OnGameEventInit.Raise(event, secondsLeft);
    }
    std::ranges::stable_sort(_gameEventRunningInstanceDataList, &GameEventRunningInstanceData::CompareFunction);
    // The refresh comes at the earlier of the next announcement and the next end: 200 and 300 give
    // 200. If only one is known, the other is 0 and the maximum below picks the known one; if
    // neither is, the timer stays at 0, which means no refresh is planned.
    if (nextAnnouncement > 0 && bound > 0) {
        _timeLeftUntillUpdate = static_cast<float>(std::min(nextAnnouncement, bound));
    } else {
        _timeLeftUntillUpdate = static_cast<float>(std::max<std::int64_t>({nextAnnouncement, bound, 0}));
    }
    OnGameEventRunningChanged.Raise();
}

// Works out the run of a definition from its latest launch, or from its own schedule when it has
// none. The bound is the shortest time left found so far, with 0 or less meaning none.
GameEventTimeData GameEventManager::GetGameEventTimeData(const GameEventResponseData& event, std::int64_t bound) const {
    const GameEventLaunchResponseData* latest = nullptr;
    for (const GameEventLaunchResponseData& launch : _gameEventLaunchResponseDataList) {
        // The launch that starts last wins, and among equal starts the one later in the list.
        if (launch.event_id == event._id && (!latest || launch.start_time >= latest->start_time)) {
            latest = &launch;
        }
    }
    GameEventTimeData time;
    time.latestEventActivationTime =
        latest ? latest->start_time : Truncated(event.start_time + event.start_time_offset);
    time.actualStartTime = GameEventResponseData::GetActualStartTime(time.latestEventActivationTime, event);
    time.actualAnnounceTime = Truncated(static_cast<double>(time.actualStartTime) - event.announcement_duration);
    // A run without a launch of its own, or whose launch ends before it starts, lasts one run's length.
    time.actualEndTime = latest && latest->finish_time > time.actualStartTime
                             ? latest->finish_time
                             : time.actualStartTime + Truncated(event.event_duration);
    const std::int64_t left = time.actualEndTime - WholeSecondsNow();
    time.timeLeftUntillEventEnd = bound <= 0 ? left : SmallerOf(bound, left);
    // Without a launch the definition's id stands in, so an instance's id is not always a launch
    // id.
    time.id = latest ? latest->_id : event._id;
    return time;
}

void GameEventManager::AddGameEventRunningElement(const GameEventResponseData& event, const GameEventTimeData& time) {
    auto instance = base::Make<GameEventRunningInstanceData>();
    FillCommon(*instance, event, time.id);
    instance->StartTime = time.actualStartTime;
    instance->AnnouncementTime = time.actualAnnounceTime;
    instance->EndTime = time.actualEndTime;
    for (const auto& [key, columns] : event.challenge) {
        instance->AddChallenge(columns);
    }
    AddRewards(instance->Milestone1Reward, &event.milestone_1_reward);
    AddRewards(instance->Milestone2Reward, &event.milestone_2_reward);
    AddRewards(instance->Milestone3Reward, &event.milestone_3_reward);
    // Comes after the id and the milestone points are set, and before the instance is put in the
    // lists.
    UpdateGameEventRuningElementClaimProgress(*instance);
    // The list and the dictionary refer to the same instance, so a change made through one is seen
    // through the other. Both must be updated when an instance is added or removed.
    _gameEventRunningInstanceDataList.push_back(instance);
    _gameEventRunningInstanceDataDict[instance->Id] = instance;
}

// The new entry has no leaderboard rows, and its points and rank start at 0. It is appended at the
// end, so the caller has to sort.
void GameEventManager::AddGameEventHistoryElement(const GameEventResponseData& event, std::int64_t start,
                                                  std::int64_t end, const std::string& id) {
    auto instance = base::Make<GameEventHistoryInstanceData>();
    FillCommon(*instance, event, id);
    instance->StartTimeSeconds = start;
    instance->EndTimeSeconds = end;
    _gameEventHistoryInstanceDataList.push_back(std::move(instance));
}

void GameEventManager::SortHistory() {
    std::ranges::stable_sort(_gameEventHistoryInstanceDataList, &GameEventHistoryInstanceData::CompareFunction);
}

// Adds one display line per reward to the target without clearing it; a caller that refills a list
// clears it first. A null reward adds nothing.
void GameEventManager::AddRewards(RewardItems& target, const GameEventRewardResponseData* reward) {
    if (!reward) {
        return;
    }
    const GameEventResourceRewardResponseData& resources = reward->Resources;
    const std::pair<const char*, std::pair<const SpriteConfig*, double>> lines[] = {
        {"Resource1", {Sprites::RESOURCE1, resources.Resource1}},
        {"Resource2", {Sprites::RESOURCE2, resources.Resource2}},
        {"Resource3", {Sprites::RESOURCE3, resources.Resource3}},
        {"Resource4", {Sprites::RESOURCE4, resources.Resource4}},
        {"hard_currency", {Sprites::PaxHC, resources.hard_currency}},
        {"alliance_currency", {Sprites::PaxAC, resources.alliance_currency}},
    };
    // A resource with an amount of 0 or less gets no line.
    for (const auto& [id, line] : lines) {
        if (line.second > 0) {
            target.TryAdd(id, ResourceLine(line.first, id, line.second));
        }
    }
    for (const auto& [code, amount] : reward->ShopItems) {
        if (amount < 1) {
            continue;
        }
        // A shop code can name either an item or a hero shard. The item table is asked first, and
        // a code found in neither is logged and skipped.
        if (const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code)) {
            // An item without an image name still gets its line, with a null icon.
            target.TryAdd(code, {.Icon = item->image_name.empty() ? nullptr : item->GetIcon(),
                                 .title = ConsumableItemsData::GetFormatedText(*item, item->name),
                                 .amount = Formatter::FormatNumber(std::int64_t{amount})});
        } else if (auto shard = ShardLine(code, amount)) {
            target.TryAdd(code, std::move(*shard));
        } else {
            base::Log::Warning("Could not find reward: {}", code);
        }
    }
    for (const auto& [code, amount] : reward->Shards) {
        if (auto shard = ShardLine(code, amount)) {
            target.TryAdd(code, std::move(*shard));
        }
    }
}

void GameEventManager::UpdateActiveState(float deltaTime) {
    // Zero means that no refresh is planned. The check makes the refresh fire once: with 0.01
    // seconds left, a step of 0.02 passes zero, calls Invalidate and leaves the timer at 0.
    if (_timeLeftUntillUpdate > 0) {
        _timeLeftUntillUpdate -= deltaTime;
        if (_timeLeftUntillUpdate <= 0) {
            _timeLeftUntillUpdate = 0;
            Invalidate();
        }
    }
    // If Invalidate has just run, the list is empty and this block is skipped for the frame.
    if (!_gameEventRunningInstanceDataList.empty()) {
        OnGameEventRunningUpdate.Raise();
        MoveEndedToHistory();
    }
    _notificationHelper.Update(deltaTime);
}

void GameEventManager::MoveEndedToHistory() {
    const double now = TimersManager::ServerTimeApproximate();
    // Walks a copy of the list, because ended instances are erased from the original inside the
    // loop. The copy also keeps each instance alive until its history entry is made.
    for (const auto& instance : RunningList(_gameEventRunningInstanceDataList)) {
        if (static_cast<double>(instance->EndTime) >= now) {
            continue;
        }
        std::erase(_gameEventRunningInstanceDataList, instance);
        _gameEventRunningInstanceDataDict.erase(instance->Id);
        // Without a definition the run leaves the running list and gets no history entry.
        if (const GameEventResponseData* event = DefinitionOfLaunch(instance->Id)) {
            AddGameEventHistoryElement(*event, instance->StartTime, instance->EndTime, instance->Id);
            SortHistory();
            OnGameEventHistoryChanged.Raise();
            // Progress is asked for again only if the player had scored in the run that ended.
            if (instance->PointsReceived > 0) {
                RequestGameEventsProgress(true);
            }
        }
    }
}

// Starts a refresh: forgets what was built from the last answers and requests the definitions,
// whose answer in turn requests the launches. Listeners are told at once and see empty lists until
// both have arrived.
void GameEventManager::Invalidate() {
    _gameEventResponseDataDict.clear();
    _gameEventLaunchResponseDataList.clear();
    _gameEventLaunchResponseDataDict.clear();
    GameEventQuestProgressDataDict.clear();
    _gameEventHistoryInstanceDataList.clear();
    _gameEventRunningInstanceDataList.clear();
    _gameEventRunningInstanceDataDict.clear();
    // The new history starts with empty leaderboards, which must be fetched again.
    _processedLeaderboards.clear();
    OnGameEventHistoryChanged.Raise();
    OnGameEventRunningChanged.Raise();
    _timeLeftUntillUpdate = 0;
    // With the bounds at 0, OnPowerChange and OnBuildingUpgrade cannot start another refresh
    // before new definitions set them.
    _nextPlayerLevel = 0;
    _nextPlayerPower = 0;
    // Leaving the active state makes Update skip its work, so nothing counts down or moves to the
    // history while the lists are empty.
    state = GameEventManagerState::Initialization;
    Game().online->LoginManager().UpdateLoginData(OnlineConstants::EVENTS(),
                                                  Guarded([this] { OnGameEventResponseReceived(); }));
    _requestProgressRoutine.Stop();
    _requestProgressRoutine = {};
}

void GameEventManager::OnPowerChange() {
    // A bound of 0 means that no target lies ahead. With a bound of 5000, a rise from 4900 to 5100
    // starts a refresh, as the value need not hit the bound exactly.
    if (_nextPlayerPower > 0 && GetCurrentPlayerPower() >= _nextPlayerPower) {
        Invalidate();
    }
}

// Which building changed does not matter: the town hall level is read afresh and compared with the
// bound.
void GameEventManager::OnBuildingUpgrade(const base::Ref<BuildingInfo>& /*building*/, BuildAction /*action*/,
                                         BuildEvent /*event*/) {
    if (_nextPlayerLevel > 0 && GetCurrentPlayerLevel() >= _nextPlayerLevel) {
        Invalidate();
    }
}

void GameEventManager::OnGiftItemListChanged() {
    UpdateRunningGameEventsProgress();
}

// Returns null when no ended run has the id.
base::Ref<GameEventHistoryInstanceData> GameEventManager::GetGameEventHistoryDataById(const std::string& id) const {
    const auto found = std::ranges::find(_gameEventHistoryInstanceDataList, id, &GameEventHistoryInstanceData::Id);
    return found == _gameEventHistoryInstanceDataList.end() ? nullptr : *found;
}

base::Ref<GameEventRunningInstanceData> GameEventManager::GetGameEventRunningElement(const std::string& id) const {
    const auto found = std::ranges::find(_gameEventRunningInstanceDataList, id, &GameEventRunningInstanceData::Id);
    return found == _gameEventRunningInstanceDataList.end() ? nullptr : *found;
}

// Replaces the rewards of the launches named in the message. Launches that are neither running nor
// in the history are ignored, and each list is announced at most once, after all rows are applied.
void GameEventManager::UpdateGameEventsRewards(const GameEventsRewardsChangedResponseData& changes) {
    bool runningChanged = false;
    bool historyChanged = false;
    for (const auto& [launchId, rewards] : changes.rewards_data) {
        if (const auto running = _gameEventRunningInstanceDataDict.ValueOr(launchId)) {
            for (auto [target, reward] : {std::pair{&running->Milestone1Reward, &rewards.milestone_1_reward},
                                          std::pair{&running->Milestone2Reward, &rewards.milestone_2_reward},
                                          std::pair{&running->Milestone3Reward, &rewards.milestone_3_reward}}) {
                target->clear();
                AddRewards(*target, reward);
            }
            ReplaceBracketContents(running->LeaderboardRewardDataList, rewards.leaderboard_reward);
            runningChanged = true;
        } else if (const auto history = GetGameEventHistoryDataById(launchId)) {
            // History entries hold no milestone rewards, so only their brackets are replaced.
            ReplaceBracketContents(history->LeaderboardRewardDataList, rewards.leaderboard_reward);
            historyChanged = true;
        }
    }
    if (runningChanged) {
        OnGameEventRunningChanged.Raise();
    }
    if (historyChanged) {
        OnGameEventHistoryChanged.Raise();
    }
}

// Applies new finish times to runs in the running list; rows for other launches are skipped, and
// null changes nothing.
void GameEventManager::UpdateRunningEventsFinishTime(const std::vector<GlobalEventsSpeedupResponseItem>* rows) {
    if (!rows) {
        return;
    }
    for (const GlobalEventsSpeedupResponseItem& row : *rows) {
        if (const auto running = GetGameEventRunningElement(row.event_launch_id)) {
            running->EndTime = row.finish_time;
            // The time is kept in the instance, the dictionary and the list. The list has to
            // change too, because GetGameEventTimeData reads it when the running events are
            // rebuilt. An instance that carries its definition's id has no launch to update.
            if (GameEventLaunchResponseData* launch = _gameEventLaunchResponseDataDict.Find(row.event_launch_id)) {
                launch->finish_time = row.finish_time;
                for (GameEventLaunchResponseData& listed : _gameEventLaunchResponseDataList) {
                    if (listed._id == row.event_launch_id) {
                        listed.finish_time = row.finish_time;
                    }
                }
            }
        }
    }
}

// Leaderboards of ended runs

void GameEventManager::GetGameEventHistoryLeaderboard(const std::string& launchId) {
    // Nothing is sent for a leaderboard already fetched or now being fetched. A failed one is
    // stored as false, so it can be asked for again.
    if (_processedLeaderboards.ValueOr(launchId, false) || _currentRequestingLeaderboardGameEventId == launchId) {
        return;
    }
    // The latest request goes to the front, and an earlier place in the queue is given up: asking
    // for B with A, B waiting gives B, A.
    std::erase(_requestingLeaderboardGameEventIdQueue, launchId);
    _requestingLeaderboardGameEventIdQueue.insert(_requestingLeaderboardGameEventIdQueue.begin(), launchId);
    AdvanceLeaderboardQueue();
}

// Sends the next request if none is under way. It is called after a request is queued and after
// each answer or failure, which keeps the queue moving.
void GameEventManager::AdvanceLeaderboardQueue() {
    if (_currentRequestingLeaderboardGameEventId || _requestingLeaderboardGameEventIdQueue.empty()) {
        return;
    }
    // Copied, not referenced, because the next line erases the element it comes from.
    const std::string launchId = _requestingLeaderboardGameEventIdQueue.front();
    _requestingLeaderboardGameEventIdQueue.erase(_requestingLeaderboardGameEventIdQueue.begin());
    // Set before the request goes out, so that a callback finds it in place and its reset is not
    // overwritten.
    _currentRequestingLeaderboardGameEventId = launchId;
    Requests().GetGameEventLeaderboard({.quest_id = launchId},
                                       Guarded([this, launchId](const GameEventLeaderboardResponseData& answer) {
                                           OnLeaderboardReceived(launchId, answer);
                                       }),
                                       Guarded([this, launchId](int /*code*/) { OnLeaderboardFailed(launchId); }));
}

void GameEventManager::OnLeaderboardReceived(const std::string& launchId,
                                             const GameEventLeaderboardResponseData& answer) {
    _processedLeaderboards[launchId] = true;
    if (const auto history = GetGameEventHistoryDataById(launchId)) {
        std::vector<GameEventHistoryRankEntryData>& rows = history->rankList;
        // The answer replaces earlier rows, so a repeated fetch does not double them.
        rows.clear();
        const std::string& me = Game().user->serverUserId();
        // Users, clans and kingdoms are written to one common row list, each with its own test for
        // whether the row is the player's own.
        for (const auto& user : answer.leaderboard.users) {
            const base::Ref<HeroData> hero =
                user.hero_id.empty() ? nullptr : Design().heroesData->GetHeroData(user.hero_id);
            rows.push_back({.Name = UserData::GetFullName(user.user_name, user.alliance_tag),
                            .Points = static_cast<int>(user.progress),
                            .Image = hero ? hero->GetIcon() : Sprites::CHAT_AVATAR,
                            .IsOwner = user.user_id == me});
        }
        const AllianceManager& alliance = *Game().alliance;
        for (const auto& clan : answer.leaderboard.clans) {
            std::string name = clan.name;
            if (!name.empty() && !clan.tags.empty() && !clan.tags.front().empty()) {
                // A clan with the tag ABC and the name Wolves is shown as "{ABC} Wolves"; without
                // a name or a first tag the name stays as it is.
                name = "{" + clan.tags.front() + "} " + name;
            }
            const SpriteConfig* icon = clan.icon.empty() ? nullptr : Sprites::GetAliianceIconConfig(clan.icon);
            rows.push_back({.Name = std::move(name),
                            .Points = static_cast<int>(clan.progress),
                            .Image = icon ? icon : Sprites::ALLIANCE_ICON_3,
                            .IsOwner = alliance.IsInAlliance() && alliance.UserAlliance()->id == clan.clan_id});
        }
        for (const auto& kingdom : answer.leaderboard.kingdoms) {
            rows.push_back({.Name = kingdom.name,
                            .Points = static_cast<int>(kingdom.progress),
                            .IsOwner = kingdom.kingdom_id == Game().user->KingdomId()});
        }
        // Highest points first; rows with equal points keep the order in which they were added.
        std::ranges::stable_sort(rows, std::greater{}, &GameEventHistoryRankEntryData::Points);
        OnGameEventHistoryLeaderboardChanged.Raise(launchId);
    }
    // The current id must be cleared before advancing, since AdvanceLeaderboardQueue returns at
    // once while one is set.
    _currentRequestingLeaderboardGameEventId.reset();
    AdvanceLeaderboardQueue();
}

// The failed launch is not queued again by itself; the queue goes on with the next one.
void GameEventManager::OnLeaderboardFailed(const std::string& launchId) {
    _processedLeaderboards[launchId] = false;
    _currentRequestingLeaderboardGameEventId.reset();
    AdvanceLeaderboardQueue();
}

// Goes from the launch to its definition and takes the placeholders from the challenges there. If
// either is not found, the empty set of parameters is returned.
TextParameters GameEventManager::LaunchTextParameters(const std::string& eventLaunchId) const {
    if (const auto launch = GetGameEventLaunchResponseDataById(eventLaunchId)) {
        if (const auto event = GetGameEventResponseDataById(launch->event_id)) {
            return ChallengeTextParameters(*event);
        }
    }
    return GameEventResponseData::GetEmptyLocalizationParameters();
}

}  // namespace tidecrown
