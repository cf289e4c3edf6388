/*
 * Runs a cargo quest from offer to reward: server answers fill the two lists, a finished timer
 * makes the cargo collectable, and a claim fetches the reward and removes the entry. In
 * cargoState, OFFLOAD marks an offer still waiting and COLLECT is what ClaimCargoQuest demands.
 * AddQuest does not replace a listed index, so old offers are dropped before new ones are added.
 * Both lists share one claim queue with a single request open at a time, and its answer, good or
 * bad, sends the next.
 */
#include "model/events/quests/timed_quests_manager.h"

#include <algorithm>

#include "base/log.h"
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/network/login/login_manager.h"
#include "model/network/messages/login_messages.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/online_constants.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"

namespace tidecrown {

void TimedQuestsManager::Init(const TimedQuestsGetResponseData& data) {
    // Subscribes first, because InitQuestsLists may create a timer whose end the handler should
    // see.
    Game().timers->SubscribeToTimerComplete(this, &TimedQuestsManager::OnCargoTimerFinish);
    InitQuestsLists(data);
}

void TimedQuestsManager::Reset() {
    BaseManager::Reset();
    Game().timers->UnsubscribeFromTimerComplete(this, &TimedQuestsManager::OnCargoTimerFinish);
}

// Renews the login data and takes it in as at login, so unloading and collectable entries stay,
// unlike with GetCurrentQuests. The callback captures nothing and finds the manager through Game()
// when the answer comes.
void TimedQuestsManager::UpdateCargoQuests() {
    Game().online->LoginManager().UpdateLoginData(OnlineConstants::GET_CARGO_QUESTS(), [] {
        Game().cargo->InitQuestsLists(LoginManager::LoginData().timedQuests);
    });
}

void TimedQuestsManager::InitQuestsLists(const TimedQuestsGetResponseData& data) {
    // The timer of the next offer comes with the offer alone: without it nothing would ask for that offer.
    if (data.task) {
        Game().timers->CreateTimer(*data.task);
    }
    // Cargo past the offer stage keeps its entry, and AddQuest then ignores the server's quest
    // under the same index: with 2 unloading, a new quest 2 is not taken in.
    DropOffers(addedCargoQuests);
    DropOffers(addedAllianceCargoQuests);
    AddAll(data.normal_cargo_quests, CargoType::NORMAL, true);
    AddAll(data.alliance_cargo_quests, CargoType::ALLIANCE, true);
    OnQuestsReceived.Raise();
}

void TimedQuestsManager::AddAll(const base::OrderedMap<std::string, CargoQuestItem>& offer, CargoType type,
                                bool track) {
    for (const auto& [index, quest] : offer) {
        AddQuest(quest, type, index);
        if (track && quest.status == "DONE") {
            OnCargoQuestTrack.Raise(quest, QuestStatus::Achieved, type);
        }
    }
}

// A listed index returns before the other checks, so it leaves no warning. Otherwise 12 is listed
// under its text and also kept as a number, which the claim request sends.
void TimedQuestsManager::AddQuest(const CargoQuestItem& quest, CargoType type, const std::string& index) {
    CargoQuests* list = ListOf(type);
    if (!list || list->contains(index)) {
        return;
    }
    const CargoState* state = Design().timedQuestsData->cargoStateDictionary.Find(quest.status);
    const std::optional<int> number = base::ParseInt(index);
    if (!state || !number || !std::ranges::all_of(index, [](char c) { return c >= '0' && c <= '9'; })) {
        base::Log::Warning("Cargo quest {} with status '{}' left out", index, quest.status);
        return;
    }
    auto item = base::Make<CargoQuestInstanceItem>();
    item->questItem = quest;
    item->cargoType = type;
    item->cargoState = *state;
    item->index = *number;
    list->TryAdd(index, item);
}

void TimedQuestsManager::GetCurrentQuests() {
    Requests().GetCargoQuests(Guarded([this](const TimedQuestsGetResponseData& data) {
        // Clearing inside the answer lets the lists keep their content while the request runs.
        // Entries of every state are replaced here, not offers alone.
        addedCargoQuests.clear();
        addedAllianceCargoQuests.clear();
        AddAll(data.normal_cargo_quests, CargoType::NORMAL, false);
        AddAll(data.alliance_cargo_quests, CargoType::ALLIANCE, false);
        OnQuestsReceived.Raise();
    }));
}

// Does not test the rule itself; IsRefreshPosible is for the caller to ask first. The type must be
// one that ListOf knows, since its result is used unchecked. onRefreshed may be empty and runs
// before the event.
void TimedQuestsManager::RefreshCurrentQuests(CargoType type, const base::Action<>& onRefreshed) {
    Requests().CargoChance(
        TimedQuestsChanceRequestData(type),
        Guarded([this, type, onRefreshed](const TimedQuestsChanceResponseData& data) {
            DropOffers(*ListOf(type));
            AddAll(type == CargoType::NORMAL ? data.normal_cargo_quests : data.alliance_cargo_quests, type, false);
            Game().notifications->CreateNotification(base::Make<TaskNotification>(base::Ref<ItemData>()));
            if (onRefreshed) {
                onRefreshed();
            }
            OnQuestsRefreshed.Raise();
        }));
}

bool TimedQuestsManager::IsRefreshPosible(CargoType type) const {
    const CargoQuests* list = ListOf(type);
    if (!list) {
        return false;
    }
    // A full list still allows a refresh while it holds an offer: 2 slots with one offer and one
    // unloading entry pass, 2 unloading entries do not.
    return std::ssize(*list) < GetSlots() ||
           std::ranges::any_of(
               *list, [](const auto& entry) { return entry.second->cargoState == CargoState::OFFLOAD; });
}

// The fallback of 1 covers a missing ship, a level without design data and a level without the
// SLOTS entry.
int TimedQuestsManager::GetSlots() const {
    const base::Ref<BuildingInfo> ship = CargoShip();
    if (!ship) {
        return 1;
    }
    const base::Ref<BuildingLevel> level = Design().buildingData->GetBuildingLevel(ship->building_code, ship->level);
    const double* slots = level ? level->extradata.Find(SLOTS) : nullptr;
    return slots ? base::ToInt(*slots) : 1;
}

base::Ref<BuildingInfo> TimedQuestsManager::CargoShip() const {
    return Game().buildings->GetBuildingMaxLevelOfId(BuildingId::BLDBLACKMARKETSHIP);
}

TimedQuestsManager::CargoQuests* TimedQuestsManager::ListOf(CargoType type) {
    switch (type) {
        case CargoType::NORMAL:
            return &addedCargoQuests;
        case CargoType::ALLIANCE:
            return &addedAllianceCargoQuests;
    }
    return nullptr;
}

// Borrows the mutable overload to keep one mapping, so that overload must not modify the object.
const TimedQuestsManager::CargoQuests* TimedQuestsManager::ListOf(CargoType type) const {
    return const_cast<TimedQuestsManager*>(this)->ListOf(type);
}

void TimedQuestsManager::DropOffers(CargoQuests& list) {
    for (const std::string& index : list.Keys()) {
        if (list.at(index)->cargoState == CargoState::OFFLOAD) {
            list.erase(index);
        }
    }
}

int TimedQuestsManager::GetCargoQuestsNumber(CargoType type, CargoState state) const {
    const CargoQuests* list = type == CargoType::NORMAL     ? &addedCargoQuests
                              : type == CargoType::ALLIANCE ? &addedAllianceCargoQuests
                                                            : nullptr;
    if (!list) {
        return 0;
    }
    return static_cast<int>(
        std::ranges::count_if(*list, [state](const auto& entry) { return entry.second->cargoState == state; }));
}

TimedQuestsManager::CargoQuests* TimedQuestsManager::ListOf(const TimerCalv& timer) {
    switch (timer.timerType()) {
        case TimerType::cargo_quests:
            return &addedCargoQuests;
        case TimerType::alliance_cargo_quests:
            return &addedAllianceCargoQuests;
        default:
            return nullptr;
    }
}

// Null when the timer is not a cargo timer, carries no offload data, or names an index no longer
// listed.
base::Ref<CargoQuestInstanceItem> TimedQuestsManager::GetOffloadedQuestItemFrom(const TimerCalv& timer) const {
    const auto extra = timer.Data().GetExtraData<OffloadExtraData>();
    const CargoQuests* list = const_cast<TimedQuestsManager*>(this)->ListOf(timer);
    return extra && list ? list->ValueOr(extra->index) : nullptr;
}

// An empty result means that no cargo was found, which keeps it apart from a rarity of 0.
std::optional<int> TimedQuestsManager::OffloadedRarity(const TimerCalv& timer) const {
    const base::Ref<CargoQuestInstanceItem> quest = GetOffloadedQuestItemFrom(timer);
    return quest ? std::optional(quest->questItem.rarity) : std::nullopt;
}

void TimedQuestsManager::OnCargoTimerFinish(const base::Ref<TimerCalv>& timer) {
    // The generator timer belongs to no cargo entry, so it only raises its event.
    if (timer->timerType() == TimerType::cargo_quests_generator) {
        OnChanceTimerRefreshed.Raise();
        return;
    }
    CargoQuests* list = ListOf(*timer);
    const auto extra = timer->Data().GetExtraData<OffloadExtraData>();
    if (!list || !extra) {
        return;
    }
    if (const base::Ref<CargoQuestInstanceItem> quest = list->ValueOr(extra->index)) {
        // The state changes before the events, so a listener may claim the cargo at once.
        quest->cargoState = CargoState::COLLECT;
        OnOffloadTimerEnded.Raise(*extra);
        OnCargoQuestTrack.Raise(quest->questItem, QuestStatus::Achieved, quest->cargoType);
    }
}

// The quest must not be null. Cargo already claimed, queued or not yet collectable is ignored
// without calling onClaimed. For an accepted claim the Claimed event is raised without waiting for
// the answer.
void TimedQuestsManager::ClaimCargoQuest(const base::Ref<CargoQuestInstanceItem>& quest,
                                         const base::Action<const Loots&>& onClaimed) {
    const bool queued = std::ranges::any_of(claimCargoQueue, [&](const auto& info) { return info.Quest == quest; });
    if ((curentClaimedCargo && curentClaimedCargo->Quest == quest) || queued ||
        quest->cargoState != CargoState::COLLECT || quest->IsClaimed) {
        return;
    }
    claimCargoQueue.push_back({quest, onClaimed});
    AdvanceQuestClaimQueue();
    OnCargoQuestTrack.Raise(quest->questItem, QuestStatus::Claimed, quest->cargoType);
}

void TimedQuestsManager::AdvanceQuestClaimQueue() {
    while (!curentClaimedCargo && !claimCargoQueue.empty()) {
        curentClaimedCargo = std::move(claimCargoQueue.front());
        claimCargoQueue.erase(claimCargoQueue.begin());
        const CargoQuestInstanceItem& quest = *curentClaimedCargo->Quest;
        if (!quest.IsClaimed) {
            // The index alone is not enough, since both lists may use the same one.
            Requests().ClaimCargoQuestReward(
                {.is_alliance = quest.cargoType == CargoType::ALLIANCE, .index = quest.index},
                Guarded([this](const TimedQuestsCollectResponseData& answer) { OnClaimQuestSuccess(answer); }),
                Guarded([this](int code) { OnClaimQuestFail(code); }));
            return;
        }
        curentClaimedCargo.reset();
    }
}

void TimedQuestsManager::OnClaimQuestSuccess(const TimedQuestsCollectResponseData& answer) {
    // The move leaves curentClaimedCargo set, so a claim made in the callback waits in the queue
    // until the reset. The local claim also keeps the quest alive after RemoveClaimedQuest has
    // erased it from the list.
    const ClaimedTimedQuestInfo claim = std::move(*curentClaimedCargo);
    claim.Quest->IsClaimed = true;
    Game().notifications->CreateNotification(base::Make<TaskNotification>(answer));
    if (claim.ClaimedSuccesfulEvent) {
        claim.ClaimedSuccesfulEvent(answer.rewards.ToLoots());
    }
    RemoveClaimedQuest(*claim.Quest, std::to_string(answer.index));
    curentClaimedCargo.reset();
    AdvanceQuestClaimQueue();
    OnCargoCollected.Raise(answer);
}

void TimedQuestsManager::RemoveClaimedQuest(const CargoQuestInstanceItem& quest, const std::string& key) {
    CargoQuests& list = quest.cargoType == CargoType::ALLIANCE ? addedAllianceCargoQuests : addedCargoQuests;
    // Erases only while the claimed object itself is still listed. If GetCurrentQuests has rebuilt
    // the list during the request, a new item under the same index stays.
    if (std::ranges::any_of(list, [&](const auto& entry) { return entry.second.Get() == &quest; })) {
        list.erase(key);
    }
}

// The cargo stays listed and is not marked as claimed, so it can be claimed again; the callback of
// the failed claim is dropped.
void TimedQuestsManager::OnClaimQuestFail(int code) {
    curentClaimedCargo.reset();
    AdvanceQuestClaimQueue();
    base::Log::Warning("{}", code);
}

}  // namespace tidecrown
