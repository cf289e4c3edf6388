/*
 * Turns the login's lists, progress reloads and progress gains into quest instances, a recommended
 * quest, notifications and reward claims. The sets completedQuests and unclaimedQuests outlast a
 * rebuild; InitQuests makes fresh instances from the design table and copies their flags from the
 * sets, so between rebuilds a change to a set does not reach the flags by itself. Claims wait in a
 * queue and go out one at a time, the answer to one sending the next.
 */
#include "model/events/quests/quests_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/economy/troops/troops_manager.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/game/game_manager.h"
#include "model/network/messages/tutorial_messages.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/reward_notifications.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {
namespace {

std::vector<std::string> ListOf(const base::OrderedSet<std::string>& ids) {
    return {ids.begin(), ids.end()};
}

void Notify(RewardNotificationPayload payload) {
    Game().notifications->CreateNotification(base::Make<RewardNotification>(std::move(payload)));
}

// Lists what the design table promises, in the order resources, items, power. Resource and power
// amounts of zero or less are left out, so Resource2 = 500 with Power = 20 gives two parts with a
// comma between them.
std::string DescribeRewards(const QuestRewardsData& rewards) {
    std::vector<std::string> parts;
    const auto add = [&](const std::string& name, const std::string& amount) {
        parts.push_back(fmt::format("{0} x {1}", name, amount));
    };
    const QuestRewardResourceData& resources = rewards.Resources;
    for (const auto& [name, amount] :
         {std::pair{"Resource1", resources.Resource1}, std::pair{"Resource2", resources.Resource2},
          std::pair{"Resource3", resources.Resource3}, std::pair{"Resource4", resources.Resource4}}) {
        if (amount > 0) {
            add(LM::_(name), Formatter::FormatResourceAmount(amount));
        }
    }
    for (const auto& [code, count] : rewards.ShopItems) {
        if (const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code)) {
            add(ConsumableItemsData::GetFormatedText(*item, item->name), Formatter::FormatNumber(count));
        }
    }
    if (rewards.Stats.Power > 0) {
        add(LM::_("TroopStatPower"), base::ToText(rewards.Stats.Power));
    }
    return base::Join(parts, ", ");
}

RewardNotificationPayload AchievementComplete(const QuestInstanceData& quest) {
    return {.Type = RewardNotificationType::achievement_complete,
            .AchievementName = QuestsHelper::GetName(quest),
            .Image = quest.QuestData->GetIconConfig()};
}

// The text is made from the rewards in the design table, not from the server's answer to the
// claim.
RewardNotificationPayload RewardCollected(const QuestInstanceData& quest) {
    return {.Type = RewardNotificationType::reward_collected,
            .Image = quest.QuestData->GetIconConfig(),
            .RewardText = DescribeRewards(quest.QuestData->rewards)};
}

}  // namespace

void QuestsManager::Init(const QuestCompletedResponseData& data) {
    if (const auto old = PlayerPrefsManager::GetArray<std::string>(KEY_ACHIEVED_QUEST_ID_LIST_OLD)) {
        const base::OrderedSet<std::string> unique(old->begin(), old->end());
        PlayerPrefsManager::SetArray(KEY_ACHIEVED_QUEST_ID_LIST, ListOf(unique));
    }
    // Completed ids go in first, because MarkUnclaimed refuses an id that is already completed:
    // one that stands in both lists ends as completed only.
    for (const std::string& id : data.quests.completed_quests) {
        MarkCompleted(id);
    }
    for (const std::string& id : data.quests.uncollected_quests) {
        MarkUnclaimed(id);
    }
    GameEventManager& events = *Game().gameEventManager;
    events.OnGameEventsProgressChanged.Add(this, &QuestsManager::OnGameEventsProgressChanged);
    events.OnGameEventsProgressUpdate.Add(this, &QuestsManager::OnGameEventsProgressUpdate);
}

void QuestsManager::Reset() {
    BaseManager::Reset();
    completedQuests.clear();
    unclaimedQuests.clear();
    GameEventManager& events = *Game().gameEventManager;
    events.OnGameEventsProgressChanged.Remove(this, &QuestsManager::OnGameEventsProgressChanged);
    events.OnGameEventsProgressUpdate.Remove(this, &QuestsManager::OnGameEventsProgressUpdate);
}

QuestsManager::QuestsManager() {
    SetGuidance(base::Make<Guidance>());
}

