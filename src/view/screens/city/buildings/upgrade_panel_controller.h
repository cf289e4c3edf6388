#pragma once

#include "view/screens/city/buildings/base_building_controller.h"

namespace tidecrown {

class ButtonComponent;
class ListComponent;
class Slot;
class TaskComponent;
class UpgradeModel;

/// Builds on a slot or raises a building by one level, over time or at once for gold. It shows what that
/// level needs, what it brings and what it costs. Its bag holds either the building, or a slot and a code.
class UpgradePanelController final : public BaseBuildingController {
public:
    /// A `BuildingId`, as an integer.
    static constexpr const char* PARAM_BUILDING_ID = "BuildingID";

    static constexpr const char* REWARDS_LOCALIZATION_KEY = "CellTitleRewards";
    static constexpr const char* REQUIREMENTS_LOCALIZATION_KEY = "CellTitleRequirements";
    static constexpr const char* INSTANT_UPGRADE_LOCALIZATION_KEY = "ButtonInstantUpgrade";
    static constexpr const char* UPGRADE_LOCALIZATION_KEY = "ButtonUpgrade";
    static constexpr const char* INSTANT_BUILD_LOCALIZATION_KEY = "ButtonInstantBuild";
    static constexpr const char* BUILD_LOCALIZATION_KEY = "ButtonBuild";

    /// The bag for a building that does not stand yet.
    [[nodiscard]] static ParametersRef ConstructionParameters(const base::Ref<Slot>& slot, BuildingId code);

    void PrepareModel() override;
    void InitObjects() override;

private:
    [[nodiscard]] base::Ref<BuildingInfo> PlannedBuilding() const;
    void OnBuildingUpdate() override;
    void UpdateRewards();
    void UpdateRequirements();
    void AddBuildingRequirement(ListComponent& list, const std::string& code, int level);
    void UpdateButtonsState();
    void UpdateBar();
    void UpdateWayBack();

    void OnBuildPressed();
    void OnInstantPressed();
    void SpeedUpRunningJob();

    base::Ref<BaseComponent> _upgradeBar;
    base::Ref<BaseComponent> _resourcesBar;
    base::Ref<SpoilerComponent> _spoilerReq;
    base::Ref<SpoilerComponent> _spoilerRew;
    base::Ref<ButtonComponent> _buttonUpgrade;
    base::Ref<ButtonComponent> _buttonInstant;
    base::Ref<TaskComponent> _task;
    base::Ref<UpgradeModel> _model;
    bool _isQueueAvailable = false;
    bool _areRequirementsMet = false;
    bool _hasTimerAtCurrent = false;
};

}  // namespace tidecrown
