#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

class BuildingContext;
class UnitData;
class UnitsContext;

/// The troops chosen for one fleet, and the most it may carry. It lives as long as its screen.
class SendUnitsModel : public base::Object {
public:
    SendUnitsModel();
    ~SendUnitsModel() override;

    /// False while the fleet could sail but would achieve nothing.
    [[nodiscard]] virtual bool CanEnableSailing() const { return true; }
    virtual void SetMaxCapacity() {}

    [[nodiscard]] int GetSelectedTroopsCount() const;
    [[nodiscard]] int GetSelectedTroopsCount(std::string_view code) const;
    /// A count of 0 or less removes the kind: the selection never holds an empty entry.
    void SetTroops(const std::string& code, int count);
    void RemoveTroop(std::string_view code);
    void SetHeroMarch(bool withHero) { heroInMarch = withHero; }
    void ResetSelectAllTroops() { selectedTroops.clear(); }
    /// Cuts each kind to what the city still holds, and the whole to the capacity. True when anything changed.
    bool FitSelectionToCity();

    [[nodiscard]] bool HasTroopsForSelection() const;
    [[nodiscard]] int GetAvailableTroopsAmount() const;
    /// Units, then traps when they are offered, in the order in which a fleet is filled.
    [[nodiscard]] std::vector<base::Ref<UnitData>> GetTroopsForSelection() const;
    /// What the chosen troops can carry home.
    [[nodiscard]] int GetLoadCapacity() const;

    bool heroInMarch = false;
    int maxCapacity = 0;
    TroopTable selectedTroops;
    int indexForHLists = 0;
    bool isQuickSelect = false;
    base::Ref<UnitsContext> unitsContext;
    base::Ref<BuildingContext> buildingContext;
    bool UseTraps = false;
};

}  // namespace tidecrown
