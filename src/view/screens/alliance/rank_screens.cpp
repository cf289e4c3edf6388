/*
 * Two alliance screens: one offers a single choice of rank for one member and requests the change,
 * the other fills a table of privileges by rank from the design data. In the popup, InitObjects
 * stores a rank on each row's toggle and keeps the toggles in listOfToggle. OnToggleAction moves
 * the choice, and OnChangeRole reads the rank back from the chosen toggle. currentIndexToggle is a
 * position in listOfToggle, so it means something only while that list keeps its order. The
 * privilege table is filled once, as its screen opens, and its screen listens for the player
 * leaving the alliance until Destroy.
 */
#include "view/screens/alliance/rank_screens.h"

#include "base/text.h"
#include "layouts/EditRankPopup.h"
#include "layouts/PriviledgesPanel.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/alliances_data.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/requests_manager.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Popup = CNST_EditRankPopup;
using Panel = CNST_PriviledgesPanel;

}  // namespace

std::vector<MemberType> EditRankPopupController::RanksOffered(MemberType playerRank) {
    const int player = static_cast<int>(playerRank);
    // The bound is exclusive. A player below co-leader whose rank has the value 3 may give 1 and
    // 2, and a value of 1 or less gives an empty list. From co-leader up the bound is the leader's
    // own value, so a co-leader can also give co-leader but neither can give leader.
    const int rows = player >= static_cast<int>(MemberType::CO_LEADER) ? static_cast<int>(MemberType::LEADER) : player;
    std::vector<MemberType> ranks;
    for (int rank = 1; rank < rows; ++rank) {
        ranks.push_back(static_cast<MemberType>(rank));
    }
    return ranks;
}

void EditRankPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    userId = Parameters()->GetString(PARAM_USER_ID);
    list = Find<ListComponent>(Popup::PATH_EDIT_RANK_LIST);
    list->ClearRows();
    // Null without an alliance. The list is then still built, but with no member to preselect.
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    const base::Ref<MemberData> member = own ? own->GetMemberById(userId) : nullptr;
    const std::string& self = Game().user->serverUserId();
    // TRIAL stands in when the player has no alliance or isn't listed in it, so that RanksOffered
    // still receives a rank.
    const MemberType player = own && own->UserIsInAlliance(self) ? own->GetMemberRole(self) : MemberType::TRIAL;
    Find(Popup::PATH_V_GROUP)->SubscribeToClick(this, [] {});  // keeps taps off the background

    int index = 0;
    for (const MemberType rank : RanksOffered(player)) {
        const ComponentRef row = list->AddRow();
        // Preselects the member's present rank: with rows 1, 2 and 3 and a member of rank 2, the
        // index becomes 1. If the member is unknown or holds a rank that isn't offered, the index
        // stays at 0 and the first row is chosen.
        if (member && member->Role() == rank) {
            currentIndexToggle = index;
        }
        const base::Ref<ToggleComponent> toggle = row->Find<ToggleComponent>(Popup::PATH_CHECK_BOX);
        // The mark takes no taps itself, so that one landing on it can reach the check box.
        row->Find(Popup::PATH_CHECK_MARK)->SetRaycastTarget(false);
        toggle->SubscribeOnButtonSelected(this, &EditRankPopupController::OnToggleAction);
        // The rank travels with the toggle, so OnChangeRole needn't work it out from the row's
        // position.
        toggle->SetCustomParameter(CUSTOM_ROLE_DATA, static_cast<int>(rank));
        row->Find(Popup::PATH_CHECK_BOX_TEXT)
            ->SetText(fmt::format("{} {}", LM::_("AllianceMembersList_Rank"), static_cast<int>(rank)));
        listOfToggle.push_back(toggle);
        ++index;
    }
    // Done after the loop above, because the chosen index is settled only once the rows have been
    // compared with the member's rank.
    for (size_t other = 0; other < listOfToggle.size(); ++other) {
        listOfToggle[other]->SetShown(static_cast<int>(other) == currentIndexToggle);
    }
    Find(Popup::PATH_ROOT)->SubscribeToClick(this, &EditRankPopupController::OnButtonClose);
    Find<ButtonComponent>(Popup::PATH_CANCEL_BUTTON)
        ->SubscribeOnPressEvent(this, &EditRankPopupController::OnButtonClose);
    Find<ButtonComponent>(Popup::PATH_O_K_BUTTON)->SubscribeOnPressEvent(this, &EditRankPopupController::OnChangeRole);
}

