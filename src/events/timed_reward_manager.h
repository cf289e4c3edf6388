/*
 * Owns the eternal flame and the timed gift, while its Init and Update only report their names
 * through NotBuiltYet.
 */
#pragma once

#include "base/log.h"
#include "core/base_manager.h"
#include "events/eternal_flame.h"
#include "events/timed_gift.h"

namespace tidecrown {

struct TimedRewardsData;

class TimedRewardManager final : public BaseManager {
public:
    void Init(const TimedRewardsData& /*data*/) { NotBuiltYet("TimedRewardManager::Init"); }
    void Update() { NotBuiltYet("TimedRewardManager::Update"); }

    // Both are made together with the manager, so listeners can subscribe to their events before
    // Init.
    base::Ref<EternalFlame> eternalFlame = base::Make<EternalFlame>();
    base::Ref<TimedGift> timedGift = base::Make<TimedGift>();
};

}  // namespace tidecrown