// The parameter is empty after the move, so the member gets registered. It must not be null, as
// Update uses it unchecked.
void QuestsManager::SetGuidance(base::Ref<Guidance> guidance) {
    _guidance = std::move(guidance);
    Guidance::Register(_guidance);
}

void QuestsManager::Update(float deltaTime) {
    _guidance->Update(deltaTime);
}

void QuestsManager::MarkUnclaimed(const std::string& id) {
    // A reload sent before a claim still lists the quest as waiting.
    if (!completedQuests.contains(id)) {
        unclaimedQuests.insert(id);
    }
}

bool QuestsManager::IsOffered(const std::string& id) {
    const auto quest = Design().questsData->GetQuestById(id);
    return quest && quest->still_available;
}

// Keeps the two sets disjoint: an id that becomes completed leaves the unclaimed set in the same
// step, which also lowers GetNumberOfUnclaimedQuests.
void QuestsManager::MarkCompleted(const std::string& id) {
    completedQuests.insert(id);
    unclaimedQuests.erase(id);
}

void QuestsManager::OnGameEventsProgressChanged(const GameEventsProgressResponseData& message) {
    SaveQuestsProgressData(message);
    InitQuests();
}

// Replaces all progress records, but only adds to the sets or moves ids from unclaimed to
// completed. It has to run before InitQuests, which copies the result.
void QuestsManager::SaveQuestsProgressData(const GameEventsProgressResponseData& message) {
    questProgressDataDict.clear();
    for (const GameEventProgressResponseData& entry : message.progression) {
        for (const auto& [id, record] : entry.quests) {
            if (Design().questsData->GetQuestById(id)) {
                questProgressDataDict.TryAdd(id, record);
            }
        }
        // The first reload after the login comes before any quest is built, and may hold what the server achieved
        // since the login's lists: that is taken in too, or such a quest would wait for its reward unseen.
        for (const std::string& id : entry.completed_quests) {
            if (!IsOffered(id) || completedQuests.contains(id)) {
                continue;
            }
            if (const auto quest = GetQuestInstanceDataById(id)) {
                quest->IsCompleted = true;
                quest->IsUnclaimed = false;
            }
            MarkCompleted(id);
        }
        for (const std::string& id : entry.uncollected_quests) {
            // A withdrawn or unknown id gets no instance from InitQuests: it would add to the
            // count of unclaimed quests, yet ClaimQuest would turn it down.
            if (!IsOffered(id) || completedQuests.contains(id)) {
                continue;
            }
            if (const auto quest = GetQuestInstanceDataById(id)) {
                quest->IsUnclaimed = true;
            }
            MarkUnclaimed(id);
        }
    }
}

// Builds new instances instead of updating the old ones, so a reference kept from before a reload
// no longer follows the quest, and a choice made through SelectQuest is lost.
void QuestsManager::InitQuests() {
    questInstanceDataList.clear();
    questInstanceDataDict.clear();
    for (const base::Ref<QuestData>& data : Design().questsData->QuestDataList()) {
        if (!data->still_available) {
            continue;
        }
        auto quest = base::Make<QuestInstanceData>();
        quest->Id = data->id;
        quest->QuestData = data;
        quest->IsCompleted = completedQuests.contains(data->id);
        quest->IsUnclaimed = unclaimedQuests.contains(data->id);
        quest->DisplayPriority = data->display_priority;
        const GameEventQuestProgressData* progress = GetQuestProgressDataById(data->id);
        quest->CompleteDate = progress ? progress->complete_date : 0;
        questInstanceDataDict[quest->Id] = quest;
        questInstanceDataList.push_back(std::move(quest));
    }
    // The recommendation is settled before the event, so listeners find it in place.
    UpdateRecommendedQuest();
    OnQuestsChanged.Raise();
    ProcessAchevedQuestNotifications();
}

// Picks the lowest DisplayPriority among quests neither completed nor unclaimed. The strict
// comparison keeps the earlier one on a tie: priorities 5, 2, 2 give the second quest. With
// nothing open the candidate is null and no quest is recommended.
void QuestsManager::UpdateRecommendedQuest() {
    base::Ref<QuestInstanceData> candidate;
    for (const auto& quest : questInstanceDataList) {
        const bool open = !completedQuests.contains(quest->Id) && !unclaimedQuests.contains(quest->Id);
        if (open && (!candidate || quest->DisplayPriority < candidate->DisplayPriority)) {
            candidate = quest;
        }
    }
    for (const auto& quest : questInstanceDataList) {
        quest->IsRecommended = quest == candidate;
    }
}

