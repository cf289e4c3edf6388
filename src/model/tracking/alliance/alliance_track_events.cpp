/*
 * Watches alliance, chat, march and mail activity and turns it into tracking events. Each event
 * class subscribes in OnInit, removes the same handlers in OnUninit, and builds its data in
 * between from the managers reached through Game(). A report takes its number from a counter in
 * the saved tracking data, then goes out through SendEvent. The menu and chat events gather flags
 * or counts over a visit and clear them once sent, while the others report as things happen. Two
 * of them first ask the server for alliance data, so their report leaves only when the reply
 * arrives.
 */
#include "model/tracking/alliance/alliance_track_events.h"

#include "base/numbers.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/alliances_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/troops/troops.h"
#include "model/game/controller_settings.h"
#include "model/game/game_manager.h"
#include "model/game/screen_journal.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/marches/kingdom_marches_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/alliance_types.h"
#include "model/network/messages/report_messages.h"
#include "model/network/online_manager.h"
#include "model/network/requests_manager.h"
#include "model/social/chat/chat_manager.h"
#include "model/social/chat/chat_room.h"
#include "model/social/mail/mailing_manager.h"
#include "model/tracking/running/crafting_track_event.h"
#include "model/tracking/running/running_track_events.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Also false while there is no user yet.
bool InAlliance() {
    return Game().user && Game().user->IsInAlliance();
}

/// The context that the member list was opened with, as text; empty without one.
std::string MemberListContextText(const ParametersRef& parameters) {
    if (!parameters || !parameters->HasObject(MEMBER_LIST_CONTEXT_PARAM)) {
        return {};
    }
    const AnyValue& value = parameters->GetObject(MEMBER_LIST_CONTEXT_PARAM);
    // The context may be stored as the enumeration or as plain text, so both are tried; a value of
    // another type counts as no context.
    if (const auto context = value.TryAs<MemberListContext>()) {
        return std::string(base::EnumName(*context));
    }
    return value.TryAs<std::string>().value_or("");
}

}  // namespace

// Alliance menu exit

AllianceMenuExitTrackEvent::AllianceMenuExitTrackEvent() {
    // Builds a handler that sets one flag and marks the visit as open. The inner lambda copies the
    // member pointer, because the parameter is gone by the time a panel opens.
    const auto visit = [this](int AllianceMenuExitTrackEvent::* flag) {
        return [this, flag] {
            this->*flag = 1;
            openedAlliancePanel = true;
        };
    };
    // The keys are matched against the controller type's name. A panel that is not listed counts
    // as leaving the alliance menu and sends the report, so a new alliance panel needs an entry
    // here. The last two have empty handlers for that reason: opening them sets no flag, but does
    // not end the visit either.
    alliancePanels = {
        {"AllianceProfileController", visit(&AllianceMenuExitTrackEvent::allianceProfileVisited)},
        {"AllianceGiftsController", visit(&AllianceMenuExitTrackEvent::allianceGiftsVisited)},
        {"TradingPostController",
         [this] {
             allianceSendRssVisited = 1;
             // The trading post counts as part of an alliance visit only for a player who is in an
             // alliance.
             openedAlliancePanel = InAlliance();
         }},
        {"MemberListController", [this] { OnMemberList(); }},
        {"AllianceCreateController",
         [this] {
             // The opposite condition to the trading post: creating an alliance is counted only
             // for a player who has none.
             createallianceVisited = InAlliance() ? 0 : 1;
             openedAlliancePanel = !InAlliance();
         }},
        {"AllianceJoinController", visit(&AllianceMenuExitTrackEvent::joinAllianceClicked)},
        {"AllianceInvitesController", visit(&AllianceMenuExitTrackEvent::allianceInvitesClicked)},
        {"ManageAllianceController", visit(&AllianceMenuExitTrackEvent::manageAllianceVisited)},
        {"AllianceHelpController", visit(&AllianceMenuExitTrackEvent::allianceHelpVisited)},
        {"RalliesController", visit(&AllianceMenuExitTrackEvent::warVisited)},
        {"AllianceOverviewController", visit(&AllianceMenuExitTrackEvent::allianceOverviewClicked)},
        {"PriviledgesPanelController", [] {}},
        {"AcceptMembersApplicationsController", [] {}},
    };
}

