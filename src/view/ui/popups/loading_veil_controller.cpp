/*
 * Starts the veil's two spinners with the same time limit value, the inner one reversed and the
 * outer one in its default direction.
 */
#include "view/ui/popups/loading_veil_controller.h"

#include "layouts/LoadingVeil.h"
#include "view/ui/components/display/animated_images.h"

namespace tidecrown {

void LoadingVeilController::InitObjects() {
    constexpr float NO_LIMIT = -1;

    BaseController::InitObjects();
    Find<SpinnerComponent>(CNST_LoadingVeil::PATH_INNER_SPINNER)
        ->SetDirection(RotationDirection::Reversed)
        ->SetMaxTime(NO_LIMIT)
        ->Activate(true);
    Find<SpinnerComponent>(CNST_LoadingVeil::PATH_OUTER_SPINNER)->SetMaxTime(NO_LIMIT)->Activate(true);
}

}  // namespace tidecrown
