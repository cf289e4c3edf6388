/*
 * Holds what the report screens have in common: the top bar, stepping to older and newer reports,
 * deleting, and jumping to a place on the map. PrepareModel must run first, since it builds the
 * model with the list and the current place in it, from which InitObjects sets the arrows.
 * Stepping does not redraw the panel: it moves the index and opens the screen that fits the next
 * report, passing the list and the way back along. The map jump closes the panels and finishes in
 * a coroutine.
 */
#include "view/screens/mail/reports/base_report_controller.h"

#include "base/ref.h"
#include "model/game/coroutine_manager.h"
#include "model/game/game_flow.h"
#include "model/game/game_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/network/requests_manager.h"
#include "view/kingdom/camera/kingdom_camera.h"
#include "view/kingdom/kingdom_scene.h"
#include "view/screens/mail/mail_texts.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

constexpr const char* VG_GROUP = "Root/Scrollview/VGGroup";
constexpr const char* LEFT_BUTTON = "Root/top_bar/TopBarButtons/LeftButton";
constexpr const char* RIGHT_BUTTON = "Root/top_bar/TopBarButtons/RightButton";
constexpr const char* TITLE = "Root/top_bar/TitleText";
constexpr const char* STATUS_BAR = "Root/StatusBar";
constexpr const char* STATUS_TEXT = "Root/StatusBar/StatusText";
constexpr const char* ALLIANCE_BATTLE = "Root/Scrollview/VGGroup/Header/VictoryBar/TextVg/AllianceBattle";

/// The map comes into view a few frames after the switch from the city.
base::Task ShowTileOnMap(int tileIndex) {
    // Both are used right after the wait, so both must exist before it ends; the controller alone
    // would not be enough to move the camera.
    co_await base::Until([] { return KingdomCamera::Instance() && Game().kingdom->MapController; });
    Game().kingdomScene->SetTileHighlight(tileIndex);
    KingdomCamera::Instance()->GoTo(Game().kingdom->MapController->mapInfo.GetWorldPosition(tileIndex));
}

}  // namespace

void BaseReportModel::SetReportsList(const MailingManager::Reports& reports,
                                     const base::Ref<ReportResponseData>& currentReport) {
    reportsList = reports;
    // A report that is not in the list leaves the index at 0, the newest one.
    currentReportIndex = 0;
    if (const auto found = std::ranges::find(reportsList, currentReport); found != reportsList.end()) {
        currentReportIndex = static_cast<int>(found - reportsList.begin());
    }
}

// An index outside the list is ignored, so the arrows' handlers can add or subtract one without
// checking the ends.
void BaseReportModel::SetCurrentReportIndex(int index) {
    if (index >= 0 && index < Count()) {
        currentReportIndex = index;
    }
}

// Finds the screen for a report when stepping. An empty name means that there is none for it, and
// OpenReportPanel then leaves the present panel open.
std::string BaseReportController::ScreenOf(const ReportResponseData& report) {
    switch (report.ReportType()) {
        case ReportType::MARCH:
            switch (report.ReportSubtype()) {
                case MarchType::ATTACK:
                case MarchType::RALLY_ATTACK:
                    return PaxUINames::BATTLE_REPORT;
                case MarchType::SCOUT:
                    return PaxUINames::SCOUT_REPORT;
                default:
                    return {};
            }
        case ReportType::SHIELD:
            return PaxUINames::SHIELD_REPORT;
        case ReportType::GATHER:
            return PaxUINames::GATHERING_REPORT;
        case ReportType::VILLAGE:
            return PaxUINames::BATTLE_REPORT;
        default:
            return {};
    }
}

void BaseReportController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    baseModel = base::Make<BaseReportModel>();
    _report = Parameters()->GetObject<ReportResponseData>(REPORT_DATA);
    // When no list is passed, the report becomes a list of one. Its index is 0 and its count 1, so
    // InitObjects switches both arrows off.
    baseModel->SetReportsList(
        Parameters()->GetObject<MailingManager::Reports>(LIST_REPORTS_DATA).value_or(MailingManager::Reports{_report}),
        _report);
}

void BaseReportController::InitObjects() {
    BreadcrumbsController::InitObjects();
    vgroup = Find<VGComponent>(VG_GROUP);
    leftButton = Find<ButtonComponent>(LEFT_BUTTON);
    leftButton->SubscribeOnPressEvent(this, &BaseReportController::OnOlderReport);
    rightButton = Find<ButtonComponent>(RIGHT_BUTTON);
    rightButton->SubscribeOnPressEvent(this, &BaseReportController::OnNewerReport);
    const int index = baseModel->CurrentReportIndex();
    // The list runs from newest to oldest, so left, towards older reports, goes off at the last
    // index and right at index 0. With 5 reports those are 4 and 0.
    leftButton->SetEnabled(index + 1 != baseModel->Count());
    rightButton->SetEnabled(index != 0);
    screenName = Find(TITLE);
    statusBar = Find(STATUS_BAR);
    statusBarText = Find(STATUS_TEXT);
    Find(ALLIANCE_BATTLE)->SetText("");
}

