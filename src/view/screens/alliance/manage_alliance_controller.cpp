/*
 * Runs the alliance administration screen, whose buttons depend on the player's rank. InitObjects
 * looks the buttons up, gives the fixed ones their target panels and subscribes to the alliance
 * manager and the model. Refresh, a role change and the model's reset event all end in
 * PopulateListCell, which sets the visibility of the rank-dependent buttons and makes the last one
 * either disband or leave. Destroy takes the subscriptions back.
 */
#include "view/screens/alliance/manage_alliance_controller.h"

#include "layouts/ManageAlliance.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "view/input/input_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_ManageAlliance;

}  // namespace

void ManageAllianceController::PrepareModel() {
    BaseAllianceController::PrepareModel();
    _model = GetAllianceModel<BaseAllianceModel>();
}

void ManageAllianceController::InitObjects() {
    BaseAllianceController::InitObjects();
    _acceptMembersButton = Find<ButtonComponent>(Layout::PATH_ACCEPT_MEMBERS_CELL);
    _blockButton = Find<ButtonComponent>(Layout::PATH_BLOCK_CELL);
    _unblockButton = Find<ButtonComponent>(Layout::PATH_UNBLOCK_CELL);
    _privilegesButton = Find<ButtonComponent>(Layout::PATH_PRIVILEGES_CELL);
    _editSettingsButton = Find<ButtonComponent>(Layout::PATH_EDIT_SETTINGS_CELL);
    _transferLeadershipButton = Find<ButtonComponent>(Layout::PATH_TRANSFER_LEADERSHIP_CELL);
    _disbandAllianceButton = Find<ButtonComponent>(Layout::PATH_DISBAND_ALLIANCE_CELL);
    // Builds a press handler that opens a panel. The bag is made once, when InitObjects runs, and
    // the same one is handed over on each press.
    const auto next = [this](const char* screen, const ParametersRef& bag) {
        return [this, screen, bag] { CallNextPanel(screen, bag); };
    };
    _acceptMembersButton->SubscribeOnPressEvent(
        this, next(PaxUINames::ACCEPT_MEMBERS_APPLICATIONS, ControllerParameters::Empty()));
    _privilegesButton->SubscribeOnPressEvent(this, next(PaxUINames::PRIVILEDGES_PANEL, ControllerParameters::Empty()));
    _editSettingsButton->SubscribeOnPressEvent(this, next(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty()));
    // The member list reads a MemberType parameter and turns its row buttons into transfer buttons
    // when the value is LEADER.
    _transferLeadershipButton->SubscribeOnPressEvent(
        this, next(PaxUINames::MEMBER_LIST, ControllerParameters::Empty()->AddParameter("LEADER", MemberType::LEADER)));

    AllianceManager& alliances = *Game().alliance;
    alliances.onLeaveAlliance.Add(this, &ManageAllianceController::OnMembershipEnded);
    alliances.onRoleChange.Add(this, &ManageAllianceController::OnRoleChange);
    alliances.onAllianceDataUpdated.Add(this, &ManageAllianceController::OnAllianceUpdated);
    // PopulateListCell listens to the model, not to the manager: the manager's
    // onAllianceDataUpdated reaches the model through OnAllianceUpdated.
    _model->OnAllianceDataReset.Add(this, &ManageAllianceController::PopulateListCell);
    Refresh();
}

void ManageAllianceController::Destroy() {
    BaseAllianceController::Destroy();
    // The manager is checked for here, so the screen can also close when there is none left.
    if (const base::Ref<AllianceManager> alliances = Game().alliance) {
        alliances->onLeaveAlliance.RemoveAll(this);
        alliances->onRoleChange.RemoveAll(this);
        alliances->onAllianceDataUpdated.RemoveAll(this);
    }
    _model->OnAllianceDataReset.RemoveAll(this);
}

void ManageAllianceController::Refresh() {
    Game().alliance->GetAllianceData(
        Guarded([this](const base::Ref<AllianceData>& alliance) { PopulateListCell(alliance); }));
}

