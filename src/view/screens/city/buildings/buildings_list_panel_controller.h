#pragma once

#include "view/ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// Every building of the city with its level, and a button that takes the camera to it.
class BuildingsListPanelController final : public BreadcrumbsController {
public:
    void InitObjects() override;

private:
    void FillList();
};

}  // namespace tidecrown
