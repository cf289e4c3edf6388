#pragma once

#include <map>
#include <vector>

#include "base/event.h"
#include "model/game/base_manager.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

class BattleSlot;
class NPCCityBattle;
class NPCCityObject;
class ReportResponseData;
struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;
struct NPCCityPointInfo;
struct NPCCitySpawnAndGetResponse;

/// Stages the fights against the city's raiders that `CityRaiders` tells of. The server decides a battle at
/// once; its report is held back until the fight has played out.
class CityFightsManager final : public BaseManager {
public:
    using AttackCallback = base::Action<const NPCCityAttackResponseData&>;

    /// Listens to `Game().cityRaiders`, which must be made first.
    CityFightsManager();

    void Init(const NPCCitySpawnAndGetResponse& data);
    void Reset() override;
    void Update(float deltaTime);
    /// The city is entered, and left.
    void OnEnable();
    void OnDisable();

    /// Replaces all raiders. A fight that is playing comes to its end first.
    void SpawnNPCs(const NPCCitySpawnAndGetResponse& data, bool withAnimation);
    void SpawnNPC(const NPCCityPointInfo& point, bool withAnimation);
    void RemoveCityNPC(int slotId);
    void ClearNPCs();

    [[nodiscard]] static const std::vector<base::Weak<BattleSlot>>& SlotsNPC();
    [[nodiscard]] bool HasNPCAtSlot(int slotId) const { return _cityBattles.contains(slotId); }
    /// Null when there is none.
    [[nodiscard]] base::Ref<NPCCityObject> GetNPCAtSlot(int slotId) const;

    /// `onSuccess` comes when the fight has played out.
    void AttackNPC(int slotId, const TroopTable& troops, bool hero, AttackCallback onSuccess = {},
                   base::Action<int> onFail = {});
    /// A battle's report. It is applied at once unless an attack on its slot is under way.
    void AddNotification(const base::Ref<ReportResponseData>& report);
    void SendCityNPCClicked(const NPCCityPointInfo& point) const { OnCityNPCClicked.Raise(point); }

    base::Event<const NPCCityPointInfo&> OnCityNPCClicked;
    /// All raiders have gone, to make room for new ones.
    base::Event<> OnNPCCityRemoved;

private:
    struct Attack;

    void StartFight(const Attack& attack, const NPCCityAttackResponseData& response);
    void FinishFight(const Attack& attack, const NPCCityAttackResponseData& response);
    void CloseAttack(int slotId);
    void RegisterBattleResult(int slotId);
    [[nodiscard]] base::Ref<NPCCityBattle> BattleAt(int slotId) const;

    // All by slot id.
    std::map<int, base::Ref<NPCCityBattle>> _cityBattles;
    std::map<int, std::vector<base::Ref<ReportResponseData>>> _battleResponses;
    std::map<int, int> _attacksUnderWay;  // sent, or playing
};

}  // namespace tidecrown