// The same member list serves several purposes, and the context it was opened with tells which one
// to count. "TradingPost" counts as sending resources, "Reinforce" as reinforcing, and "Default"
// or no context as looking at the members. Any other context sets no flag, yet the visit is still
// open for a player in an alliance.
void AllianceMenuExitTrackEvent::OnMemberList() {
    const std::string context = MemberListContextText(Screens().CurrentParameters());
    if (context == "TradingPost") {
        allianceSendRssVisited = 1;
    } else if (context == "Reinforce") {
        allianceReinforceVisited = 1;
    } else if (context == "Default" || context.empty()) {
        allianceMembersVisited = 1;
    }
    openedAlliancePanel = InAlliance();
}

void AllianceMenuExitTrackEvent::OnInit() {
    // Both subscriptions are needed: opening a panel records visits and notices a move to another
    // part of the game, and closing one notices when the last panel is gone.
    Screens().OnPanelOpened.Add(this, &AllianceMenuExitTrackEvent::TrackAlliancePanelsOpen);
    Screens().OnPanelClosed.Add(this, &AllianceMenuExitTrackEvent::TrackPanelsClose);
}

void AllianceMenuExitTrackEvent::OnUninit() {
    Screens().OnPanelOpened.Remove(this, &AllianceMenuExitTrackEvent::TrackAlliancePanelsOpen);
    Screens().OnPanelClosed.Remove(this, &AllianceMenuExitTrackEvent::TrackPanelsClose);
}

void AllianceMenuExitTrackEvent::OnPaused() {
    // A pause reports an open visit at once instead of waiting for a panel to close.
    if (openedAlliancePanel) {
        SendData();
    }
}

void AllianceMenuExitTrackEvent::OnQuit() {
    if (openedAlliancePanel) {
        SendData();
    }
}

void AllianceMenuExitTrackEvent::TrackAlliancePanelsOpen(const ControllerType& type, const std::string& /*layout*/,
                                                         const ParametersRef& /*parameters*/) {
    // A listed panel runs its handler and sends nothing. Any other panel ends an open visit:
    // opening the gifts panel and then one that is not listed sends a report with
    // Gifts_menu_clicked at 1.
    if (const auto found = alliancePanels.find(type.Name()); found != alliancePanels.end()) {
        found->second();
    } else if (openedAlliancePanel) {
        SendData();
    }
}

void AllianceMenuExitTrackEvent::TrackPanelsClose(const ControllerType& /*type*/, const std::string& /*layout*/,
                                                  const ParametersRef& /*parameters*/) {
    // With nothing queued, the player went back to the city or the sea map.
    if (Screens().CurrentShowPanelQueueLength() == 0 && openedAlliancePanel) {
        SendData();
    }
}

void AllianceMenuExitTrackEvent::SendData() {
    // The reply may come after this event is gone, so the callback holds it weakly and checks
    // before use.
    const base::Weak<AllianceMenuExitTrackEvent> self(this);
    // The flags are not cleared here but in OnProfile. If the request fails nothing is sent, the
    // visit stays open and its flags stay set, so the next pause, quit or panel change that calls
    // SendData tries again with them.
    Game().alliance->UpdateAllianceProfileData(
        [self](const AllianceProfileResponseData& profile, const AllianceManager::AllianceRef& alliance) {
            if (AllianceMenuExitTrackEvent* event = self.Get()) {
                event->OnProfile(profile, alliance);
            }
        },
        [](int /*code*/) {});
}

