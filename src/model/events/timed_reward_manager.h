#pragma once

#include "model/events/eternal_flame.h"
#include "model/events/timed_gift.h"
#include "model/game/base_manager.h"

namespace tidecrown {

struct TimedRewardsData;

/// The city's two rewards of time: the eternal flame and the whirlpool's chests.
class TimedRewardManager final : public BaseManager {
public:
    void Init(const TimedRewardsData& data);
    void Update();

    base::Ref<EternalFlame> eternalFlame = base::Make<EternalFlame>();
    base::Ref<TimedGift> timedGift = base::Make<TimedGift>();
};

}  // namespace tidecrown
