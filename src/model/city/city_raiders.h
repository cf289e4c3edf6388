#pragma once

#include "base/event.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class ReportResponseData;
struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;
struct NPCCitySpawnAndGetResponse;

/// The raiders who land around the city as the server tells of them, and the fights against them. The city's
/// scene listens here, stages each fight and tells when it starts and ends.
class CityRaiders final : public BaseManager {
public:
    /// New raiders replace all the others.
    void Spawn(const NPCCitySpawnAndGetResponse& data, bool withAnimation) const {
        OnSpawned.Raise(data, withAnimation);
    }
    /// The report of a fight against a raider, filed once the fight has played out.
    void AddReport(const base::Ref<ReportResponseData>& report) const { OnReport.Raise(report); }

    base::Event<const NPCCitySpawnAndGetResponse&, bool> OnSpawned;
    base::Event<const base::Ref<ReportResponseData>&> OnReport;
    /// The server has answered the attack.
    base::Event<const NPCCityAttackRequestData&, const NPCCityAttackResponseData&> OnCityNpcBattleStart;
    /// The fight has played out.
    base::Event<const NPCCityAttackRequestData&, const NPCCityAttackResponseData&> OnCityNpcBattleEnd;
};

}  // namespace tidecrown
