#pragma once

#include "view/screens/city/buildings/base_building_controller.h"
#include "view/ui/components/display/countdown_component.h"

namespace tidecrown {

/// Which sections of the main panel are unfolded, for every building alike.
class WelcomeModel final : public BaseBuildingModel {
public:
    bool IsDescriptionShown = true;
    bool IsStatsShown = true;
    bool IsGlobalStatsShown = true;
};

/// The main panel of a building: what it does at its level, and the buttons to its functions and its upgrade.
class WelcomePanelController final : public BaseBuildingController {
public:
    static constexpr const char* CELL_TITLE_TIP_LOCALIZATION_KEY = "CellTitleTip";
    static constexpr const char* CELL_TITLE_STATS_SHORT_LOCALIZATION_KEY = "CellTitleStatsShort";
    static constexpr const char* CELL_TITLE_GLOBAL_STATS_LOCALIZATION_KEY = "CellTitleGlobalStats";
    static constexpr const char* BUTTON_BUILD_LOCALIZATION_KEY = "ButtonBuild";
    static constexpr const char* BUTTON_UPGRADE_LOCALIZATION_KEY = "ButtonUpgrade";

    WelcomePanelController();

    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    /// A button of the bar, which reads differently while its job runs.
    struct BarButton {
        std::string idleKey;
        std::string busyKey;
        CountdownComponent::Filter isItsJob;
        base::Action<> onPress;
    };

    void OnBuildingUpdate() override;
    void UpdateButtons();
    ComponentRef AddButton(const BarButton& spec);
    void OpenFunction(const ControllerSettings& function);
    void UpdateStats();
    void UpdateGlobalStats();
    [[nodiscard]] bool IsCargoShip() const;
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);

    base::Ref<WelcomeModel> _model;
    base::Ref<BuildingContext> _buildingContext;
};

}  // namespace tidecrown