// Announces the unclaimed quests that the stored list lacks, then stores the present set in its
// place. With a and b stored and b and c unclaimed, only c is announced, and b and c are stored.
void QuestsManager::ProcessAchevedQuestNotifications() {
    const auto stored =
        PlayerPrefsManager::GetArray<std::string>(KEY_ACHIEVED_QUEST_ID_LIST).value_or(std::vector<std::string>{});
    // The loop runs on a copy, so a listener that changes the set does not disturb it.
    for (const std::string& id : ListOf(unclaimedQuests)) {
        const auto quest = GetQuestInstanceDataById(id);
        if (!quest || std::ranges::find(stored, id) != stored.end()) {
            continue;
        }
        Notify(AchievementComplete(*quest));
        OnQuestTracker.Raise(*quest, QuestStatus::Achieved);
    }
    PlayerPrefsManager::SetArray(KEY_ACHIEVED_QUEST_ID_LIST, ListOf(unclaimedQuests));
}

// Values are gains, not totals, and an id present in several of the three maps gets them all. A
// quest at 8 of 10 that gains 3 stands at 11 and becomes unclaimed. Its notification is left to
// ProcessAchevedQuestNotifications, which runs with the next InitQuests.
void QuestsManager::OnGameEventsProgressUpdate(const GameEventProgressUpdateResponseData& update) {
    for (const auto* gains : {&update.user_progression, &update.clan_progression, &update.kingdom_progression}) {
        for (const auto& [id, value] : *gains) {
            GameEventQuestProgressData* record = questProgressDataDict.Find(id);
            if (!record) {
                continue;
            }
            record->progress += value;
            const auto quest = GetQuestInstanceDataById(id);
            // With a destination of 0 or less, gains never finish the quest; only the server's
            // lists can.
            const int destination = quest ? quest->QuestData->ProgressDestination : 0;
            if (quest && destination > 0 && record->progress >= destination && !completedQuests.contains(id)) {
                quest->IsUnclaimed = true;
                MarkUnclaimed(id);
            }
        }
    }
    UpdateRecommendedQuest();
    OnQuestsChanged.Raise();
}

// An unknown id leaves no quest recommended. The choice lasts until UpdateRecommendedQuest runs
// again, on the next progress update or reload.
void QuestsManager::SelectQuest(const std::string& questId) {
    for (const auto& quest : questInstanceDataList) {
        quest->IsRecommended = quest->Id == questId;
    }
    OnQuestsChanged.Raise();
}

// A value in the filter counts only when its Filter flag is set, and all flagged values must
// match. IsAchieved is compared with IsCompleted, so it finds quests whose reward is collected,
// not those still waiting for it.
QuestsManager::Quests QuestsManager::GetQuests(const QuestRequestFilter* filter) const {
    Quests found;
    for (const auto& quest : questInstanceDataList) {
        if (filter &&
            ((filter->FilterQuestType && quest->QuestData->QuestType != filter->QuestType) ||
             (filter->FilterQuestDisplayType && quest->QuestData->displayed_category != filter->QuestDisplayType) ||
             (filter->FilterIsRecommended && quest->IsRecommended != filter->IsRecommended) ||
             (filter->FilterIsAchieved && quest->IsCompleted != filter->IsAchieved) ||
             (filter->FilterIsUnclaimed && quest->IsUnclaimed != filter->IsUnclaimed))) {
            continue;
        }
        found.push_back(quest);
    }
    return found;
}

// Collects the display categories, not the quests' own QuestType, in the order of first
// appearance.
std::vector<QuestType> QuestsManager::GetAvailableQuestTypes() const {
    std::vector<QuestType> types;
    for (const auto& quest : questInstanceDataList) {
        const QuestType type = quest->QuestData->displayed_category;
        if (type != QuestType::NONE && std::ranges::find(types, type) == types.end()) {
            types.push_back(type);
        }
    }
    return types;
}

base::Ref<QuestInstanceData> QuestsManager::GetRecommendedQuest() const {
    const auto found = std::ranges::find_if(questInstanceDataList, [](const auto& q) { return q->IsRecommended; });
    return found == questInstanceDataList.end() ? nullptr : *found;
}

