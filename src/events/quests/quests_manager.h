#pragma once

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

    base::Event<> OnQuestsChanged;
};

}  // namespace tidecrown
