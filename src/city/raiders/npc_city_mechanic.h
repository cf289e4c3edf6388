#pragma once

#include "base/event.h"
#include "base/log.h"
#include "core/base_manager.h"

namespace tidecrown {

class ReportResponseData;
struct NPCCitySpawnAndGetResponse;

struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;

/// The raiders who appear in the city, and the battles against them.
class NPCCityMechanic final : public BaseManager {
public:
    void Init(const NPCCitySpawnAndGetResponse& /*data*/) { NotBuiltYet("NPCCityMechanic::Init"); }
    void Update(float /*deltaTime*/) { NotBuiltYet("NPCCityMechanic::Update"); }
    void AddNotification(const base::Ref<ReportResponseData>& /*report*/) {
        NotBuiltYet("NPCCityMechanic::AddNotification");
    }
    void SpawnNPCs(const NPCCitySpawnAndGetResponse& /*data*/, bool /*animate*/) {
        NotBuiltYet("NPCCityMechanic::SpawnNPCs");
    }

    /// The server has answered the attack.
    base::Event<const NPCCityAttackRequestData&, const NPCCityAttackResponseData&> OnCityNpcBattleStart;
    /// The fight has played out.
    base::Event<const NPCCityAttackRequestData&, const NPCCityAttackResponseData&> OnCityNpcBattleEnd;
};

}  // namespace tidecrown