void EditRankPopupController::OnToggleAction(const base::Ref<ToggleComponent>& toggle) {
    // Exactly one row is chosen, whichever was pressed.
    for (size_t index = 0; index < listOfToggle.size(); ++index) {
        // Toggles are compared by identity. Pressing the row that is already chosen therefore
        // leaves it chosen, and the list can't end up with no choice.
        listOfToggle[index]->SetShown(listOfToggle[index] == toggle);
        if (listOfToggle[index] == toggle) {
            currentIndexToggle = static_cast<int>(index);
        }
    }
}

void EditRankPopupController::OnChangeRole(const ButtonRef& button) {
    // Without a user record there is no name to show in a message, so the press does nothing and
    // the popup stays open.
    const base::Ref<UserData> user = Game().kingdom->GetUserData(userId);
    if (!user) {
        return;
    }
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    // Membership is checked again at the press, since the member may have left, or the player's
    // alliance may be gone, while the popup was open. The popup closes before the message appears.
    if (!own || !own->UserIsInAlliance(userId)) {
        OnButtonClose();
        UI().ShowMessage(LM::_("Warning"),
                         LM::_("SYSTEM_ALLIANCE_MEMBER_LEFT_SUBJECT",
                               {{"{PlayerName}", user->FullName()}, {"{AllianceName}", own ? own->name : ""}}),
                         LM::_("ButtonOK"));
        return;
    }
    // With no rows the index is still 0, and `at(0)` on an empty vector would throw.
    if (listOfToggle.empty()) {
        return;
    }
    const int rank =
        listOfToggle.at(static_cast<size_t>(currentIndexToggle))->GetCustomParameter<int>(CUSTOM_ROLE_DATA);
    // Loading starts only after the early returns above, so none of them leaves the button in its
    // loading state.
    button->StartLoading();
    // A weak reference, so a reply that is still awaited doesn't keep the button alive. Each
    // callback locks it again and may get null.
    const base::Weak<ButtonComponent> pressed = button;
    // The role goes out as the enum member's name in lower case, so CO_LEADER is sent as
    // "co_leader". Renaming a member of the enum would change what is sent. Success closes the
    // popup, while the failure branch only ends the loading and hands on the code.
    Requests().RequestChangeAllianceRole(
        {.clan_id = own->id, .member_id = userId, .role = base::ToLower(base::EnumName(static_cast<MemberType>(rank)))},
        Guarded([this, pressed](const ChangeRoleResponseData&) {
            ButtonComponent::TryStopLoading(pressed.Lock());
            OnButtonClose();
        }),
        Guarded([pressed](int code) {
            ButtonComponent::TryStopLoading(pressed.Lock());
            AllianceManager::AllianceFailCallback(code);
        }));
}

void PriviledgesPanelController::InitObjects() {
    BreadcrumbsController::InitObjects();
    permissionsList = Find<ListComponent>(Panel::PATH_PRIVILEDGES_LIST);
    permissionsList->ClearRows();
    for (const auto& [id, permission] : Design().alliancesData->AlliancesData().members_permissions) {
        const ComponentRef row = permissionsList->AddRow();
        row->Find(Panel::PATH_PRIVILEDGES)->SetText(LM::_(permission.lirra_key));
        const ComponentRef line = row->Find(Panel::PATH_CHECK_LINE);
        // Columns are named by number in the layout and "R" plus number in the data: with five
        // ranks, child "5" shows "R5", and so on down to "1". The layout therefore needs a child
        // for each number up to the size of `ranks`.
        for (int column = static_cast<int>(permission.ranks.size()); column >= 1; --column) {
            const ComponentRef cell = line->GetChild(std::to_string(column));
            const std::string key = "R" + std::to_string(column);
            // A rank missing from the data counts as not holding the privilege. The test with
            // `contains` comes first because `at` would throw for it.
            const bool holds = permission.ranks.contains(key) && permission.ranks.at(key);
            cell->GetChild("Check")->SetVisible(holds);
            cell->GetChild("Cross")->SetVisible(!holds);
        }
    }
    Game().alliance->onLeaveAlliance.Add(this, &PriviledgesPanelController::OnLeave);
}

void PriviledgesPanelController::Destroy() {
    BreadcrumbsController::Destroy();
    // The manager may already be gone when the screen is destroyed, and then there is nothing to
    // unsubscribe from.
    if (const base::Ref<AllianceManager> alliances = Game().alliance) {
        alliances->onLeaveAlliance.RemoveAll(this);
    }
}

// Both arguments are ignored: whatever the action, the table gives way to the panel for creating
// an alliance.
void PriviledgesPanelController::OnLeave(AllianceManager::AllianceAction /*action*/,
                                         const base::Ref<AllianceData>& /*alliance*/) {
    UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
}

}  // namespace tidecrown
