/*
 * Lists an alliance's members by rank and opens a popup for one of them. PrepareModel settles the
 * alliance and the context, InitObjects asks MemberListModel to load, and the model's event makes
 * PopulateList rebuild the rows through AddMember. The context, or the transfer mode, decides what
 * a row's button does: transfer leadership, send resources, reinforce, or show the options popup.
 * Changes of role or membership reload the alliance instead of patching rows. The popup offers
 * buttons by comparing the player's rank with the member's, and calls back into the list to open
 * further panels.
 */
#include "view/screens/alliance/member_list_controller.h"

#include "base/text.h"
#include "layouts/MemberList.h"
#include "layouts/MemberListPopup.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/kingdom_user_action_manager.h"
#include "model/kingdom/rallies/kingdom_reinforce_controller.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/march_messages.h"
#include "model/network/messages/march_types.h"
#include "model/network/requests_manager.h"
#include "view/screens/alliance/portraits.h"
#include "view/screens/mail/write_message_controller.h"
#include "view/ui/components/lists/list_component.h"
#include "view/ui/widgets.h"

namespace tidecrown {
namespace {

using Layout = CNST_MemberList;
using Popup = CNST_MemberListPopup;
using Context = MemberListModel::MemberListContext;

// Ranks count from 1 and the arrays from 0: the rank with value 3 uses slot 2, which PrepareModel
// filled from the children ending in "_3".
int RankIndex(MemberType rank) {
    return static_cast<int>(rank) - 1;
}

}  // namespace

// The model

void MemberListModel::GetUserAlliance() {
    // With no alliance there is nothing to load. No event is raised either, so the list keeps the
    // empty state that InitObjects drew.
    if (allianceId.empty()) {
        return;
    }
    const auto loaded = Guarded([this](const base::Ref<AllianceData>& alliance) {
        allianceInfo = alliance;
        RaiseOnAllianceInfoUpdated();
    });
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    // The player's own alliance is refreshed through the manager, which holds it; any other one is
    // asked for directly with a request, and that path needs its own failure callback.
    if (own && own->IsInAlliance() && own->id == allianceId) {
        // The manager shows the refusal's popups itself.
        Game().alliance->UpdateAllianceMemebrs(allianceId, loaded);
        if (context == Context::TradingPost) {
            Requests().GetSendResourcesLimits([](const SendResourcesLimitsResponseData& answer) {
                // Looks the alliance up again when the answer arrives, because it may have changed
                // since the request. Limits for a user who is not among its members are skipped.
                const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
                for (const auto& [userId, limits] : answer.limits) {
                    if (const base::Ref<MemberData> member = alliance ? alliance->GetMemberById(userId) : nullptr) {
                        member->limits = limits;
                    }
                }
            });
        }
        return;
    }
    Requests().RequestAllianceInfoAction({.clan_id = allianceId}, loaded, &AllianceManager::AllianceFailCallback);
}

// The list

void MemberListController::PrepareModel() {
    BreadcrumbsController::PrepareModel();
    _model = GetModel<MemberListModel>();
    // Later sources override earlier ones: Default, then TradingPost if a marketplace building was
    // passed, then an explicit context. A bag with both a marketplace and Reinforce ends as
    // Reinforce. This must be settled before the loop below, which hides the info buttons by
    // context.
    _model->context = Context::Default;
    const ParametersRef& bag = Parameters();
    if (bag->HasString(PARAM_ALLIANCE_ID)) {
        _model->SetAllianceId(bag->GetString(PARAM_ALLIANCE_ID));
    } else {
        const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
        // An empty id stands for no alliance and makes GetUserAlliance return at once.
        _model->SetAllianceId(Game().alliance->IsInAlliance() && own ? own->id : "");
    }
    if (const auto building = bag->GetObject<BuildingInfo>(PARAM_BUILDING_DATA);
        building && building->building_code == BuildingId::BLDMARKETPLACE) {
        _model->context = Context::TradingPost;
    }
    if (const auto context = bag->GetObject<Context>(PARAM_MEMBERS_CONTEXT)) {
        _model->context = *context;
    }
    _vgroup = Find(Layout::PATH_V_GROUP);
    for (int rank = 1; rank <= RANKS; ++rank) {
        const auto index = static_cast<size_t>(rank - 1);
        _rankList.at(index) = Find<SpoilerComponent>(fmt::format("Root/Scrollview/VGroup/{}_{}", SPOILER_RANK, rank));
        _memberListParent.at(index) =
            Find<ListComponent>(fmt::format("Root/Scrollview/VGroup/{}_{}", PLAYER_ROW, rank));
        // Opening or closing a rank changes the height of the group, so its layout has to be
        // rebuilt. The handler holds the group weakly and does nothing once it is gone.
        _rankList.at(index)->SubscribeOnPressEvent([vgroup = base::Weak<BaseComponent>(_vgroup)](bool) {
            if (const ComponentRef group = vgroup.Lock()) {
                group->MarkForRebuild();
            }
        });
        const ButtonRef info = _rankList.at(index)->GetChild<ButtonComponent>(BUTTON_INFO);
        info->SubscribeOnPressEvent(this, &MemberListController::OnInfo);
        info->SetVisible(_model->context != Context::Reinforce);
    }
}

void MemberListController::InitObjects() {
    BreadcrumbsController::InitObjects();
    // Subscribed before the request, so an answer cannot come too early to be heard. Setting
    // allianceInfo to null then drops what the model held before, so the old list is not drawn
    // while the new one loads.
    _model->OnAllianceInfoUpdated.Add(this, &MemberListController::PopulateList);
    _model->allianceInfo = nullptr;
    _model->GetUserAlliance();
    SetTitle(LM::_(_model->context == Context::Reinforce     ? "UIButtonReinforce"
                   : _model->context == Context::TradingPost ? "AllianceMainMenu_AllianceMenuSendResources"
                                                             : "AllianceMainMenu_AllianceMenuMembers"));
    if (Game().alliance->IsInAlliance()) {
        AllianceManager& alliances = *Game().alliance;
        alliances.onRoleChange.Add(this, &MemberListController::OnRoleChange);
        alliances.onUserJoinAlliance.Add(this, &MemberListController::OnMembersChanged);
        alliances.onUserLeaveAlliance.Add(this, &MemberListController::OnMembersChanged);
        alliances.onLeaveAlliance.Add(this, &MemberListController::OnLeave);
    }
    // Draws the state at this moment; as long as allianceInfo is null, this hides every rank until
    // the model's event brings the members.
    PopulateList();
}

void MemberListController::Destroy() {
    BreadcrumbsController::Destroy();
    _model->OnAllianceInfoUpdated.RemoveAll(this);
    // Does not ask IsInAlliance as InitObjects did: the player may have left the alliance while
    // the screen was open, and the handlers must go all the same.
    if (const base::Ref<AllianceManager> alliances = Game().alliance) {
        alliances->onRoleChange.RemoveAll(this);
        alliances->onUserJoinAlliance.RemoveAll(this);
        alliances->onUserLeaveAlliance.RemoveAll(this);
        alliances->onLeaveAlliance.RemoveAll(this);
    }
}

void MemberListController::PopulateList() {
    for (const base::Ref<ListComponent>& list : _memberListParent) {
        list->ClearRows();
    }
    if (const base::Ref<AllianceData>& alliance = _model->allianceInfo) {
        // A missing parameter reads as TRIAL, so transfer mode is on only when LEADER was passed
        // explicitly.
        const bool transferMode =
            Parameters()->GetObject<MemberType>(PARAM_LEADER).value_or(MemberType::TRIAL) == MemberType::LEADER;
        // A first tag "ABC" gives "[ABC] " before each name; with no tags, or an empty first one,
        // the names stand alone.
        const std::string prefix =
            alliance->tags.empty() || alliance->tags[0].empty() ? "" : "[" + alliance->tags[0] + "] ";
        for (const base::Ref<MemberData>& member : alliance->members) {
            AddMember(member, prefix, transferMode);
        }
    }
    // A rank that nobody holds is left out rather than shown as a bare heading.
    for (size_t index = 0; index < _rankList.size(); ++index) {
        const bool held = _memberListParent.at(index)->Count() > 0;
        _rankList.at(index)->SetVisible(held);
        if (!held) {
            _memberListParent.at(index)->Hide();
        }
    }
    // Rows and headings have changed, so the group's layout is rebuilt once, after all of them are
    // in place.
    _vgroup->MarkForRebuild();
}

void MemberListController::AddMember(const base::Ref<MemberData>& member, const std::string& prefix,
                                     bool transferMode) {
    const MemberType rank = member->Role();
    const auto index = static_cast<size_t>(RankIndex(rank));
    const ComponentRef row = _memberListParent.at(index)->AddRow();
    _rankList.at(index)->SetShown(true);
    row->Find(ROW_PLAYER_NAME)->SetText(prefix + member->name);
    row->Find(ROW_PLAYER_POWER)->SetText(Formatter::FormatNumberWithSeparators(member->power));

    const bool isSelf = member->user_id == Game().user->serverUserId();
    const ButtonRef button = row->Find<ButtonComponent>(BUTTON_OPTIONS);
    // The button's label, parameters and handler are all chosen below, so earlier handlers are
    // dropped first. The alliance id is set for every row, although only the options popup reads
    // it.
    button->ClearButtonEvents();
    button->SetCustomParameter(MemberListPopupController::PARAM_ALLIANCE_ID, _model->allianceInfo->id);
    // Transfer mode goes before the context. The player's own row falls through to a later branch,
    // and its button is hidden after the chain.
    if (transferMode && !isSelf) {
        button->SetVisible(rank != MemberType::LEADER);
        button->SetCustomParameter(USER_ID, member->user_id)->SetText(LM::_("AllianceManagement_Transfer"));
        button->SubscribeOnPressEvent(this, &MemberListController::OnTransferButtonPressed);
        // Overrides the SetShown(true) above: in transfer mode a CO_LEADER's section is shown
        // open, while an ELDER's is not.
        _rankList.at(index)->SetShown(rank >= MemberType::CO_LEADER);
    } else if (_model->context == Context::TradingPost) {
        button->SetVisible(!isSelf);
        button->SetCustomParameter(CUSTOM_DATA_USER_ID, member->user_id)->SetText(LM::_("UIButtonSendResources"));
        button->SubscribeOnPressEvent(this, &MemberListController::OnSendResources);
    } else if (_model->context == Context::Reinforce) {
        button->SetVisible(!isSelf);
        button->SetCustomParameter(CUSTOM_DATA_TILE_ID, member->maptile_id)->SetText(LM::_("UIButtonReinforce"));
        button->SubscribeOnPressEvent(this, &MemberListController::OnReinforce);
    } else {
        button->SetVisible(!isSelf);
        button->SetCustomParameter(MemberListPopupController::PARAM_MEMBER_INFO, member)
            ->SetCustomParameter(MemberListPopupController::PARAM_PLAYER_RANK, static_cast<int>(rank))
            ->SetText(LM::_("ButtonOptions"));
        button->SubscribeOnPressEvent(this, &MemberListController::OnButtonOptions);
    }
    if (transferMode && isSelf) {
        button->Hide();
    }

    const ButtonRef portrait = row->Find<ButtonComponent>(BUTTON_PLAYER);
    portrait->ClearButtonEvents();
    portrait->SetImage(PortraitOf(member->hero_id));
    // Captures a copy of the id rather than the row or the member, so the handler does not depend
    // on either.
    portrait->SubscribeOnPressEvent(this, [userId = member->user_id] {
        UI().ShowPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                       ControllerParameters::Empty()->AddParameter("PlayerId", userId));
    });
}

