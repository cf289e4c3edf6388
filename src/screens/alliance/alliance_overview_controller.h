#pragma once

#include "screens/alliance/base_alliance_controller.h"
#include "social/alliance/alliance_manager.h"
#include "ui/components/controls/button_component.h"

namespace tidecrown {

class TabGroupComponent;

/// The alliance's three tabs; each opens its screen in place of the current one.
NAMED_ENUM(IntoAllianceTab, Overview, Help, War, Count);

/// The base of the screens under the Overview, Help and War tabs.
class BaseRalliesController : public BreadcrumbsController {
public:
    static constexpr const char* TABS_3_ELEMENTS = "Tabs_3_elements";

    void InitObjects() override;

protected:
    /// Shows the tab as selected, then listens to the player's choices.
    void SelectTab(IntoAllianceTab tab);
    void OnTabs3Pressed(const ButtonRef& button);

    base::Ref<TabGroupComponent> _tabs3Elements;
};

/// The home of the player's own alliance.
class AllianceOverviewController final : public BaseRalliesController {
public:
    void PrepareModel() override;
    void InitObjects() override;
    void Destroy() override;

private:
    void Draw(const base::Ref<AllianceData>& alliance);
    void BindOnce();
    void OnRow(const ButtonRef& button);
    void OnPowerChanged();
    void OnAllianceUpdated(const base::Ref<AllianceData>& alliance);
    void OnLeave(AllianceManager::AllianceAction action, const base::Ref<AllianceData>& alliance);

    base::Ref<AllianceData> _userAlliance;
    base::Ref<BaseAllianceModel> _model;
    base::Weak<AllianceData> _powerSource;
    bool _bound = false;
};

}  // namespace tidecrown
