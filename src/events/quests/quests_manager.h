/*
 * Offers the quest list, questions about unclaimed quests, and two events for listeners. Each
 * method reports its name through NotBuiltYet; those with a result then return a neutral one, such
 * as null, 0, false or an empty list.
 */
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class QuestInstanceData;
struct QuestCompletedResponseData;

class QuestsManager final : public BaseManager {
public:
    void Init(const QuestCompletedResponseData& /*data*/) { NotBuiltYet("QuestsManager::Init"); }
    void Update(float /*deltaTime*/) { NotBuiltYet("QuestsManager::Update"); }
    // Null stands for no recommendation, so callers must check before they use it.
    [[nodiscard]] base::Ref<QuestInstanceData> GetRecommendedQuest() const {
        NotBuiltYet("QuestsManager::GetRecommendedQuest");
        return nullptr;
    }
    [[nodiscard]] int GetNumberOfUnclaimedQuests() const {
        NotBuiltYet("QuestsManager::GetNumberOfUnclaimedQuests");
        return 0;
    }
    [[nodiscard]] bool HasUnclaimedRewards() const {
        NotBuiltYet("QuestsManager::HasUnclaimedRewards");
        return false;
    }
    void ResetQuest(const std::string& /*questId*/, const base::Action<const std::string&>& /*onSuccess*/,
                    const base::Action<int>& /*onFail*/) {
        NotBuiltYet("QuestsManager::ResetQuest");
    }
    void SelectQuest(const std::string& /*questId*/) { NotBuiltYet("QuestsManager::SelectQuest"); }
    [[nodiscard]] const std::vector<base::Ref<QuestInstanceData>>& QuestInstanceDataList() const {
        NotBuiltYet("QuestsManager::QuestInstanceDataList");
        // Static, because the method returns a reference: a plain local would be gone once the
        // call ends. It is built on the first call and shared by all instances; const keeps it
        // empty.
        static const std::vector<base::Ref<QuestInstanceData>> none;
        return none;
    }

    base::Event<> OnQuestsChanged;
    base::Event<> OnQuestClaimed;
};

}  // namespace tidecrown
