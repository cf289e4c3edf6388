/*
 * Fills two alliance screens, one with pending invitations and one with sample gifts. For
 * invitations, PrepareModel finds the list and sends the request; the answer fills
 * AllianceInvitesModel, whose event makes OnInvitesUpdated rebuild the rows from
 * pendingInvitesList. InitObjects and Destroy add and remove that subscription. The gifts screen
 * adds its two fixed rows in InitObjects, and the buttons set up there only show a message.
 */
#include "view/screens/alliance/invites_and_gifts.h"

#include "model/network/requests_manager.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

/// A message popup, text only.
auto Saying(const char* text) {
    // Captures the pointer, not a copy of the text, so the text must outlive the button; the
    // string literals passed in this file do.
    return [text] { UI().ShowMessage(text); };
}

}  // namespace

void AllianceInvitesModel::ListPendingInvites() {
    // Emptied before the request goes out, because the answer is appended rather than assigned.
    // The event is raised only once the answer is in.
    pendingInvitesList.clear();
    Requests().RequestPendingInvitesAction({}, Guarded([this](const PendingInvitesResponseData& answer) {
                                               pendingInvitesList.insert(pendingInvitesList.end(), answer.data.begin(),
                                                                         answer.data.end());
                                               RaiseOnPendingInvitesUpdated();
                                           }));
}

void AllianceInvitesController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<AllianceInvitesModel>();
    _tabs = Find<TabGroupComponent>(std::string("Root/TopBarMiddle/") + TABS_PARENT);
    BindAllianceTabs(*_tabs, AllianceTab::InvitesTab);
    // Subscribed after the binding, so that a selection made while binding cannot reach
    // OnTabSelected and leave the screen.
    _tabs->SubscribeOnSelectionChangedEvent(this, &AllianceInvitesController::OnTabSelected);
    _list = Find<ListComponent>(std::string("Root/") + SCROLLVIEW + "/" + BLOCK_ALLIANCE_LIST);
    _model->ListPendingInvites();
}

void AllianceInvitesController::InitObjects() {
    BreadcrumbsController::InitObjects();
    SetTitle("Alliances");
    _model->OnPendingInvitesUpdated.Add(this, &AllianceInvitesController::OnInvitesUpdated);
}

void AllianceInvitesController::Destroy() {
    BreadcrumbsController::Destroy();
    _model->OnPendingInvitesUpdated.RemoveAll(this);
}

void AllianceInvitesController::OnInvitesUpdated() {
    // Each update redraws the whole list, so rows of an earlier answer do not pile up.
    _list->ClearRows();
    for (const InviteData& invite : _model->pendingInvitesList) {
        const ComponentRef row = _list->AddRow();
        for (const char* button : {ICON_ALLIANCE, ICON_INFO}) {
            const ButtonRef pressed = row->Find<ButtonComponent>(button);
            // Clearing first leaves the button with just the handler added next.
            pressed->ClearButtonEvents();
            pressed->SubscribeOnPressEvent(this, Saying("ALLIANCE PROFILE PANEL - not implemented"));
        }
        row->Find(TITLE_ALLIANCE)->SetText(invite.clanName);
        // The children are numbered from 1: for item 3 the path is "HeaderItem3/TextList1".
        for (int item = 1; item <= 5; ++item) {
            row->Find(fmt::format("HeaderItem{}/{}", item, TEXT_ITEM))->SetText("[not added]");
        }
        const ButtonRef remove = row->Find<ButtonComponent>(BUTTON_DELETE);
        remove->ClearButtonEvents();
        remove->SubscribeOnPressEvent(this, Saying("DELETE REQUEST - not implemented"));
        const ButtonRef join = row->Find<ButtonComponent>(BUTTON_JOIN);
        join->ClearButtonEvents();
        join->SubscribeOnPressEvent(this, Saying("JOIN ALLIANCE - not implemented"));
    }
}

void AllianceInvitesController::OnTabSelected(const ButtonRef& tab) {
    // The tab carries its AllianceTab as an integer parameter. CreateTab opens ALLIANCE_CREATE,
    // every other value ALLIANCE_JOIN.
    const auto chosen = static_cast<AllianceTab>(tab->GetCustomParameter<int>(PARAMETER_NAME_INT_1));
    UI().ShowPanel(chosen == AllianceTab::CreateTab ? PaxUINames::ALLIANCE_CREATE : PaxUINames::ALLIANCE_JOIN,
                   ControllerParameters::Empty());
}

void AllianceGiftsController::InitObjects() {
    BaseAllianceController::InitObjects();
    const ComponentRef header = Find(std::string("Root/") + ALLIANCE_GIFTS_HEADER);
    header->Find<ButtonComponent>(ALLIANCE_ICON)
        ->SubscribeOnPressEvent(this, Saying("Icon button functionality isn't implemented yet!"));
    header->Find(DESCRIPTION)->SetText("Gift level: 1");
    // Takes the icon out of hit testing, so it does not catch taps itself.
    header->Find(ICON_INFO)->SetRaycastTarget(false);
    Find<ButtonComponent>(std::string("Root/") + BOTTOM_BLOCK + "/" + CLEAR_ALL_BUTTON)
        ->SubscribeOnPressEvent(this, Saying("Clear all functionality isn't implemented yet!"));
    const base::Ref<ListComponent> gifts = Find<ListComponent>(std::string("Root/") + SCROLL_VIEW + "/" + GIFT_LIST);
    gifts->ClearRows();
    // Both sample rows use the same button child; its label and the expired parts tell a gift to
    // collect from one to clear.
    const ComponentRef collect = gifts->AddRow();
    collect->Find(COLLECT_BUTTON)->SetText("Collect");
    collect->Find<ButtonComponent>(COLLECT_BUTTON)
        ->SubscribeOnPressEvent(this, Saying("Collect gift isn't implemented yet!"));
    collect->Find(EXPIRED_TEXT)->Hide();
    const ComponentRef clear = gifts->AddRow();
    clear->Find(COLLECT_BUTTON)->SetText("Clear");
    clear->Find<ButtonComponent>(COLLECT_BUTTON)
        ->SubscribeOnPressEvent(this, Saying("Clear gift isn't implemented yet!"));
    clear->Find(GIFT_ICON)->SetImage(Sprites::GIFT_EXPIRED);
}

}  // namespace tidecrown