void MemberListController::OnInfo() {
    // Explains shipping in the trading post; otherwise the button leads to the privileges. In the
    // Reinforce context PrepareModel hides it.
    if (_model->context == Context::TradingPost) {
        UI().ShowMessage(
            LM::_("BLD_MARKETPLACE_SHIP_RESOURCES_TITLE"),
            LM::_("POP_UP_INFO_SHIP_RESOURCES1_CONTENT") + "\n\n" + LM::_("POP_UP_INFO_SHIP_RESOURCES2_CONTENT"));
        return;
    }
    CallNextPanel(PaxUINames::PRIVILEDGES_PANEL, ControllerParameters::Empty());
}

void MemberListController::OnButtonOptions(const ButtonRef& button) {
    // The popup keeps these two actions, so they hold the list weakly and do nothing if it has
    // gone. Going through the list's CallNextPanel makes the new panel follow the list and not the
    // popup.
    const base::Weak<MemberListController> self = this;
    MemberListPopupController::Show(
        button->GetCustomParameter<int>(MemberListPopupController::PARAM_PLAYER_RANK),
        button->GetCustomParameter<std::string>(MemberListPopupController::PARAM_ALLIANCE_ID),
        button->GetCustomParameter<MemberData>(MemberListPopupController::PARAM_MEMBER_INFO),
        [self](const base::Ref<MemberData>& member) {
            if (const base::Ref<MemberListController> list = self.Lock()) {
                list->CallNextPanel(PaxUINames::PUBLIC_PROFILE_PANEL,
                                    ControllerParameters::Empty()->AddParameter("PlayerId", member->user_id));
            }
        },
        [self] {
            if (const base::Ref<MemberListController> list = self.Lock()) {
                list->CallNextPanel(PaxUINames::PRIVILEDGES_PANEL, ControllerParameters::Empty());
            }
        });
}

