#pragma once

#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct QuestCompletedResponseData;

class QuestsManager final : public BaseManager {
public:
    void Init(const QuestCompletedResponseData& /*data*/) { NotBuiltYet("QuestsManager::Init"); }
    void Update(float /*deltaTime*/) { NotBuiltYet("QuestsManager::Update"); }
};

}  // namespace tidecrown
