#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "model/designdata/design_data_client.h"
#include "model/economy/resources/rss.h"
#include "model/game/base_manager.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

struct BuildingInfo;
class TimerCalv;
struct NPCCityAttackRequestData;
struct NPCCityAttackResponseData;
enum class ActionType;
enum class BuildAction;
enum class BuildEvent;

/// The player's army: at home, in hospital, at sea, or fighting a raider in the city. The server's records
/// replace it; finished timers and battles change it in between. Only troops at home and at sea eat and add power.
class TroopsManager final : public BaseManager, public IDesignDataClient<UnitData, std::string> {
public:
    using Armies = base::OrderedMap<std::string, MarchingTroops>;

    /// What troops eat.
    static constexpr const char* UPKEEP_RSS = RSS::RESOURCE3;

    void Init();
    void GameDataLoaded() override;
    void Reset() override;

    [[nodiscard]] int GetPower() const { return _power + _basePower; }
    [[nodiscard]] int GetPowerTroops() const { return _power; }
    /// The power of the city itself.
    [[nodiscard]] int GetBasePower() const { return _basePower; }
    void SetBasePower(int power);
    /// Per hour.
    [[nodiscard]] int GetUpkeep() const { return _upkeep; }
    /// What is due for one frame.
    const ResourceAmounts& Upkeep(float deltaTime);

    [[nodiscard]] int GetAllTrainCapacity() const { return _maxTrainingCapacity; }
    [[nodiscard]] int GetHospitalCapacity() const { return _maxHospitalCapacity; }
    void RecalculateMaxTrainCapacity();
    void RecalculateMaxHospitalCapacity();

    [[nodiscard]] const TroopTable& TroopsInBarracks() const { return _troopsInBarracks; }
    [[nodiscard]] int GetTroopsInBarracksTotal() const { return _unitsInBarracksTotal + _trapsInBarracksTotal; }
    [[nodiscard]] int GetUnitsInBarracksTotal() const { return _unitsInBarracksTotal; }
    [[nodiscard]] int GetTrapsInBarracksTotal() const { return _trapsInBarracksTotal; }
    [[nodiscard]] int GetInBarracksTroopsAmount(std::string_view code) const { return _troopsInBarracks.ValueOr(code); }
    /// True for a count of 0 too.
    [[nodiscard]] bool HasTroopsInBaracks(std::string_view code) const { return _troopsInBarracks.contains(code); }
    [[nodiscard]] int GetTroopsInAttacks(std::string_view code) const { return _troopsInCityAttack.ValueOr(code); }

    /// These two count the troops being healed as well.
    [[nodiscard]] int GetInjuredTroopsAmount(std::string_view code) const { return _troopsInjured.ValueOr(code); }
    [[nodiscard]] int GetInjuredTroopsTotalAmount() const { return CountTroops(_troopsInjured); }
    /// The injured who are not yet being healed.
    [[nodiscard]] TroopTable TroopsInjuredDict() const;

    /// Null for an unknown army. The pointers last until the army next changes.
    [[nodiscard]] const MarchingTroops* GetMarchingTroopsByArmyId(std::string_view armyId) const;
    [[nodiscard]] const TroopTable* GetArmyById(std::string_view armyId) const;
    [[nodiscard]] int GetArmyNumberById(std::string_view armyId) const;
    [[nodiscard]] int GetMarchTroopById(std::string_view armyId, std::string_view code) const;

    [[nodiscard]] const std::vector<int>& CapturedHeroes() const { return _capturedHeroes; }
    [[nodiscard]] int GetCapturedHeroesAmount() const { return static_cast<int>(_capturedHeroes.size()); }
    void AddCapturedHero(int heroId);
    void RemoveCapturedHero(int heroId);
    void AddCapturedHeroes(const std::vector<int>& heroIds);
    void RemoveCapturedHeroes(const std::vector<int>& heroIds);

    [[nodiscard]] static bool IsTroopUnlocked(const UnitData& troop);
    /// The barracks' order: unlocked first, then from the lowest tier. Negative when `a` comes first.
    [[nodiscard]] static int CompareUnits(const UnitData& a, const UnitData& b);
    /// The order in which a fleet is filled: unlocked first, then from the highest tier.
    [[nodiscard]] static int CompareMarchUnits(const UnitData& a, const UnitData& b);

    /// Without a record it only counts again.
    void UpdateTroops(const std::optional<TroopsResponse>& record);
    void PopulateMarchingTroops(Armies armies);
    void AddTroops(const TroopTable& troops, const std::string& timerId);
    void Heal(const TroopTable& troops, const std::string& timerId);
    /// `lostTroops` includes the injured. An attacker's losses arrive with a later record, so they are only announced.
    void UpdateFromReport(const std::string& armyId, bool isAttacker, const std::optional<TroopTable>& lostTroops,
                          const std::optional<TroopTable>& injuredTroops);
    /// For a battle in the city.
    void UpdateFromReport(const std::optional<TroopTable>& lostTroops, const std::optional<TroopTable>& injuredTroops);
    /// Lends troops to a battle in the city, and takes them back.
    void DisableBarracksTroops(const TroopTable& troops);
    void ReleaseDisabledTroops(const TroopTable& troops);
    /// Troops that come home without a march: those of a rally called off while it waited.
    void TakeBackTroops(const TroopTable& troops);
    /// Counts again and raises `onTroopEvent`.
    void OnTroopsAmountChanged();

    std::vector<std::string> GetUsedDesignDatIds(std::type_identity<UnitData>) const override;

    void SendTroopsEvent() const { onTroopEvent.Raise(); }
    void SendTroopsTrackEvent(const TroopTable& troops, ActionType action, const std::string& timerId,
                              const std::string& armyId) const {
        onTroopsTrackEvent.Raise(troops, action, timerId, armyId);
    }

    base::Event<> onTroopEvent;
    /// Troops were trained, healed, wounded or killed; then a timer id and an army id, either of which may be empty.
    base::Event<const TroopTable&, ActionType, const std::string&, const std::string&> onTroopsTrackEvent;

private:
    void InitTroopsInBarracks(const TroopTable& alive);
    void ApplyLosses(const std::string& armyId, const TroopTable& lost, const TroopTable& injured);
    void OnBuildingEvent(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);
    void NpcBattleStart(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData& response);
    void NpcBattleEnd(const NPCCityAttackRequestData& request, const NPCCityAttackResponseData& response);

    TroopTable _troopsInBarracks;
    TroopTable _troopsInjured;
    TroopTable _troopsInCityAttack;
    Armies _troopsMarching;
    ResourceAmounts _upkeepDict{{UPKEEP_RSS, 0.0}};
    std::vector<int> _capturedHeroes;
    int _power = 0;
    int _basePower = 0;
    int _upkeep = 0;
    int _maxTrainingCapacity = 0;
    int _maxHospitalCapacity = 0;
    int _unitsInBarracksTotal = 0;
    int _trapsInBarracksTotal = 0;
};

}  // namespace tidecrown
