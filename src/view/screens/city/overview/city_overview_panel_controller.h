#pragma once

#include "view/ui/components/pax_event.h"
#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// The town hall's menu of the city's figures. Its layout decides the entries: each is named after the screen that
/// it opens, with "_" and a resource for the screens about one. An entry whose name holds no screen is hidden.
class CityOverviewPanelController final : public BreadcrumbsController {
public:
    static constexpr const char* CUSTOM_DATA_PANEL_NAME = "panelName";
    static constexpr const char* CUSTOM_DATA_NEXT_PANEL_PARAMETERS = "nextPanelParameters";
    static constexpr const char* PANEL = "Panel";
    static constexpr char delimiterComponentName = '_';
    static constexpr char delimiterTitleName = ' ';

    void InitObjects() override;
    void Destroy() override;

private:
    void InitEntry(const ComponentRef& entry);
    void OnEntry(const ComponentRef& entry);
    void RefreshUpkeep();

    ComponentRef scrollview;
    ComponentRef _upkeep;
};

}  // namespace tidecrown