std::vector<std::string> QuestsManager::GetUsedDesignDatIds(std::type_identity<QuestData> /*table*/) const {
    std::vector<std::string> ids;
    for (const auto& quest : questInstanceDataList) {
        ids.push_back(quest->Id);
    }
    return ids;
}

// A claim is dropped without calling onClaimed when the quest is already being claimed or queued,
// is unknown, or has no reward waiting. A double tap thus sends one request.
void QuestsManager::ClaimQuest(const std::string& questId, const base::Action<const Loots&>& onClaimed) {
    base::Log::Info("Claim mentor quest at {}", base::Clock::RealTime());
    const auto quest = GetQuestInstanceDataById(questId);
    if ((currentClaimedQuest && currentClaimedQuest->Id == questId) ||
        std::ranges::find(claimQuestQueue, questId, &ClaimedQuestInfo::Id) != claimQuestQueue.end() || !quest ||
        !quest->IsUnclaimed) {
        return;
    }
    claimQuestQueue.push_back({questId, onClaimed});
    AdvanceQuestClaimQueue();
}

// currentClaimedQuest stays set while a request is unanswered, which keeps claims one at a time:
// with a and b queued, a is sent and b waits until the answer to a calls this again.
void QuestsManager::AdvanceQuestClaimQueue() {
    while (!currentClaimedQuest && !claimQuestQueue.empty()) {
        currentClaimedQuest = std::move(claimQuestQueue.front());
        claimQuestQueue.erase(claimQuestQueue.begin());
        const auto quest = GetQuestInstanceDataById(currentClaimedQuest->Id);
        // Checked again because a reload may have completed the quest while it waited. Such an
        // entry is dropped and the loop tries the next.
        if (quest && quest->IsUnclaimed) {
            Requests().ClaimQuestReward(
                {.quest_id = currentClaimedQuest->Id},
                Guarded([this](const ClaimQuestRewardResponseData& answer) { OnClaimQuestSuccess(answer); }),
                Guarded([this](int code) { OnClaimQuestFail(code); }));
            return;
        }
        currentClaimedQuest.reset();
    }
}

void QuestsManager::OnClaimQuestSuccess(const ClaimQuestRewardResponseData& answer) {
    // Moving the content out leaves the optional set, so a ClaimQuest made inside the callback is
    // queued but not sent until the reset below. The local copy also lasts when a listener starts
    // the next claim.
    const ClaimedQuestInfo claim = std::move(*currentClaimedQuest);
    const auto quest = GetQuestInstanceDataById(claim.Id);
    if (quest) {
        MarkCompleted(claim.Id);
        quest->IsCompleted = true;
        quest->IsUnclaimed = false;
        Notify(RewardCollected(*quest));
    }
    if (claim.ClaimedSuccesfulEvent) {
        claim.ClaimedSuccesfulEvent(answer.reward.ToLoots());
    }
    currentClaimedQuest.reset();
    if (quest) {
        OnQuestTracker.Raise(*quest, QuestStatus::Claimed);
    }
    if (answer.reward.Stats.Power != 0) {
        TroopsManager& troops = *Game().troops;
        troops.SetBasePower(troops.GetBasePower() + answer.reward.Stats.Power);
    }
    OnQuestsChanged.Raise();
    OnQuestClaimed.Raise();
    base::Log::Info("[Questsmanager] Claim mentor quest:{}done at {}", claim.Id, base::Clock::RealTime());
    AdvanceQuestClaimQueue();
}

// The failed claim is not retried and its callback is not called. IsUnclaimed is left as it was,
// so the player can claim the quest again.
void QuestsManager::OnClaimQuestFail(int code) {
    currentClaimedQuest.reset();
    AdvanceQuestClaimQueue();
    base::Log::Info("[Questsmanager] Quest claim failed with error:{}", code);
}

// The id leaves both sets before the request goes out; while it stayed in completedQuests,
// MarkUnclaimed would refuse it. An unknown quest sends nothing and reports code 0 to onFail, if
// there is one.
void QuestsManager::ResetQuest(const std::string& questId, const base::Action<const std::string&>& onSuccess,
                               const base::Action<int>& onFail) {
    if (!GetQuestInstanceDataById(questId)) {
        base::Log::Warning("Rest quest: no such quest instance {}", questId);
        if (onFail) {
            onFail(0);
        }
        return;
    }
    completedQuests.erase(questId);
    unclaimedQuests.erase(questId);
    Requests().RequestResetQuest({.quest_id = questId}, onSuccess, onFail);
}

}  // namespace tidecrown
