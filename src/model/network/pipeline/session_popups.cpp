#include "model/network/pipeline/session_popups.h"

#include "base/globals.h"
#include "model/game/controller_parameters.h"
#include "model/game/game_flow.h"
#include "view/ui/screens/base_controller.h"
#include "view/ui/screens/pax_ui_manager.h"

namespace tidecrown::SessionPopups {
namespace {

constexpr std::string_view MAINTENANCE_POPUP = "MaintenancePopup";

/// The popup that leads to a restart: many requests may end the session at once, and one answer is enough.
struct RestartPopup {
    base::Weak<BaseController> shown;
};

void ShowAndRestart(std::string_view titleKey, std::string_view textKey) {
    // A restart on its way has a popup of its own, and would ignore this one's button.
    base::Weak<BaseController>& shown = base::Global<RestartPopup>().shown;
    if (Flow().IsRestarting() || shown) {
        return;
    }
    PaxUIManager::SetUiInteractionEnabled(true);
    PaxUIManager::ShowLocalizedMessage(titleKey, textKey, "Restart", [] { Flow().RestartGame(false); });
    const std::vector<base::Ref<BaseController>>& popups = UI().CurrentPopUps();
    shown = popups.empty() ? nullptr : popups.back();
}

}  // namespace

void ShowSessionExpired() {
    ShowAndRestart("POP_UP_SESSION_EXPIRED_TITLE", "POP_UP_SESSION_EXPIRED_CONTENT");
}

void ShowDesignDataChanged() {
    ShowAndRestart("Error", "server_maintenance");
}

void ShowUpdateRequired() {
    PaxUIManager::SetUiInteractionEnabled(true);
    PaxUIManager::ShowLocalizedMessage("", "UPDATE_APP_FROM_STORE_CONTENT", "QUIT", [] { Flow().QuitGame(); });
}

void ShowMaintenance(float secondsLeft) {
    PaxUIManager::SetUiInteractionEnabled(true);
    if (const base::Ref<BaseController> popup = UI().TryGetPopup(MAINTENANCE_POPUP)) {
        popup->Parameters()->OverwriteParameter("ETA", secondsLeft)->OverwriteParameter("NEW_TIMER", true);
    } else {
        UI().ShowPopUp(
            MAINTENANCE_POPUP,
            ControllerParameters::Empty()->AddParameter("ETA", secondsLeft)->AddBoolParameter("NEW_TIMER", false));
    }
}

}  // namespace tidecrown::SessionPopups
