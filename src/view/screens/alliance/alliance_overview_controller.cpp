/*
 * Draws the panel of the player's own alliance and routes its buttons to other panels. Data
 * fetched in InitObjects or pushed by the alliance manager goes into the model, whose reset event
 * runs Draw. The first Draw also binds the buttons, tabs and power listener. A change of power
 * bypasses the model and rewrites one header figure.
 */
#include "view/screens/alliance/alliance_overview_controller.h"

#include "layouts/AllianceOverview.h"
#include "model/game/game_manager.h"
#include "view/screens/alliance/alliance_mail.h"
#include "view/screens/alliance/member_list_controller.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_AllianceOverview;
using Context = MemberListModel::MemberListContext;

}  // namespace

void AllianceOverviewController::PrepareModel() {
    BaseRalliesController::PrepareModel();
    _model = GetModel<BaseAllianceModel>();
    _model->OnAllianceDataReset.Add(this, &AllianceOverviewController::Draw);
}

void AllianceOverviewController::InitObjects() {
    BaseRalliesController::InitObjects();
    // The answer comes through a callback holding a plain this, hence the Guarded wrapper. Nothing
    // is drawn here; SetData leads to Draw by way of the model's event.
    Game().alliance->GetAllianceData(
        Guarded([this](const base::Ref<AllianceData>& alliance) { _model->SetData(alliance); }));
    Game().alliance->onLeaveAlliance.Add(this, &AllianceOverviewController::OnLeave);
    Game().alliance->onAllianceDataUpdated.Add(this, &AllianceOverviewController::OnAllianceUpdated);
}

void AllianceOverviewController::Destroy() {
    BaseRalliesController::Destroy();
    // The manager's current alliance may by now be another object than the one subscribed to, so
    // the remembered one is used. If it no longer exists, there is nothing to unsubscribe from.
    if (const base::Ref<AllianceData> source = _powerSource.Lock()) {
        source->UnsubscribeFromOnPowerChange(this, &AllianceOverviewController::OnPowerChanged);
    }
    // The manager may already be gone when the panel is destroyed, so it is tested here although
    // InitObjects uses it directly.
    if (const base::Ref<AllianceManager> alliances = Game().alliance) {
        alliances->onLeaveAlliance.RemoveAll(this);
        alliances->onAllianceDataUpdated.RemoveAll(this);
    }
    _model->OnAllianceDataReset.RemoveAll(this);
}

void AllianceOverviewController::Draw(const base::Ref<AllianceData>& alliance) {
    // Works on a copy, so the button handlers use the alliance as it was last drawn.
    _userAlliance = base::Make<AllianceData>(*alliance);
    Find<ButtonComponent>(Layout::PATH_ALLIANCE_ICON)->SetImage(_userAlliance->Icon());
    Find(Layout::PATH_TITLE)->SetText(fmt::format("[{}]{}", _userAlliance->Tag(), _userAlliance->name));
    Find("Root/AlliancesCell/HeaderItem1/TextList1")->SetText(_userAlliance->LeaderName());
    // The 100 is a fixed number, not read from the alliance: 42 members show as "42/100".
    Find("Root/AlliancesCell/HeaderItem2/TextList1")->SetText(fmt::format("{}/{}", _userAlliance->members.size(), 100));
    Find("Root/AlliancesCell/HeaderItem3/TextList1")
        ->SetText(Formatter::FormatNumberWithSeparators(_userAlliance->alliance_global_power));
    Find(Layout::PATH_HEADER_ITEM4)->Hide();
    // The exchange returns the old value and leaves true behind, so only the first Draw binds.
    // Binding on every redraw would add the same handlers again.
    if (!std::exchange(_bound, true)) {
        BindOnce();
    }
}

// The handlers capture this rather than the alliance and read _userAlliance when pressed. That is
// why binding once is enough although each Draw replaces the object.
void AllianceOverviewController::BindOnce() {
    Find<ButtonComponent>(Layout::PATH_ALLIANCE_ICON)->SubscribeOnPressEvent(this, [this] {
        CallNextPanel(PaxUINames::ALLIANCE_PROFILE, ControllerParameters::Empty()->AddParameter(
                                                        BaseAllianceController::PARAM_ALLIANCE_DATA, _userAlliance));
    });
    Find<ButtonComponent>(Layout::PATH_MAIL_ALL_BUTTON)->SubscribeOnPressEvent(this, [this] {
        OpenMailToAlliance(_userAlliance->name, _userAlliance->id);
    });
    for (const ComponentRef& row : Find(Layout::PATH_V_G)->Children()) {
        if (const ButtonRef button = row.As<ButtonComponent>()) {
            button->SubscribeOnPressEvent(this, &AllianceOverviewController::OnRow);
        }
    }
    BindTabs3(*Find<TabGroupComponent>(std::string("Root/") + TABS_3_ELEMENTS), IntoAllianceTab::Overview);
    // The listener goes on the manager's own object, not on the copy in _userAlliance.
    if (const base::Ref<AllianceData> own = Game().alliance->UserAlliance()) {
        own->SubscribeOnPowerChange(this, &AllianceOverviewController::OnPowerChanged);
        _powerSource = own;
    }
}

void AllianceOverviewController::OnRow(const ButtonRef& button) {
    const auto members = [&](Context context) {
        CallNextPanel(PaxUINames::MEMBER_LIST,
                      ControllerParameters::Empty()
                          ->AddParameter(MemberListController::PARAM_MEMBERS_CONTEXT, context)
                          ->AddParameter(MemberListController::PARAM_ALLIANCE_ID, _userAlliance->id));
    };
    // Rows are told apart by their button's ID. Three of them open the same member list with a
    // different context, and an unknown ID does nothing.
    const std::string& id = button->ID();
    if (id == "MemberList") {
        members(Context::Default);
    } else if (id == "AttackRallyPanel") {
        members(Context::Reinforce);
    } else if (id == "TradingPost") {
        members(Context::TradingPost);
    } else if (id == "ManageAlliance") {
        CallNextPanel(PaxUINames::MANAGE_ALLIANCE, ControllerParameters::Empty());
    }
}

void AllianceOverviewController::OnPowerChanged() {
    // Reads the manager's alliance because the copy in _userAlliance still has the figure of the
    // last Draw.
    if (const base::Ref<AllianceData> own = Game().alliance->UserAlliance()) {
        Find("Root/AlliancesCell/HeaderItem3/TextList1")
            ->SetText(Formatter::FormatNumberWithSeparators(own->alliance_global_power));
    }
}

void AllianceOverviewController::OnAllianceUpdated(const base::Ref<AllianceData>& alliance) {
    _model->SetData(alliance);
}

void AllianceOverviewController::OnLeave(AllianceManager::AllianceAction /*action*/,
                                         const base::Ref<AllianceData>& /*alliance*/) {
    UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
}

}  // namespace tidecrown