void AllianceMenuExitTrackEvent::OnProfile(const AllianceProfileResponseData& profile,
                                           const AllianceManager::AllianceRef& alliance) {
    // The sum starts from zero for each report, since the field outlives it. What is added up is
    // the enemy power that each member destroyed.
    unitsKilled = 0;
    for (const MembersStatistics& member : profile.members_stats) {
        unitsKilled += member.enemy_power_destroyed;
    }
    // The alliance's own figures are sent only if there is an alliance and its member list holds
    // the player. Otherwise those fields keep their defaults, the member list and resource flags
    // included, while the remaining flags are sent either way.
    const bool listed = alliance && alliance->GetMemberById(tracking().UserId());
    auto data = std::make_unique<AllianceMenuExitTrackEventData>();
    data->Alliance_menu_id = NextId(ALLIANCE_MENU_ID, saved().allianceMenuExitId);
    if (listed) {
        data->Alliance_id = alliance->id;
        data->Alliance_name = base::ToLower(alliance->name);
        data->Alliance_members = static_cast<int>(alliance->members.size());
        data->Alliance_power = alliance->alliance_global_power;
        data->Units_killed = static_cast<double>(unitsKilled);
        data->Members_menu_clicked = allianceMembersVisited;
        data->Send_resources_clicked = allianceSendRssVisited;
    }
    data->Alliance_profile_clicked = allianceProfileVisited;
    data->Join_alliance_clicked = joinAllianceClicked;
    data->Alliance_invites_clicked = allianceInvitesClicked;
    data->Create_alliance_cliked = createallianceVisited;
    data->Gifts_menu_clicked = allianceGiftsVisited;
    data->Reinforce_clicked = allianceReinforceVisited;
    data->Manage_alliance_clicked = manageAllianceVisited;
    data->Help_clicked = allianceHelpVisited;
    data->War_clicked = warVisited;
    data->Alliance_overview_clicked = allianceOverviewClicked;
    SendEvent(std::move(data));
    // Clearing comes after the data has been filled from the flags, and makes the next visit start
    // from zero.
    ResetValues();
}

void AllianceMenuExitTrackEvent::ResetValues() {
    openedAlliancePanel = false;
    // Pointers to members let one loop clear all the flags. A new flag must be added to this list
    // too, or its value would carry over into later reports.
    for (int AllianceMenuExitTrackEvent::* flag :
         {&AllianceMenuExitTrackEvent::allianceProfileVisited, &AllianceMenuExitTrackEvent::allianceMembersVisited,
          &AllianceMenuExitTrackEvent::allianceSendRssVisited, &AllianceMenuExitTrackEvent::allianceGiftsVisited,
          &AllianceMenuExitTrackEvent::createallianceVisited, &AllianceMenuExitTrackEvent::joinAllianceClicked,
          &AllianceMenuExitTrackEvent::allianceInvitesClicked, &AllianceMenuExitTrackEvent::manageAllianceVisited,
          &AllianceMenuExitTrackEvent::allianceHelpVisited, &AllianceMenuExitTrackEvent::allianceReinforceVisited,
          &AllianceMenuExitTrackEvent::warVisited, &AllianceMenuExitTrackEvent::allianceOverviewClicked}) {
        this->*flag = 0;
    }
}

// Alliance status

void AllianceStatusTrackEvent::OnInit() {
    // The alliance manager must exist by now, since it is used without a check. OnUninit does
    // check, because the manager may already be gone by then.
    AllianceManager& alliance = *Game().alliance;
    alliance.onJoinAlliance.Add(this, &AllianceStatusTrackEvent::TrackEventAllianceStatus);
    alliance.onLeaveAlliance.Add(this, &AllianceStatusTrackEvent::TrackEventAllianceStatus);
    alliance.onRoleChange.Add(this, &AllianceStatusTrackEvent::TrackEventAllianeRoleChange);
}