void BaseReportController::OnOlderReport() {
    baseModel->SetCurrentReportIndex(baseModel->CurrentReportIndex() + 1);
    OpenReportPanel();
}

void BaseReportController::OnNewerReport() {
    baseModel->SetCurrentReportIndex(baseModel->CurrentReportIndex() - 1);
    OpenReportPanel();
}

// The next report may be of another type and need another screen, so a panel is opened anew each
// time instead of being refilled.
void BaseReportController::OpenReportPanel() {
    const base::Ref<ReportResponseData> report = baseModel->GetReportOfIndex(baseModel->CurrentReportIndex());
    if (const std::string screen = ScreenOf(*report); !screen.empty()) {
        UI().ShowPanel(screen, NextControllerParameters(report));
    }
}

// Builds the parameters for the neighbouring report's panel. The way back is copied from this
// panel's own parameters, so going back after several steps leads to where the first report was
// opened from, not through each report in between.
ParametersRef BaseReportController::NextControllerParameters(const base::Ref<ReportResponseData>& report) const {
    const ParametersRef next = ControllerParameters::Empty();
    const ControllerParameters& own = *Parameters();
    if (own.HasObject(PARAM_PREVIOUS_PARAMETERS)) {
        next->AddParameter(PARAM_PREVIOUS_PARAMETERS, own.GetObject<ControllerParameters>(PARAM_PREVIOUS_PARAMETERS));
    }
    if (own.HasString(PARAM_PREVIOUS_UI_OBJECT_TYPE)) {
        next->AddParameter(PARAM_PREVIOUS_UI_OBJECT_TYPE, own.GetString(PARAM_PREVIOUS_UI_OBJECT_TYPE));
    }
    return next->AddParameter(LIST_REPORTS_DATA, baseModel->reportsList)->AddParameter(REPORT_DATA, report);
}

void BaseReportController::OnButtonDelete() {
    PaxUIManager::ShowChoice(LM::_("Warning"),
                             LM::_("You are about to delete the selected email. This operation can't be undone"),
                             LM::_("CANCEL"), nullptr, LM::_("OK"), Guarded([this] { Delete(); }));
}

void BaseReportController::Delete() {
    // Copied so that the callback removes the report that was confirmed. The manager drops it and
    // the panel goes back only after the server's reply, so a failed request leaves both as they
    // are.
    const std::string id = _report->_id;
    Requests().DeleteReportAction({{id}}, Guarded([this, id](const ReportDeleteResponseData&) {
                                      Game().mail->RemoveReportData(id);
                                      PreviousPanel();
                                  }));
}

void BaseReportController::OnButtonShare() {
    PaxUIManager::ShowMessage("The share button isn't yet implemented!");
}

void BaseReportController::OnSaveButton() {
    PaxUIManager::ShowMessage("The save button isn't yet implemented!");
}

// Stores the tile on the button itself, so that one handler can serve several pins on a screen.
void BaseReportController::BindPin(std::string_view path, int tileIndex) {
    const auto pin = Find<ButtonComponent>(path);
    pin->SetCustomParameter(SHARE_LOCATION_DATA, tileIndex);
    pin->SubscribeOnPressEvent(this, &BaseReportController::OnPinButton);
}

void BaseReportController::BindHiddenSave(std::string_view path) {
    Find<ButtonComponent>(path)
        ->SubscribeOnPressEvent(this, &BaseReportController::OnSaveButton)
        ->SetImage(Sprites::COMMON_ATLAS_ICON_A_STAR_01);
    Find(path)->Hide();
}

void BaseReportController::OnPinButton(const base::Ref<ButtonComponent>& button) {
    if (!button->HasParameter(SHARE_LOCATION_DATA)) {
        return;
    }
    const int tileIndex = button->GetCustomParameter<int>(SHARE_LOCATION_DATA);
    // A negative index marks a pin without a place on the map; tapping it does nothing and the
    // report stays open.
    if (tileIndex < 0) {
        return;
    }
    // The tile can only be shown on the map, so the game leaves the city first. When the map is
    // already on, no switch is made.
    if (Flow().CurrentState() == GameFlowState::VILLAGE) {
        Flow().ChangeGameState();
    }
    UI().Close();
    // The map may not be ready yet, so the rest happens in a coroutine. It is given the index by
    // value and nothing of this controller, and so does not depend on the panel that has just been
    // closed.
    CoroutineManager::Instance().StartCoroutine(ShowTileOnMap(tileIndex));
}

// Needs statusBar from InitObjects and a status bar layout with children named Date and Time.
void BaseReportController::ShowDate() {
    statusBar->GetChild("Date")->SetText(MailTexts::Date(_report->created));
    statusBar->GetChild("Time")->SetText(MailTexts::Time(_report->created));
}

}  // namespace tidecrown
