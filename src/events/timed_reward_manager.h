#pragma once

#include "events/eternal_flame.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

struct TimedRewardsData;

class TimedRewardManager final : public BaseManager {
public:
    void Init(const TimedRewardsData& /*data*/) { NotBuiltYet("TimedRewardManager::Init"); }
    void Update() { NotBuiltYet("TimedRewardManager::Update"); }

    base::Ref<EternalFlame> eternalFlame = base::Make<EternalFlame>();
};

}  // namespace tidecrown