void AllianceStatusTrackEvent::OnUninit() {
    if (AllianceManager* alliance = Game().alliance.Get()) {
        alliance->onJoinAlliance.Remove(this, &AllianceStatusTrackEvent::TrackEventAllianceStatus);
        alliance->onLeaveAlliance.Remove(this, &AllianceStatusTrackEvent::TrackEventAllianceStatus);
        alliance->onRoleChange.Remove(this, &AllianceStatusTrackEvent::TrackEventAllianeRoleChange);
    }
}

// Folds the alliance actions into a few member actions: joining becomes Enter, requests and
// invitations become Apply, and leaving, being kicked and deleting the alliance all become Left.
// The exact action is not lost, as the callers also send it as the reason.
std::string AllianceStatusTrackEvent::GetMemberAction(AllianceAction action) {
    switch (action) {
        case AllianceAction::Join:
            return std::string(base::EnumName(MemberAction::Enter));
        case AllianceAction::Request:
        case AllianceAction::Invite:
            return std::string(base::EnumName(MemberAction::Apply));
        case AllianceAction::Leave:
        case AllianceAction::Kicked:
        case AllianceAction::Delete:
            return std::string(base::EnumName(MemberAction::Left));
        default:
            return "-";
    }
}

int AllianceStatusTrackEvent::GetAllianceMembersByRank(const std::vector<AllianceManager::MemberRef>& members,
                                                       MemberType rank) {
    int count = 0;
    for (const AllianceManager::MemberRef& member : members) {
        // Empty references in the list are skipped.
        count += member && member->Role() == rank ? 1 : 0;
    }
    return count;
}

void AllianceStatusTrackEvent::TrackEventAllianceStatus(AllianceAction action,
                                                        const AllianceManager::AllianceRef& alliance) {
    // Without alliance data the event is still sent, only with the alliance fields left at their
    // defaults.
    if (alliance) {
        SendDataEvent(action, *alliance);
    } else {
        SendEmptyEvent(action);
    }
}

void AllianceStatusTrackEvent::SendDataEvent(AllianceAction action, const AllianceData& alliance) {
    // Being kicked, for instance, is sent as the action "Left" with the reason "kicked".
    Send(&alliance, GetMemberAction(action), base::ToLower(base::EnumName(action)));
}

void AllianceStatusTrackEvent::SendEmptyEvent(AllianceAction action) {
    Send(nullptr, GetMemberAction(action), base::ToLower(base::EnumName(action)));
}

void AllianceStatusTrackEvent::TrackEventAllianeRoleChange(const AllianceManager::MemberRef& member,
                                                           MemberType /*formerRole*/) {
    // The notification brings only the member, so the alliance is taken from the manager and may
    // be missing. The reason here is the member's present role, or "-" without a member; the
    // former role is not sent.
    const AllianceManager::AllianceRef alliance = Game().alliance->UserAlliance();
    Send(alliance.Get(), std::string(base::EnumName(MemberAction::Status_Changed)), member ? member->role : "-");
}

// The common end of the status reports. `alliance` may be null and is used only during the call.
// The number is drawn in either case, so reports without an alliance share the sequence with the
// others.
void AllianceStatusTrackEvent::Send(const AllianceData* alliance, std::string memberAction, std::string reason) {
    auto data = std::make_unique<AllianceStatusTrackEventData>();
    data->Alliance_status_id = NextId(ALLIANCE_STATUS_ID, saved().allianceStatusId);
    if (alliance) {
        data->Alliance_id = alliance->id;
        data->Alliance_name = alliance->name;
        data->Alliance_members = static_cast<int>(alliance->members.size());
        data->Rank5 = GetAllianceMembersByRank(alliance->members, MemberType::LEADER);
        data->Rank4 = GetAllianceMembersByRank(alliance->members, MemberType::CO_LEADER);
        data->Rank3 = GetAllianceMembersByRank(alliance->members, MemberType::ELDER);
        data->Rank2 = GetAllianceMembersByRank(alliance->members, MemberType::MEMBER);
        data->Rank1 = GetAllianceMembersByRank(alliance->members, MemberType::TRIAL);
    }
    data->Member_action = std::move(memberAction);
    data->Action_reason = std::move(reason);
    SendEvent(std::move(data));
}

