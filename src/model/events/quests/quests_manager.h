#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "model/designdata/design_data_client.h"
#include "model/designdata/types/loots.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/game/base_manager.h"
#include "model/game/guidance.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/messages/quest_messages.h"

namespace tidecrown {

/// The mentor's quests: which are achieved and which collected, which one to do next, and the
/// claims of their rewards, one at a time. The server decides; this is the player's copy.
class QuestsManager final : public BaseManager, public IDesignDataClient<QuestData, std::string> {
public:
    static constexpr const char* KEY_ACHIEVED_QUEST_ID_LIST_OLD = "achieved_quest_id_list";
    static constexpr const char* KEY_ACHIEVED_QUEST_ID_LIST = "achieved_quest_id_list_";

    using Quests = std::vector<base::Ref<QuestInstanceData>>;

    QuestsManager();

    void Init(const QuestCompletedResponseData& data);
    void Reset() override;
    void Update(float deltaTime);

    /// `onClaimed` gets the reward, which the caller hands on to the player.
    void ClaimQuest(const std::string& questId, const base::Action<const Loots&>& onClaimed = {});
    void ResetQuest(const std::string& questId, const base::Action<const std::string&>& onSuccess,
                    const base::Action<int>& onFail);
    void SelectQuest(const std::string& questId);

    [[nodiscard]] Quests GetQuests(const QuestRequestFilter* filter = nullptr) const;
    [[nodiscard]] std::vector<QuestType> GetAvailableQuestTypes() const;
    [[nodiscard]] base::Ref<QuestInstanceData> GetRecommendedQuest() const;
    [[nodiscard]] int GetNumberOfUnclaimedQuests() const { return static_cast<int>(unclaimedQuests.size()); }
    [[nodiscard]] bool HasUnclaimedRewards() const { return !unclaimedQuests.empty(); }
    [[nodiscard]] base::Ref<QuestInstanceData> GetQuestInstanceDataById(const std::string& id) const {
        return questInstanceDataDict.ValueOr(id);
    }
    [[nodiscard]] const GameEventQuestProgressData* GetQuestProgressDataById(const std::string& id) const {
        return questProgressDataDict.Find(id);
    }
    [[nodiscard]] const Quests& QuestInstanceDataList() const { return questInstanceDataList; }
    /// Holds the guidance of this run and advances it every frame; until then, a plain one that guides nowhere.
    void SetGuidance(base::Ref<Guidance> guidance);
    [[nodiscard]] std::vector<std::string> GetUsedDesignDatIds(std::type_identity<QuestData> table) const override;

    base::Event<> OnQuestsChanged;
    base::Event<const QuestInstanceData&, QuestStatus> OnQuestTracker;
    base::Event<> OnQuestClaimed;

private:
    struct ClaimedQuestInfo {
        std::string Id;
        base::Action<const Loots&> ClaimedSuccesfulEvent;
    };

    void OnGameEventsProgressChanged(const GameEventsProgressResponseData& message);
    void OnGameEventsProgressUpdate(const GameEventProgressUpdateResponseData& update);
    void SaveQuestsProgressData(const GameEventsProgressResponseData& message);
    void InitQuests();
    void UpdateRecommendedQuest();
    void ProcessAchevedQuestNotifications();
    /// An id once completed is never unclaimed again.
    void MarkUnclaimed(const std::string& id);
    void MarkCompleted(const std::string& id);
    /// In the design table, and still offered.
    static bool IsOffered(const std::string& id);
    void AdvanceQuestClaimQueue();
    void OnClaimQuestSuccess(const ClaimQuestRewardResponseData& answer);
    void OnClaimQuestFail(int code);

    Quests questInstanceDataList;  // in the order of the design table
    base::OrderedMap<std::string, base::Ref<QuestInstanceData>> questInstanceDataDict;
    base::OrderedMap<std::string, GameEventQuestProgressData> questProgressDataDict;
    std::vector<ClaimedQuestInfo> claimQuestQueue;
    std::optional<ClaimedQuestInfo> currentClaimedQuest;
    base::Ref<Guidance> _guidance;
    base::OrderedSet<std::string> completedQuests;
    base::OrderedSet<std::string> unclaimedQuests;
};

}  // namespace tidecrown