// The argument serves only as a signal. The alliance is read from the manager instead, since what
// counts is the player's own role in it.
void ManageAllianceController::PopulateListCell(const base::Ref<AllianceData>& /*reset*/) {
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    const std::string& self = Game().user->serverUserId();
    // Without an alliance that lists the player there is no role to go by, so the buttons stay as
    // they were.
    if (!alliance || !alliance->UserIsInAlliance(self)) {
        return;
    }
    _memberType = alliance->GetMemberRole(self);
    const bool leader = _memberType == MemberType::LEADER;
    _disbandAllianceButton->GetChild("AllianceIcon")
        ->SetImage(leader ? Sprites::DISBAND_ALLIANCE : Sprites::LEAVE_ALLIANCE);
    _disbandAllianceButton->GetChild("TitleText")
        ->SetText(LM::_(leader ? "AllianceManagement_DisbandAlliance" : "ALLIANCE_LEAVE"));
    _disbandAllianceButton->GetChild("DescriptionText")
        ->SetText(LM::_(leader ? "AllianceManagement_DisbandAllianceDesc" : "ALLIANCE_QUIT_DESC"));
    // This method runs again on each refresh. Without the clearing, handlers would stack up, and a
    // member who became leader would get both OnLeave and OnDisband from one press.
    _disbandAllianceButton->ClearButtonEvents();
    if (leader) {
        _disbandAllianceButton->SubscribeOnPressEvent(this, &ManageAllianceController::OnDisband);
    } else {
        _disbandAllianceButton->SubscribeOnPressEvent(this, &ManageAllianceController::OnLeave);
    }
    // The comparison is strict, so an ELDER sees neither this button nor the settings.
    _acceptMembersButton->SetVisible(_memberType > MemberType::ELDER);
    _editSettingsButton->SetVisible(_memberType > MemberType::ELDER);
    _transferLeadershipButton->SetVisible(leader);
    _blockButton->Hide();
    _unblockButton->Hide();
}

// Asks twice: confirming the first question only opens the second, and only confirming that one
// calls DeleteAlliance. The handlers capture nothing, so they do not depend on this controller
// still being there.
void ManageAllianceController::OnDisband() {
    UI().ShowChoice(
        LM::_("AllianceManagement_DisbandAlliance"), LM::_("NOTIFICATION_DISBAND_ALLIANCE_CONTENT"), LM::_("CANCEL"),
        [] {}, LM::_("AllianceManagement_Disband"),
        [] {
            UI().ShowChoice(
                LM::_("Warning"), LM::_("POP_UP_DISBAND_ALLIANCE_CONTENT"), LM::_("CANCEL"), [] {},
                LM::_("AllianceManagement_Disband"), [] { Game().alliance->DeleteAlliance(); });
        });
}

void ManageAllianceController::OnLeave() {
    UI().ShowChoice(
        LM::_("NOTIFICATION_QUIT_ALLIANCE_TITLE"), LM::_("NOTIFICATION_QUIT_ALLIANCE_CONTENT"), LM::_("CANCEL"), [] {},
        LM::_("QUIT"),
        [] {
            // The start is reported before the request is sent, and the completion must use the
            // same key. It is reported both from the callback, whatever number that receives, and
            // from OnMembershipEnded.
            Game().inputController->OnServerRequestStart(LEAVE_REQUEST);
            Game().alliance->LeaveAlliance([](int) { Game().inputController->OnServerRequestComplete(LEAVE_REQUEST); });
        });
}

void ManageAllianceController::OnMembershipEnded(AllianceManager::AllianceAction /*action*/,
                                                 const base::Ref<AllianceData>& /*alliance*/) {
    Game().inputController->OnServerRequestComplete(LEAVE_REQUEST);
    UI().ShowPanel(PaxUINames::ALLIANCE_JOIN, ControllerParameters::Empty());
}

void ManageAllianceController::OnRoleChange(const base::Ref<MemberData>& /*member*/, MemberType /*previous*/) {
    Refresh();
}

// Passes the new data to the model only; the buttons are redrawn by whatever the model's
// OnAllianceDataReset triggers.
void ManageAllianceController::OnAllianceUpdated(const base::Ref<AllianceData>& alliance) {
    _model->SetData(alliance);
}

}  // namespace tidecrown