// Only the id is known here, so the alliance's data is requested first and the report follows in
// the reply. On failure an event without alliance data is sent, so the application is still
// counted. Both callbacks hold the event weakly, because it may be gone before the answer comes.
void AllianceStatusTrackEvent::OnAllianceApply(const std::string& allianceId) {
    const base::Weak<AllianceStatusTrackEvent> self(this);
    AllianceInfoRequestData request;
    request.clan_id = allianceId;
    Game().online->RequestsManager().RequestAllianceInfoAction(
        request,
        [self](const base::Ref<AllianceData>& alliance) {
            if (AllianceStatusTrackEvent* event = self.Get()) {
                event->TrackEventAllianceStatus(AllianceAction::Request, alliance);
            }
        },
        [self](int /*code*/) {
            if (AllianceStatusTrackEvent* event = self.Get()) {
                event->SendEmptyEvent(AllianceAction::Request);
            }
        });
}

// Help

void HelpGivenTrackEvent::OnInit() {
    Game().alliance->onHelpOffered.Add(this, &HelpGivenTrackEvent::OnHelpOffered);
}

void HelpGivenTrackEvent::OnUninit() {
    // The manager may be gone before the tracking is shut down; then there is nothing to
    // unsubscribe from.
    if (Game().alliance) {
        Game().alliance->onHelpOffered.Remove(this, &HelpGivenTrackEvent::OnHelpOffered);
    }
}

void HelpGivenTrackEvent::OnHelpOffered(const AllianceManager::Ids& taskIds) {
    const GeneralAlliancesData& settings = Design().alliancesData->AlliancesData().general_settings;
    // Without an "alliance_currency" entry the reward is 0, and both currency figures come out as
    // 0.
    const double reward = settings.help_give_reward.ValueOr("alliance_currency", 0);
    data = std::make_unique<HelpGivenTrackEventData>();
    data->Help_given_id = NextId(HELP_GIVEN_ID, saved().helpGivenId);
    // One task means that a single help was given; any other number counts as helping all.
    data->Button_pressed = std::string(base::EnumName(taskIds.size() == 1 ? TypeOfHelp::HELP : TypeOfHelp::HELP_ALL));
    data->Users_helped = static_cast<int>(taskIds.size());
    // Both figures are the reward for one help times a count. With a reward of 5, 3 helps offered
    // and a daily cap of 20, the gain is 15 and the maximum 100.
    data->Daily_alliance_currency_gained = reward * static_cast<double>(Game().alliance->HelpsOffered());
    data->Daily_maximum_alliance_currency = reward * static_cast<double>(settings.help_give_day_cap);
    // A copy is sent, because SendEvent takes ownership while `data` keeps the last report in this
    // object.
    SendEvent(std::make_unique<HelpGivenTrackEventData>(*data));
}

void HelpRequestedTrackEvent::OnInit() {
    Game().alliance->SubscribeToAllianceHelpRequested(this, &HelpRequestedTrackEvent::OnHelpRequested);
}

void HelpRequestedTrackEvent::OnUninit() {
    if (Game().alliance) {
        Game().alliance->UnsubscribeToAllianceHelpRequested(this, &HelpRequestedTrackEvent::OnHelpRequested);
    }
}

