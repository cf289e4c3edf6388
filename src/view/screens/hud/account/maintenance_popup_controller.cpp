/*
 * Shows how long a maintenance will last and changes its one button to suit. While time is left, a
 * frame update counts down and the button retries the login; once the time runs out or a login
 * succeeds, the button restarts the game. A further maintenance answer reaches the open popup
 * through its parameter bag.
 */
#include "view/screens/hud/account/maintenance_popup_controller.h"

#include "layouts/MaintenancePopup.h"
#include "model/game/game_flow.h"
#include "model/network/requests_manager.h"
#include "model/text/formatter.h"
#include "view/ui/widgets.h"

namespace tidecrown {

using Layout = CNST_MaintenancePopup;

void MaintenancePopupController::InitObjects() {
    BasePopUpController::InitObjects();
    _etaVal = Find(Layout::PATH_TIME);
    _button = Find<ButtonComponent>(Layout::PATH_MAIN_BUTTON);
    _eta = Parameters()->GetFloat(ETA);
    ShowCountdown(_eta > 0);
    // Subscribed even when ETA is zero or less: the restart button is then shown at once, and the
    // first update ends the subscription through OnMaintenanceOver.
    Flow().onUpdate.Add(this, &MaintenancePopupController::DoOnUpdate);
}

void MaintenancePopupController::DoOnUpdate(float deltaTime) {
    _eta -= deltaTime;
    if (_eta <= 0) {
        return OnMaintenanceOver();
    }
    if (Parameters()->GetBool(NEW_TIMER)) {
        // Clearing the flag makes each new time count once. With 300 seconds left and a new ETA of
        // 240, this update jumps to 240 and later ones count down from there.
        _eta = Parameters()->OverwriteParameter(NEW_TIMER, false)->GetFloat(ETA);
        _button->StopLoading();
    }
    _etaVal->SetText(Formatter::FormatTaskTimer(_eta));
}

void MaintenancePopupController::ShowCountdown(bool running) {
    Find(Layout::PATH_TIMER_CONTAINER)->SetVisible(running);
    Find(Layout::PATH_DESC2)->SetVisible(!running);
    // Without this the refresh handler would stay subscribed beside the restart handler, and one
    // press would run both.
    _button->OnPress.Clear();
    _button
        ->SubscribeOnPressEvent(
            this, running ? &MaintenancePopupController::OnRefresh : &MaintenancePopupController::OnRestart)
        ->SetText(LM::_(running ? "REFRESH_TEXT" : "Restart"));
}

void MaintenancePopupController::OnMaintenanceOver() {
    Flow().onUpdate.Remove(this, &MaintenancePopupController::DoOnUpdate);
    _button->StopLoading();  // a refresh that meets the maintenance again never calls back
    ShowCountdown(false);
}

void MaintenancePopupController::OnRefresh() {
    _button->StartLoading();
    // A login that succeeds does not enter the game from here; it ends the countdown early and
    // offers the restart. Another error just frees the button, and the countdown goes on.
    Requests().Login(Guarded([this](const LoginDataResponse&) { OnMaintenanceOver(); }),
                     Guarded([this](int) { _button->StopLoading(); }));
}

void MaintenancePopupController::OnRestart() {
    Flow().RestartGame(false);
}

}  // namespace tidecrown