void MemberListController::OnSendResources(const ButtonRef& button) {
    // Sending needs a built marketplace of the player's own; without one, a message takes the
    // place of the panel.
    if (!Game().buildings->IsBuilt(BuildingId::BLDMARKETPLACE)) {
        UI().ShowLocalizedMessage("POP_UP_UNABLE_SHIP_RSS_TITLE", "POP_UP_NO_TRADING_POST_CONTENT", "ButtonOK");
        return;
    }
    CallNextPanel(PaxUINames::TRADING_POST,
                  ControllerParameters::Empty()->AddParameter(
                      "UserId", button->GetCustomParameter<std::string>(CUSTOM_DATA_USER_ID)));
}

void MemberListController::OnReinforce(const ButtonRef& button) {
    // Only the tile number is captured from here on, so the callbacks do not need this controller.
    // The capacities come with the first callback; the other one does nothing.
    const int tile = button->GetCustomParameter<int>(CUSTOM_DATA_TILE_ID);
    Game().kingdom->UserActionController->CanReinforceTarget(
        tile,
        [tile](int occupied, int maximum) {
            // The record is updated before the question is shown. With 200 of 500 places taken,
            // {n} becomes 200 and {m} becomes 500. Confirming is the first choice here and
            // cancelling the second, the reverse of the transfer question.
            const base::Ref<ReinforceData> record = Game().kingdom->ReinforceController->GetReinforceData(tile);
            record->occupiedCapacity = occupied;
            record->maxCapacity = maximum;
            UI().ShowChoice(
                LM::_("STATS_REINFORCEMENT_CAPACITY"),
                LM::_("POP_UP_ALLY_BASE_REINFORCE", {{"{n}", occupied}, {"{m}", maximum}}), LM::_("Reinforce"),
                [tile] {
                    UI().ShowPanel(PaxUINames::SEND_MARCH, ControllerParameters::Empty()
                                                               ->AddParameter("TileData", tile)
                                                               ->AddParameter("TileType", MarchType::REINFORCE));
                },
                LM::_("CANCEL"), [] {});
        },
        [](int) {});
}