void HelpRequestedTrackEvent::OnHelpRequested(const AllianceHelpData& help) {
    // The notification also brings requests by other members, and only the player's own are
    // reported.
    if (help.user_id != tracking().UserId()) {
        return;
    }
    // The request may belong to a building, a research or a crafting task, and the help data is
    // not asked which. All three events are given the task's id, and all three must be registered,
    // since they are used without a check.
    tracking().GetEvent<BuildEndTrackEvent>()->SetHelpRequested(help.task_id);
    tracking().GetEvent<ResearchTrackEvent>()->SetHelpRequested(help.task_id);
    tracking().GetEvent<CraftingTrackEvent>()->SetHelpRequested(help.task_id);
    data = std::make_unique<HelpRequestedTrackEventData>();
    data->Help_requested_id = NextId(HELP_REQUESTED_ID, saved().helpRequestedId);
    SendEvent(std::make_unique<HelpRequestedTrackEventData>(*data));
}

// Resources between players

namespace {

// Empty while there is no user.
std::string PlayerId() {
    return Game().user ? Game().user->serverUserId() : std::string();
}

TrackText TileOwner(int tile) {
    // The owner is looked up when the report is built, not when the march set out. Without a
    // kingdom or an owner the result is a default TrackText rather than one that holds an empty
    // text.
    std::string owner = Game().kingdom ? Game().kingdom->GetUserIdByTile(tile) : std::string();
    return owner.empty() ? TrackText() : TrackText(std::move(owner));
}

int Amount(std::int64_t amount) {
    // The marker for a resource that is not carried must be caught before the number is narrowed
    // to an int, or it would be sent as an amount.
    return amount == UserResourcesData::NOT_CARRIED ? 0 : LowBits(amount);
}

}  // namespace

void AllianceResourcesTrackEvent::OnInit() {
    // The kingdom and its march controller are optional: without them sent resources are not
    // tracked, but received ones still are, through the mail reports. The mail manager must exist.
    if (Game().kingdom && Game().kingdom->MarchController) {
        Game().kingdom->MarchController->marchCreatedEvent.Add(this, &AllianceResourcesTrackEvent::OnMarchStart);
    }
    Game().mail->onReportAdded.Add(this, &AllianceResourcesTrackEvent::OnReportAdded);
}

void AllianceResourcesTrackEvent::OnUninit() {
    if (Game().kingdom && Game().kingdom->MarchController) {
        Game().kingdom->MarchController->marchCreatedEvent.Remove(this, &AllianceResourcesTrackEvent::OnMarchStart);
    }
    if (Game().mail) {
        Game().mail->onReportAdded.Remove(this, &AllianceResourcesTrackEvent::OnReportAdded);
    }
}

void AllianceResourcesTrackEvent::OnMarchStart(const base::Ref<MarchData>& march) {
    const base::Ref<UserData> owner = march->OwnerUser.Get();
    const base::Ref<UserData> destination = march->destinationUser();
    // Lets through only resource marches that the player owns and that go to another user. Marches
    // without a known owner or destination are left out.
    if (march->marchType != MarchType::RESOURCE || !owner || owner->UserId != PlayerId() || !destination ||
        destination->UserId == PlayerId()) {
        return;
    }
    TrackAllianceResource(*march, AllianceEventType::Sent);
}

void AllianceResourcesTrackEvent::OnReportAdded(const base::Ref<ReportResponseData>& report) {
    // Resources received are recognised by the mail report of a resource march whose target tile
    // belongs to the player.
    if (report->ReportType() != ReportType::MARCH || report->ReportSubtype() != MarchType::RESOURCE ||
        TileOwner(report->data.target.maptile_id) != TrackText(PlayerId())) {
        return;
    }
    TrackAllianceResource(*report, AllianceEventType::Received);
}

void AllianceResourcesTrackEvent::TrackAllianceResource(const MarchData& march, AllianceEventType type) {
    // All four start at zero, so a march without resources is reported with zero amounts.
    int amounts[4] = {};
    if (march.Resources) {
        amounts[0] = Amount(march.Resources->Resource1);
        amounts[1] = Amount(march.Resources->Resource2);
        amounts[2] = Amount(march.Resources->Resource3);
        amounts[3] = Amount(march.Resources->Resource4);
    }
    Send(type, march.DestinationTile(), amounts);
}

