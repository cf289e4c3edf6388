#include "model/events/quests/timed_quests_manager.h"

#include <algorithm>

#include "base/log.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/quests/timed_quest_model.h"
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
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown {

void TimedQuestsManager::Init(const TimedQuestsGetResponseData& data) {
    Game().timers->SubscribeToTimerComplete(this, &TimedQuestsManager::OnCargoTimerFinish);
    UI().GetModel<TimedQuestModel>()->InitQuestsLists(data);
}

void TimedQuestsManager::Reset() {
    BaseManager::Reset();
    Game().timers->UnsubscribeFromTimerComplete(this, &TimedQuestsManager::OnCargoTimerFinish);
}

void TimedQuestsManager::UpdateCargoQuests() {
    Game().online->LoginManager().UpdateLoginData(OnlineConstants::GET_CARGO_QUESTS(), [] {
        UI().GetModel<TimedQuestModel>()->InitQuestsLists(LoginManager::LoginData().timedQuests);
    });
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

base::Ref<CargoQuestInstanceItem> TimedQuestsManager::GetOffloadedQuestItemFrom(const TimerCalv& timer) const {
    const auto extra = timer.Data().GetExtraData<OffloadExtraData>();
    const CargoQuests* list = const_cast<TimedQuestsManager*>(this)->ListOf(timer);
    return extra && list ? list->ValueOr(extra->index) : nullptr;
}

void TimedQuestsManager::OnCargoTimerFinish(const base::Ref<TimerCalv>& timer) {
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
        quest->cargoState = CargoState::COLLECT;
        OnOffloadTimerEnded.Raise(*extra);
        OnCargoQuestTrack.Raise(quest->questItem, QuestStatus::Achieved, quest->cargoType);
    }
}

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
    if (std::ranges::any_of(list, [&](const auto& entry) { return entry.second.Get() == &quest; })) {
        list.erase(key);
    }
}

void TimedQuestsManager::OnClaimQuestFail(int code) {
    curentClaimedCargo.reset();
    AdvanceQuestClaimQueue();
    base::Log::Warning("{}", code);
}

}  // namespace tidecrown
