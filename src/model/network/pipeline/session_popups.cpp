#include "model/network/pipeline/session_popups.h"

#include "base/globals.h"
#include "model/game/controller_parameters.h"
#include "model/game/game_flow.h"
#include "model/game/prompts.h"
#include "model/game/screen_journal.h"

namespace tidecrown::SessionPopups {
namespace {

constexpr std::string_view MAINTENANCE_POPUP = "MaintenancePopup";

/// The popup that leads to a restart: many requests may end the session at once, and one answer is enough.
struct RestartPopup {
    base::Weak<base::Object> shown;
};

void ShowAndRestart(std::string_view titleKey, std::string_view textKey) {
    // A restart on its way has a popup of its own, and would ignore this one's button.
    base::Weak<base::Object>& shown = base::Global<RestartPopup>().shown;
    if (Flow().IsRestarting() || shown) {
        return;
    }
    Prompts::SetUiInteractionEnabled(true);
    Prompts::ShowLocalizedMessage(titleKey, textKey, "Restart", [] { Flow().RestartGame(false); });
    shown = Screens().NewestPopUp();
}

}  // namespace

void ShowSessionExpired() {
    ShowAndRestart("POP_UP_SESSION_EXPIRED_TITLE", "POP_UP_SESSION_EXPIRED_CONTENT");
}

void ShowDesignDataChanged() {
    ShowAndRestart("Error", "server_maintenance");
}

void ShowUpdateRequired() {
    Prompts::SetUiInteractionEnabled(true);
    Prompts::ShowLocalizedMessage("", "UPDATE_APP_FROM_STORE_CONTENT", "QUIT", [] { Flow().QuitGame(); });
}

void ShowMaintenance(float secondsLeft) {
    Prompts::SetUiInteractionEnabled(true);
    if (const ParametersRef shown = Screens().PopUpParameters(MAINTENANCE_POPUP)) {
        shown->OverwriteParameter("ETA", secondsLeft)->OverwriteParameter("NEW_TIMER", true);
    } else {
        Screens().ShowPopUp(
            MAINTENANCE_POPUP,
            ControllerParameters::Empty()->AddParameter("ETA", secondsLeft)->AddBoolParameter("NEW_TIMER", false));
    }
}

}  // namespace tidecrown::SessionPopups
