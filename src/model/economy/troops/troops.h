/*
 * Passes questions on to TroopsManager, or for Unit to the design data, and keeps no state of its
 * own. Except for Unit and IsUnlocked, the methods use Game().troops unchecked, so the manager
 * must exist by then.
 */
#pragma once

#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"

namespace tidecrown {

/// Shortcuts to the player's army, for screens.
class Troops {
public:
    [[nodiscard]] static int Power() { return Game().troops->GetPower(); }
    [[nodiscard]] static int Upkeep() { return Game().troops->GetUpkeep(); }
    // Only the wounded who are not yet being healed, as a copy; a unit with none left may stay in
    // it with 0.
    [[nodiscard]] static TroopTable HospitalBedDict() { return Game().troops->TroopsInjuredDict(); }
    /// Null for a code that the design data lacks.
    [[nodiscard]] static base::Ref<UnitData> Unit(std::string_view code);
    [[nodiscard]] static int MaxInBarracks() { return Game().troops->GetAllTrainCapacity(); }
    [[nodiscard]] static int MaxInHospital() { return Game().troops->GetHospitalCapacity(); }
    // The empty id stands for no timer; the troops are tracked as trained all the same.
    static void AddTroops(const TroopTable& troops) { Game().troops->AddTroops(troops, {}); }
    [[nodiscard]] static int InHospital() { return Game().troops->GetInjuredTroopsTotalAmount(); }
    [[nodiscard]] static int InBarracks(std::string_view code) {
        return Game().troops->GetInBarracksTroopsAmount(code);
    }
    [[nodiscard]] static int AllInBarracks() { return Game().troops->GetTroopsInBarracksTotal(); }
    [[nodiscard]] static int UnitsInBarracks() { return Game().troops->GetUnitsInBarracksTotal(); }
    [[nodiscard]] static int TrapsInBarracks() { return Game().troops->GetTrapsInBarracksTotal(); }
    [[nodiscard]] static bool IsUnlocked(const UnitData& troop) { return TroopsManager::IsTroopUnlocked(troop); }
    [[nodiscard]] static int CapturedHeroesAmount() { return Game().troops->GetCapturedHeroesAmount(); }
    [[nodiscard]] static int MarchArmyNumber(std::string_view id) { return Game().troops->GetArmyNumberById(id); }
    // Null for an unknown army. The table belongs to the manager and goes away when the marches
    // are replaced, so don't keep the pointer.
    [[nodiscard]] static const TroopTable* GetArmyById(std::string_view id) { return Game().troops->GetArmyById(id); }
};

}  // namespace tidecrown