void MemberListController::OnTransferButtonPressed(const ButtonRef& button) {
    if (!button->HasParameter(USER_ID)) {
        return;
    }
    // Copied out of the button, because the rows may be rebuilt before the player answers.
    const std::string userId = button->GetCustomParameter<std::string>(USER_ID);
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    const base::Ref<MemberData> member = own ? own->GetMemberById(userId) : nullptr;
    // A member who is no longer found leaves the name in the question empty. The screen goes back
    // only from the callback of TransferLeadership, not as soon as the player confirms.
    UI().ShowChoice(
        LM::_("AllianceManagement_TransferLeadership"),
        LM::_("AllianceManagement_TransferLeadershipContent", {{"{PlayerName}", member ? member->name : ""}}),
        LM::_("NO_BUTTON"), [] {}, LM::_("YES_BUTTON"),
        Guarded([this, userId] { Game().alliance->TransferLeadership(userId, Guarded([this] { PreviousPanel(); })); }));
}

void MemberListController::OnMembersChanged(AllianceManager::AllianceAction /*action*/,
                                            const base::Ref<MemberData>& /*member*/) {
    // Reloads the whole alliance; the model's event then redraws the list, so ranks that have
    // gained their first or lost their last member appear or vanish correctly.
    _model->GetUserAlliance();
}

