#pragma once

#include "base/log.h"
#include "ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

/// The armies of one rally.
class AttackRallyPanelController final : public BreadcrumbsController {
public:
    static void Show(const std::string& /*rallyId*/) { NotBuiltYet("AttackRallyPanelController::Show"); }
};

}  // namespace tidecrown
