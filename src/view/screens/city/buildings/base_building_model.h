#pragma once

#include <string>
#include <vector>

#include "model/city/building_info.h"
#include "model/network/messages/timer_types.h"
#include "view/ui/screens/base_model.h"

namespace tidecrown {

class BuildingContext;
class BuildingData;
class BuildingLevel;
class TimerCalv;
struct ControllerSettings;

/// What the screens ask about one building of the city. One object serves screen after screen: each
/// opening calls `SetData` and `Init`, each closing `OnDestroy`. Names and descriptions are text keys.
class BaseBuildingModel : public BaseModel {
public:
    BaseBuildingModel();

    /// Null leaves the building as it is.
    virtual void SetData(const base::Ref<BuildingInfo>& building);
    virtual void Init() {}
    virtual void OnDestroy() {}

    /// Null until a screen has given one.
    [[nodiscard]] const base::Ref<BuildingInfo>& buildingInfo() const { return _buildingInfo; }
    [[nodiscard]] base::Ref<BuildingData> DesignData() const;
    /// Null at level 0.
    [[nodiscard]] base::Ref<tidecrown::BuildingLevel> CurrentLevelData() const;
    /// Null at the last level.
    [[nodiscard]] base::Ref<tidecrown::BuildingLevel> NextLevelData() const;

    [[nodiscard]] std::string BuildingName() const;
    [[nodiscard]] std::string BuildingLongDescription() const;
    [[nodiscard]] int BuildingLevel() const { return _buildingInfo->level; }
    [[nodiscard]] int BuildingMaxLevel() const;
    [[nodiscard]] bool MaxLevelReached() const { return BuildingLevel() == BuildingMaxLevel(); }
    [[nodiscard]] bool BuildingIsGlobalStatsAvailable() const { return _isGlobalStatsAvailable; }

    /// The screens of the building's function, and at the same positions the labels of their buttons.
    [[nodiscard]] std::vector<ControllerSettings> BuildingFunctionPanel() const;
    [[nodiscard]] std::vector<std::string> BuildingFunctionText() const;
    [[nodiscard]] TimerType BuildingFunctionTimerType() const;
    [[nodiscard]] bool IsFunctionTimer(const TimerCalv& timer) const;
    /// Whether a timer builds or upgrades on the building's slot.
    [[nodiscard]] bool IsConstructionTimer(const TimerCalv& timer) const;

    /// Seconds, with the player's modifiers; 0 at the last level.
    [[nodiscard]] int BuildingUpgradeTime() const;
    /// Gold for the time and for the missing resources; -1 when there is nothing to build.
    [[nodiscard]] int BuildingInstantUpgradeCost() const;
    [[nodiscard]] bool BuildingEnoughHCToUpgrade() const;

private:
    base::Ref<BuildingInfo> _buildingInfo;
    bool _isGlobalStatsAvailable = false;
    base::Ref<BuildingContext> _buildingContext;
};

}  // namespace tidecrown
