#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class TabGroupComponent;

/// The alliance screens with the row of three tabs: overview, help and war.
class BaseRalliesController : public BreadcrumbsController {
public:
    enum class IntoAllianceTab { Overview = 0, Help = 1, War = 2 };
    static constexpr const char* TABS_3_ELEMENTS = "Tabs_3_elements";

protected:
    /// Tags the three buttons and selects the one of this screen.
    void BindTabs3(TabGroupComponent& tabs, IntoAllianceTab selected);
    void OnTabs3Pressed(const base::Ref<ButtonComponent>& button);
};

}  // namespace tidecrown