void AllianceResourcesTrackEvent::TrackAllianceResource(const ReportResponseData& report, AllianceEventType type) {
    int amounts[4] = {};
    const auto& resources = report.data.info.resources;
    for (int index = 0; index < 4; ++index) {
        // The report stores resources by name, so indexes 0 to 3 read "Resource1" to "Resource4";
        // a missing one counts as 0.
        amounts[index] = resources.ValueOr("Resource" + std::to_string(index + 1), 0);
    }
    Send(type, report.data.target.maptile_id, amounts);
}

// Both kinds of transfer end here. The array is taken by reference with its size, so the compiler
// accepts exactly four amounts.
void AllianceResourcesTrackEvent::Send(AllianceEventType type, int tile, const int (&amounts)[4]) {
    auto data = std::make_unique<AllianceResourcesTrackEventData>();
    data->Resource_id = NextId(RESOURCE_ID, saved().allianceResourcesId);
    data->Resource_type = std::string(base::EnumName(type));
    // The target is the owner of the destination tile. For received resources that is the player,
    // not the sender.
    data->Target_user = TileOwner(tile);
    data->Target_user_location = TrackingManager::TileLocation(tile);
    data->R1_amount = amounts[0];
    data->R2_amount = amounts[1];
    data->R3_amount = amounts[2];
    data->R4_amount = amounts[3];
    SendEvent(std::move(data));
}

// Reinforcements

void AllianceReinforceTrackEvent::OnInit() {
    // If there is no march controller at this moment, nothing is subscribed and no reinforcements
    // are reported.
    if (Game().kingdom && Game().kingdom->MarchController) {
        Game().kingdom->MarchController->marchCompletedEvent.Add(this, &AllianceReinforceTrackEvent::OnMarchEnd);
    }
}

void AllianceReinforceTrackEvent::OnUninit() {
    if (Game().kingdom && Game().kingdom->MarchController) {
        Game().kingdom->MarchController->marchCompletedEvent.Remove(this, &AllianceReinforceTrackEvent::OnMarchEnd);
    }
}

void AllianceReinforceTrackEvent::OnMarchEnd(const base::Ref<MarchData>& march) {
    const base::Ref<UserData> destination = march->destinationUser();
    if (!destination) {
        return;
    }
    // The destination is tested before the owner: a reinforcement that reaches the player is
    // Received, and one that the player sent to somebody else is Sent. A returning march counts
    // only when it comes back to the player, as Recall. Marches between other players match none
    // of these and are ignored.
    const bool toPlayer = destination->UserId == PlayerId();
    const base::Ref<UserData> owner = march->OwnerUser.Get();
    if (march->marchType == MarchType::REINFORCE) {
        if (toPlayer) {
            TrackAllianceReinforceEvent(*march, AllianceEventType::Received);
        } else if (owner && owner->UserId == PlayerId()) {
            // Only the player's own fleets are the player's reinforcements.
            TrackAllianceReinforceEvent(*march, AllianceEventType::Sent);
        }
    } else if (march->marchType == MarchType::REINFORCE_RETURN && toPlayer) {
        TrackAllianceReinforceEvent(*march, AllianceEventType::Recall);
    }
}

void AllianceReinforceTrackEvent::TrackAllianceReinforceEvent(const MarchData& march, AllianceEventType type) {
    // The march's own troops come first, and the army it refers to is the fallback. If neither is
    // there, nothing is sent.
    const TroopTable* troops = !march.troops.empty() ? &march.troops : Troops::GetArmyById(march.armyId);
    if (!troops) {
        return;
    }
    // One event goes out for each kind of troop, not one for the march.
    for (const auto& [code, count] : *troops) {
        const base::Ref<UnitData> unit = Design().unitsData->units.ValueOr(code);
        // A kind with no troops still gives an event, with an empty name and zeros. This test
        // comes before the unit check, so it applies to unknown kinds as well.
        if (count < 1) {
            DataSetup(march, type, "", 0, 0);
        } else if (unit) {
            DataSetup(march, type, unit->name, unit->tier, count);
        } else {
            // A kind that the design data lacks is still told, by its code.
            DataSetup(march, type, code, 0, count);
        }
    }
}

