#pragma once

#include "base/event.h"
#include "core/base_manager.h"

namespace tidecrown {

struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;

/// The raiders who appear in the city, and the battles against them.
class NPCCityMechanic final : public BaseManager {
public:
    /// The server has answered the attack.
    base::Event<const NPCCityAttackRequestData&, const NPCCityAttackResponseData&> OnCityNpcBattleStart;
    /// The fight has played out.
    base::Event<const NPCCityAttackRequestData&, const NPCCityAttackResponseData&> OnCityNpcBattleEnd;
};

}  // namespace tidecrown
