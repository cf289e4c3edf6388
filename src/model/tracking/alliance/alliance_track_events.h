/*
 * Declares the alliance and chat families of analytics events together with the records they send.
 * Each family is a final `BaseTrackEvent` whose `OnInit` and `OnUninit` bracket a session, while
 * its public methods and private handlers take game objects such as marches, reports, help tasks
 * or chat rooms. The results go into plain `...TrackEventData` structs, which the base class's
 * send methods take over by `unique_ptr`. Two families, for the alliance menus and for the chat,
 * gather counts across a whole stay and so have a `ResetValues`; the others hold no counters.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "model/game/controller_parameters.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

// Forward declarations are enough because these types appear below only behind references or
// inside `base::Ref` parameters. Code that reads their members has to include the full headers
// itself.
class ChatRoom;
class ControllerType;
class MarchData;
class ReportResponseData;
struct AllianceHelpData;
struct AllianceProfileResponseData;

struct AllianceMenuExitTrackEventData final : SimpleTrackEventData {
    // The macro takes the name of the enclosing struct, so a struct copied from this one needs its
    // new name here and in the field list below it.
    TRACK_PAYLOAD(AllianceMenuExitTrackEventData);

    TrackText Alliance_menu_id;
    // The dash is what a record carries when no alliance was filled in; the counts beside it then
    // stay 0.
    TrackText Alliance_id = "-";
    TrackText Alliance_name = "-";
    int Alliance_members = 0;
    double Alliance_power = 0;
    // Fed from a 64-bit integer count in the event class, a double keeps whole numbers exact up to
    // 2^53, about 9 * 10^15.
    double Units_killed = 0;
    int Alliance_profile_clicked = 0;
    int Join_alliance_clicked = 0;
    int Alliance_invites_clicked = 0;
    int Create_alliance_cliked = 0;
    int Members_menu_clicked = 0;
    int Gifts_menu_clicked = 0;
    int Reinforce_clicked = 0;
    int Send_resources_clicked = 0;
    int Manage_alliance_clicked = 0;
    int Help_clicked = 0;
    int War_clicked = 0;
    int Alliance_overview_clicked = 0;
};
// The macro knows only the members passed to it. A field added to the struct must be added here
// too, and a renamed one must be renamed in both places, spelling included.
JSON_DERIVED_FIELDS(AllianceMenuExitTrackEventData, SimpleTrackEventData, Alliance_menu_id, Alliance_id, Alliance_name,
                    Alliance_members, Alliance_power, Units_killed, Alliance_profile_clicked, Join_alliance_clicked,
                    Alliance_invites_clicked, Create_alliance_cliked, Members_menu_clicked, Gifts_menu_clicked,
                    Reinforce_clicked, Send_resources_clicked, Manage_alliance_clicked, Help_clicked, War_clicked,
                    Alliance_overview_clicked);

struct AllianceStatusTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(AllianceStatusTrackEventData);

    TrackText Alliance_status_id;
    TrackText Alliance_id = "-";
    TrackText Alliance_name = "-";
    int Alliance_members = 0;
    // One number per rank, while `Member_action` and `Action_reason` tell what happened; the two
    // texts have no dash default, unlike the alliance id and name.
    int Rank5 = 0;
    int Rank4 = 0;
    int Rank3 = 0;
    int Rank2 = 0;
    int Rank1 = 0;
    TrackText Member_action;
    TrackText Action_reason;
};
JSON_DERIVED_FIELDS(AllianceStatusTrackEventData, SimpleTrackEventData, Alliance_status_id, Alliance_id, Alliance_name,
                    Alliance_members, Rank5, Rank4, Rank3, Rank2, Rank1, Member_action, Action_reason);

struct HelpGivenTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(HelpGivenTrackEventData);

    TrackText Help_given_id;
    TrackText Button_pressed;
    int Users_helped = 0;
    double Daily_alliance_currency_gained = 0;
    double Daily_maximum_alliance_currency = 0;
};
JSON_DERIVED_FIELDS(HelpGivenTrackEventData, SimpleTrackEventData, Help_given_id, Button_pressed, Users_helped,
                    Daily_alliance_currency_gained, Daily_maximum_alliance_currency);

struct HelpRequestedTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(HelpRequestedTrackEventData);

    TrackText Help_requested_id;
};
JSON_DERIVED_FIELDS(HelpRequestedTrackEventData, SimpleTrackEventData, Help_requested_id);

struct AllianceResourcesTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(AllianceResourcesTrackEventData);

    TrackText Resource_id;
    TrackText Resource_type;
    TrackText Target_user;
    TrackText Target_user_location;
    // Four separate amounts, matching the four-element array that
    // `AllianceResourcesTrackEvent::Send` takes.
    int R1_amount = 0;
    int R2_amount = 0;
    int R3_amount = 0;
    int R4_amount = 0;
};
JSON_DERIVED_FIELDS(AllianceResourcesTrackEventData, SimpleTrackEventData, Resource_id, Resource_type, Target_user,
                    Target_user_location, R1_amount, R2_amount, R3_amount, R4_amount);

struct AllianceReinforceTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(AllianceReinforceTrackEventData);

    TrackText Reinforcement_id;
    TrackText Reinforcement_type;
    TrackText Target_user;
    TrackText Target_user_location;
    // Type, tier and number describe a single troop kind, so a march with three kinds needs three
    // of these records.
    TrackText Troop_type;
    int Troop_tier = 0;
    int Troop_number = 0;
};
JSON_DERIVED_FIELDS(AllianceReinforceTrackEventData, SimpleTrackEventData, Reinforcement_id, Reinforcement_type,
                    Target_user, Target_user_location, Troop_type, Troop_tier, Troop_number);

struct ChatMessagesTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ChatMessagesTrackEventData);

    TrackText Chat_id;
    int Global_chat_messages = 0;
    // The sending class keeps counters for one stay only, so the three totals cannot come from its
    // own fields.
    int Total_global_chat_messages = 0;
    int Clan_chat_messages = 0;
    int Total_clan_chat_messages = 0;
    int Custom_chat_messages = 0;
    int Total_custom_messages = 0;
};
JSON_DERIVED_FIELDS(ChatMessagesTrackEventData, SimpleTrackEventData, Chat_id, Global_chat_messages,
                    Total_global_chat_messages, Clan_chat_messages, Total_clan_chat_messages, Custom_chat_messages,
                    Total_custom_messages);

/// Which alliance screens the player saw in one stay among them, told when the player leaves them.
class AllianceMenuExitTrackEvent final : public BaseTrackEvent {
public:
    AllianceMenuExitTrackEvent();

    // Has the same parameters as `TrackPanelsClose` and `ChatMessagesTrackEvent::OnExitChat`: the
    // controller's type, its layout and its parameters.
    void TrackAlliancePanelsOpen(const ControllerType& type, const std::string& layout,
                                 const ParametersRef& parameters);
    void TrackPanelsClose(const ControllerType& type, const std::string& layout, const ParametersRef& parameters);
    void SendData();
    void ResetValues();

    // These values live as long as the event object, which outlasts a single stay. A counter added
    // here needs clearing in `ResetValues`, or one stay's visits would be counted into the next.
    bool openedAlliancePanel = false;
    int allianceProfileVisited = 0;
    int allianceMembersVisited = 0;
    int allianceSendRssVisited = 0;
    int allianceGiftsVisited = 0;
    int createallianceVisited = 0;
    int joinAllianceClicked = 0;
    int allianceInvitesClicked = 0;
    int manageAllianceVisited = 0;
    int allianceHelpVisited = 0;
    int allianceReinforceVisited = 0;
    int warVisited = 0;
    int allianceOverviewClicked = 0;
    std::int64_t unitsKilled = 0;
    /// Controller class names of the alliance screens, with what their opening records.
    std::map<std::string, std::function<void()>> alliancePanels;

protected:
    void OnInit() override;
    void OnUninit() override;
    // The only family here that reacts to pause and quit; the others inherit empty hooks. The base
    // calls both only while `CanSendEvent()` holds.
    void OnPaused() override;
    void OnQuit() override;

private:
    void OnProfile(const AllianceProfileResponseData& profile, const AllianceManager::AllianceRef& alliance);
    void OnMemberList();
};

/// Each change of the player's membership and of the ranks in the alliance.
class AllianceStatusTrackEvent final : public BaseTrackEvent {
public:
    using AllianceAction = AllianceManager::AllianceAction;
    NAMED_MEMBER_ENUM(MemberAction, Create, Enter, Left, Apply, Status_Changed);

    void TrackEventAllianceStatus(AllianceAction action, const AllianceManager::AllianceRef& alliance);
    // The earlier role comes as its own argument, so the caller has to keep it from before the
    // change.
    void TrackEventAllianeRoleChange(const AllianceManager::MemberRef& member, MemberType formerRole);
    /// From the application popup, once the application went out.
    void OnAllianceApply(const std::string& allianceId);

    // Static, like the rank count below, so it works from its arguments alone and needs no
    // initialized event object.
    [[nodiscard]] static std::string GetMemberAction(AllianceAction action);
    [[nodiscard]] static int GetAllianceMembersByRank(const std::vector<AllianceManager::MemberRef>& members,
                                                      MemberType rank);

protected:
    void OnInit() override;
    // Has to undo what `OnInit` subscribed. The same object is initialized again at the next
    // session start, and a handler left behind would then report each change twice.
    void OnUninit() override;

private:
    void SendDataEvent(AllianceAction action, const AllianceData& alliance);
    void SendEmptyEvent(AllianceAction action);
    // Takes a pointer where `SendDataEvent` takes a reference, so that a record without an
    // alliance can be expressed as null.
    void Send(const AllianceData* alliance, std::string memberAction, std::string reason);
};

/// The player's help on other members' tasks.
class HelpGivenTrackEvent final : public BaseTrackEvent {
public:
    // Counting starts at 1, so `HELP_ALL` is 2 and a zero value names neither kind.
    NAMED_MEMBER_ENUM(TypeOfHelp, HELP = 1, HELP_ALL);

    void OnHelpOffered(const AllianceManager::Ids& taskIds);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    // Owned here until sent. `SendEvent` takes the pointer by value, so sending this member means
    // moving it out, which leaves it null; a new record must be created before the next fill.
    std::unique_ptr<HelpGivenTrackEventData> data;
};

/// The player asking the alliance for help on a task of their own.
class HelpRequestedTrackEvent final : public BaseTrackEvent {
public:
    void OnHelpRequested(const AllianceHelpData& help);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    std::unique_ptr<HelpRequestedTrackEventData> data;
};

// Stands outside the classes because both the resource and the reinforcement events take it.
NAMED_ENUM(AllianceEventType, Sent, Received, Recall);

/// Resources sent to another player, and received from one.
class AllianceResourcesTrackEvent final : public BaseTrackEvent {
public:
    // The overloads differ only in their source, a march or a report; the compiler picks by the
    // first argument.
    void TrackAllianceResource(const MarchData& march, AllianceEventType type);
    void TrackAllianceResource(const ReportResponseData& report, AllianceEventType type);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnMarchStart(const base::Ref<MarchData>& march);
    void OnReportAdded(const base::Ref<ReportResponseData>& report);
    // Takes neither march nor report, so each source must first be reduced to a tile and amounts.
    // The array reference accepts exactly four ints: an array of three or a bare pointer does not
    // compile.
    void Send(AllianceEventType type, int tile, const int (&amounts)[4]);
};

/// Troops sent to reinforce another player, received as reinforcement, or recalled; one record per troop kind.
class AllianceReinforceTrackEvent final : public BaseTrackEvent {
public:
    void TrackAllianceReinforceEvent(const MarchData& march, AllianceEventType type);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnMarchEnd(const base::Ref<MarchData>& march);
    // Name, tier and count describe one troop kind, while the march and the event type are the
    // same for all the kinds in it.
    void DataSetup(const MarchData& march, AllianceEventType type, const std::string& name, int tier, int count);
};

/// How many messages the player wrote in each kind of room during one stay in the chat.
class ChatMessagesTrackEvent final : public BaseTrackEvent {
public:
    void TrackChatMessageSentEvent(const base::Ref<ChatRoom>& room);
    void OnExitChat(const ControllerType& type, const std::string& layout, const ParametersRef& parameters);
    void ResetValues();

    // Shared between the handler for sent messages and `OnExitChat`; all four values belong to one
    // stay and have to be cleared together.
    bool sentMessages = false;
    int clanMessagesSent = 0;
    int globalMessagesSent = 0;
    int customMessagesSent = 0;

protected:
    void OnInit() override;
    void OnUninit() override;
};

}  // namespace tidecrown
