#pragma once

#include "base/log.h"
#include "ui/screens/breadcrumbs_controller.h"

namespace tidecrown {

class RallyData;

/// The armies of one rally.
class AttackRallyPanelController final : public BreadcrumbsController {
public:
    static void Show(const std::string& /*rallyId*/) { NotBuiltYet("AttackRallyPanelController::Show"); }
    /// With the heroes of the two sides.
    static void Show(const base::Ref<RallyData>& /*rally*/, const std::string& /*attackingHeroId*/,
                     const std::string& /*defendingHeroId*/) {
        NotBuiltYet("AttackRallyPanelController::Show");
    }
};

}  // namespace tidecrown