void MemberListController::OnRoleChange(const base::Ref<MemberData>& /*member*/, MemberType /*previous*/) {
    _model->GetUserAlliance();
}

void MemberListController::OnLeave(AllianceManager::AllianceAction /*action*/,
                                   const base::Ref<AllianceData>& /*alliance*/) {
    // The list was for an alliance the player has just left, so the screen is replaced.
    UI().ShowPanel(PaxUINames::ALLIANCE_CREATE, ControllerParameters::Empty());
}

// The member's popup

void MemberListPopupController::Show(int rank, const std::string& allianceId, const base::Ref<MemberData>& member,
                                     base::Action<const base::Ref<MemberData>&> profileAction,
                                     base::Action<> privilegesAction) {
    // Everything the popup needs travels as parameters: InitObjects reads the member, the id and
    // the rank, while the two actions are fetched only when their button is pressed.
    UI().ShowPopUp(PaxUINames::MEMBER_LIST_POPUP,
                   ControllerParameters::Empty()
                       ->AddParameter(PARAM_MEMBER_INFO, member)
                       ->AddParameter(PARAM_ALLIANCE_ID, allianceId)
                       ->AddParameter(PARAM_PLAYER_RANK, rank)
                       ->AddParameter(PARAM_PROFILE_ACTION, std::move(profileAction))
                       ->AddParameter(PARAM_PRIVILAGES_ACTION, std::move(privilegesAction)));
}