void AllianceReinforceTrackEvent::DataSetup(const MarchData& march, AllianceEventType type, const std::string& name,
                                            int tier, int count) {
    auto data = std::make_unique<AllianceReinforceTrackEventData>();
    // The number is drawn for each troop kind, so a march with three kinds uses three numbers.
    data->Reinforcement_id = NextId(REINFORCE_ID, saved().allianceReinforceId);
    data->Reinforcement_type = std::string(base::EnumName(type));
    data->Target_user = TileOwner(march.DestinationTile());
    data->Target_user_location = TrackingManager::TileLocation(march.DestinationTile());
    data->Troop_type = name;
    data->Troop_tier = tier;
    data->Troop_number = count;
    SendEvent(std::move(data));
}

// Chat

void ChatMessagesTrackEvent::OnInit() {
    // Sending only counts messages; the report waits until the chat panel is closed, hence the two
    // subscriptions.
    Screens().OnPanelClosed.Add(this, &ChatMessagesTrackEvent::OnExitChat);
    Game().chat->OnChatMessageSent.Add(this, &ChatMessagesTrackEvent::TrackChatMessageSentEvent);
}

void ChatMessagesTrackEvent::OnUninit() {
    Screens().OnPanelClosed.Remove(this, &ChatMessagesTrackEvent::OnExitChat);
    if (Game().chat) {
        Game().chat->OnChatMessageSent.Remove(this, &ChatMessagesTrackEvent::TrackChatMessageSentEvent);
    }
}

void ChatMessagesTrackEvent::TrackChatMessageSentEvent(const base::Ref<ChatRoom>& room) {
    sentMessages = true;
    // Rooms are told apart by name. Anything but "kingdom" and "alliance" counts as a custom room.
    if (room->RoomName == "kingdom") {
        ++globalMessagesSent;
    } else if (room->RoomName == "alliance") {
        ++clanMessagesSent;
    } else {
        ++customMessagesSent;
    }
}

void ChatMessagesTrackEvent::OnExitChat(const ControllerType& type, const std::string& /*layout*/,
                                        const ParametersRef& /*parameters*/) {
    // The handler is called when other panels close too. A visit to the chat without a sent
    // message gives no report and uses no number.
    if (type.Name() != "ChatPanelController" || !sentMessages) {
        return;
    }
    // Must stay a reference: the additions below update the saved totals themselves.
    TrackingSaveData& totals = saved();
    auto data = std::make_unique<ChatMessagesTrackEventData>();
    data->Chat_id = NextId(CHAT_ID, totals.chatId);
    data->Global_chat_messages = globalMessagesSent;
    // Adds to the saved total and sends the new value in one step. With 40 saved and 3 sent in
    // this visit, both the total and the field become 43.
    data->Total_global_chat_messages = totals.totalGlobalChatMessages += globalMessagesSent;
    data->Clan_chat_messages = clanMessagesSent;
    data->Total_clan_chat_messages = totals.totalClanChatMessages += clanMessagesSent;
    data->Custom_chat_messages = customMessagesSent;
    data->Total_custom_messages = totals.totalCustomChatMessages += customMessagesSent;
    SendEvent(std::move(data));
    // Without this the same messages would be added to the totals again the next time the chat is
    // closed.
    ResetValues();
}

void ChatMessagesTrackEvent::ResetValues() {
    sentMessages = false;
    clanMessagesSent = 0;
    globalMessagesSent = 0;
    customMessagesSent = 0;
}

}  // namespace tidecrown
