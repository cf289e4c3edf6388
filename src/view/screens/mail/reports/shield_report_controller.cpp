/*
 * Fills the shield report screen from one mail report. PrepareModel stores the report and its
 * status in the model, and InitObjects turns that status into three text keys, an icon and a
 * duration line. PrepareModel has to run first, because InitObjects reads model->shieldAction.
 * Once the texts are set, the report's id goes to the mail manager through ReadReportData.
 */
#include "view/screens/mail/reports/shield_report_controller.h"

#include "layouts/ShieldReport.h"
#include "model/game/game_manager.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ShieldReport;

}  // namespace

void ShieldReportModel::SetData(const base::Ref<ReportResponseData>& data) {
    report = data;
    shieldAction = static_cast<ShieldStatus>(data->data.info.status);
}

void ShieldReportController::PrepareModel() {
    BaseReportController::PrepareModel();
    model = GetModel<ShieldReportModel>();
    model->SetData(Report());
}

void ShieldReportController::InitObjects() {
    BaseReportController::InitObjects();
    screenName->SetText(LM::_("REPORT_SHIELD"));
    Find<ButtonComponent>(Layout::PATH_BUTTON_DELETE)
        ->SubscribeOnPressEvent(this, &ShieldReportController::OnButtonDelete);
    // A cancelled and an expired shield share REPORT_SHIELD_DOWN and, further down, the red icon;
    // only their status line and duration text tell them apart.
    switch (model->shieldAction) {
        case ShieldStatus::activated:
            _statusText = "REPORT_SHIELD_ACTIVATED";
            _victoryText = "REPORT_SHIELD_UP";
            _messageText = "REPORT_SHIELD_ACTIVE_DURATION";
            break;
        case ShieldStatus::cancel:
            _statusText = "REPORT_SHIELD_CANCELLED";
            _victoryText = "REPORT_SHIELD_DOWN";
            _messageText = "REPORT_SHIELD_CANCELLED_DURATION";
            break;
        case ShieldStatus::expired:
            _statusText = "REPORT_SHIELD_EXPIRED";
            _victoryText = "REPORT_SHIELD_DOWN";
            _messageText = "REPORT_SHIELD_EXPIRED_DURATION";
            break;
        default:
            break;
    }
    statusBarText->SetText(LM::_(_statusText));
    ShowDate();
    Find(Layout::PATH_STATUS)->SetText(LM::_(_victoryText));
    BindHiddenSave(Layout::PATH_ICON);
    Find(Layout::PATH_HEADER)
        ->SetImage(model->shieldAction == ShieldStatus::activated ? Sprites::Shield_green : Sprites::Shield_red);
    const std::string duration = Formatter::FormatTaskTimer(Report()->data.info.shield_length);
    // DURATION is the literal "{Duration}" placeholder, so a translation of these keys must
    // contain exactly that text for the time to appear.
    Find(Layout::PATH_ALL_TROOPS_LOST)->SetText(LM::_(_messageText, {{DURATION, duration}}));
    vgroup->MarkForRebuild();
    Game().mail->ReadReportData(Report()->_id);
}

}  // namespace tidecrown