void MemberListPopupController::InitObjects() {
    BasePopUpController::InitObjects();
    // Required: the name, portrait and buttons below are all taken from this member.
    _member = Parameters()->GetObject<MemberData>(PARAM_MEMBER_INFO);
    Find(Popup::PATH_ROOT)->SubscribeToClick(this, &MemberListPopupController::OnButtonClose);
    Find(Popup::PATH_PLAYER_NAME)->SetText(_member->name);
    Find(Popup::PATH_RANK_NUMBER)->SetText(std::to_string(Parameters()->GetInteger(PARAM_PLAYER_RANK)));
    Find<ButtonComponent>(Popup::PATH_INFO_ICON)->SubscribeOnPressEvent(this, &MemberListPopupController::OnProfile);
    Find<ButtonComponent>(Popup::PATH_PLAYER_ICON)
        ->SubscribeOnPressEvent(this, &MemberListPopupController::OnProfile)
        ->SetImage(PortraitOf(_member->hero_id));
    Find<ButtonComponent>(Popup::PATH_PROFILE_BUTTON)
        ->SubscribeOnPressEvent(this, &MemberListPopupController::OnProfile);
    Find<ButtonComponent>(Popup::PATH_MAIL_BUTTON)->SubscribeOnPressEvent(this, [this] {
        OnButtonClose();
        WriteMessageController::Show(
            base::Make<WriteMessageController::MailTemplate>("", "", _member->name, _member->user_id, false, false));
    });
    Find<ButtonComponent>(Popup::PATH_PRIVILEGES_BUTTON)
        ->SubscribeOnPressEvent(this, &MemberListPopupController::OnPrivileges);
    Find<ButtonComponent>(Popup::PATH_EDIT_RANK_BUTTON)->SubscribeOnPressEvent(this, [this] {
        OnButtonClose();
        UI().ShowPopUp(PaxUINames::EDIT_RANK_POPUP,
                       ControllerParameters::Empty()->AddParameter("userID", _member->user_id));
    });

    // Three buttons are the default, kept for strangers, other alliances and members of equal or
    // higher rank. Only a member ranked below the player can bring more.
    int buttons = 3;
    const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
    const std::string& self = Game().user->serverUserId();
    if (own && own->IsInAlliance() && own->id == Parameters()->GetString(PARAM_ALLIANCE_ID) &&
        own->UserIsInAlliance(self)) {
        const MemberType player = own->GetMemberRole(self);
        // The role is lower-cased before parsing, so its spelling in capitals makes no difference.
        const MemberType member = MemberData::ParseRole(base::ToLower(_member->role));
        if (member < player) {
            // A CO_LEADER looking at an ELDER gets 5, an ELDER looking at someone lower gets 4,
            // and a player below ELDER stays at 3.
            buttons = player >= MemberType::CO_LEADER ? 5 : player == MemberType::ELDER ? 4 : 3;
        }
    }
    const ButtonRef kick = Find<ButtonComponent>(Popup::PATH_KICK_OUT_BUTTON);
    // With 3 buttons, the kick button is reused for the privileges, with another image and label.
    // With 4, the single-button container is hidden and the kick button gets no handler. With 5,
    // both containers stay and the button removes the member.
    if (buttons == 3) {
        Find(Popup::PATH_TWO_BUTTONS_CONTAINER_TWO)->Hide();
        kick->SubscribeOnPressEvent(this, &MemberListPopupController::OnPrivileges)
            ->SetImage(Sprites::Button_x246)
            ->SetText(LM::_("AllianceMembersList_ButtonPrivileges"));
    } else if (buttons == 4) {
        Find(Popup::PATH_ONE_BUTTON_CONTAINER)->Hide();
    } else {
        kick->SubscribeOnPressEvent(this, &MemberListPopupController::OnPopupButtonKickOut);
    }
}

void MemberListPopupController::OnProfile() {
    // The popup is closed before the caller's action opens the next panel. If no action was
    // passed, closing is all that happens.
    OnButtonClose();
    if (const auto action = Parameters()->GetObject<base::Action<const base::Ref<MemberData>&>>(PARAM_PROFILE_ACTION)) {
        action(_member);
    }
}

void MemberListPopupController::OnPrivileges() {
    OnButtonClose();
    if (const auto action = Parameters()->GetObject<base::Action<>>(PARAM_PRIVILAGES_ACTION)) {
        action();
    }
}

void MemberListPopupController::OnPopupButtonKickOut() {
    // The handler below holds its own reference to the member, so the question and the request
    // speak of the same one.
    const base::Ref<MemberData> member = _member;
    UI().ShowChoice(
        LM::_("POP_UP_KICK_OUT_ALLIANCE_TITLE"),
        LM::_("POP_UP_KICK_OUT_ALLIANCE_CONTENT", {{"{PlayerName}", member->name}}), LM::_("CANCEL"), [] {},
        LM::_("UIButtonKickOut"), Guarded([this, member] {
            // The alliance is looked up on confirming, not when the question opens. The popup
            // stays until the server has answered, and only that answer closes it.
            const base::Ref<AllianceData> own = Game().alliance->UserAlliance();
            Requests().KickOutAction({.clan_id = own->id, .player_id = member->user_id, .message = ""},
                                     Guarded([this](const KickOutResponseData&) { OnButtonClose(); }));
        }));
}

}  // namespace tidecrown
