/*
 * Describes the bodies exchanged with the server about alliances: finding, founding, joining and
 * leaving one, applications and invitations, ranks, help with timers, and the profile. Request
 * records are filled in on the client and sent, response records are read from the answer, and
 * some of the latter also serve as bodies of pushed events. Each record is followed by a JSON line
 * that lists its fields, so a field added to a struct has to be added to that list too. A few
 * records have methods that give callers an enum, a sprite or a yes or no in place of the raw
 * text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/network/messages/alliance_types.h"
#include "model/network/messages/timer_data.h"

namespace tidecrown {

// Forward declarations are enough here, because these types appear only behind a pointer, a
// reference or a base::Ref. Code that looks inside them needs their own headers.
class AllianceData;
class MemberData;
class SpriteConfig;

// Searching, creating, editing, joining and leaving

/// A search by `tag`, or one page of a search by `name`.
struct ListAlliancesRequestData {
    // Unset differs from empty: an optional without a value means that no token was given at all.
    std::optional<std::string> zavavizar_access_token;
    std::optional<std::string> name;
    int skip_no = 0;
    std::optional<std::string> tag;
};
JSON_FIELDS(ListAlliancesRequestData, zavavizar_access_token, name, skip_no, tag);

// Every part is text, the value included, so code that compares it as a number has to convert it
// first.
struct ClanRequirements {
    std::string name;
    std::string type;
    std::string value;
    // The trailing underscore is needed because operator is a C++ keyword.
    std::string operator_;
};
JSON_FIELDS(ClanRequirements, name, type, value, operator_);

struct ListAlliancesResponseData {
    /// The third stock emblem when `icon` names no sprite.
    [[nodiscard]] const SpriteConfig* Icon() const;

    std::string name;
    std::string id;
    std::string tag;
    std::string description;
    std::vector<ClanRequirements> requirements;
    std::string type;
    int members_count = 0;
    std::string motto;
    std::string icon;  // the emblem's sprite path
    // A double here, while AllianceStats and AllianceRanking hold the field of this name as a
    // 64-bit integer. A double is exact for whole numbers only up to 2 to the power of 53.
    double alliance_global_power = 0;
};
JSON_FIELDS(ListAlliancesResponseData, name, id, tag, description, requirements, type, members_count, motto, icon,
            alliance_global_power);

struct CreateAllianceRequestData {
    // With this and the next constructor declared there is no default one, so a request cannot be
    // created without the alliance's details.
    explicit CreateAllianceRequestData(const AllianceData& alliance);
    // Six of the seven parameters are strings, so two swapped arguments still compile; keep to the
    // order name, description, tag, type, debug tags, motto, icon. The last two have no fields of
    // their own and belong in custom_attributes.
    CreateAllianceRequestData(std::string allianceName, std::string allianceDescription, std::string allianceTag,
                              std::string allianceType, std::vector<std::string> debugTags, std::string motto,
                              std::string icon);

    std::optional<std::string> zavavizar_access_token;
    std::string name;
    std::string description;
    std::string tag;
    std::string type;
    std::vector<std::string> debug_tags;
    base::OrderedMap<std::string, std::string> custom_attributes;  // always the motto and the icon
};
JSON_FIELDS(CreateAllianceRequestData, zavavizar_access_token, name, description, tag, type, debug_tags,
            custom_attributes);

// One member, despite the plural name; Clan keeps a vector of these.
struct Members {
    std::string user_id;
    std::string join_date;
    std::vector<std::string> rights;
    std::string role;
};
JSON_FIELDS(Members, user_id, join_date, rights, role);

/// An alliance, as the answers to creating and joining one describe it.
struct Clan {
    std::string product;
    std::string name;
    std::vector<std::string> achievements;
    std::string description;
    // A separate field from type below. The search answer has only type and
    // UserAllianceResponseData has only clanType, so code shared between them cannot rely on one
    // name.
    std::string clanType;
    std::string type;
    std::string random;
    std::vector<std::string> searchTokens;
    std::vector<Members> members;
    std::string federatedId;
    std::string chatId;
    std::string id;
};
JSON_FIELDS(Clan, product, name, achievements, description, clanType, type, random, searchTokens, members, federatedId,
            chatId, id);

// Adds nothing to Clan, so the new alliance is the answer itself. In JoinAllianceResponseData it
// lies two levels down, at data.clan.
struct CreateAllianceResponseData : Clan {};
JSON_DERIVED_FIELDS(CreateAllianceResponseData, Clan);

/// Comes with the refusal `OFFENSIVE_WORDS`.
struct CreateAllianceErrorResponseData {
    base::OrderedMap<int, std::string> offensive_words;  // by section of the form
};
JSON_FIELDS(CreateAllianceErrorResponseData, offensive_words);

// An edit inherits all the fields of a creation and adds the id of the alliance to change, so it
// carries the whole form and not just the fields that differ.
struct EditAllianceRequestData : CreateAllianceRequestData {
    // The base's constructor from separate strings is not inherited, so an edit can start only
    // from a complete AllianceData.
    explicit EditAllianceRequestData(const AllianceData& alliance);

    std::string clan_id;
};
// Names just the added field; the others come in through the base type, so a field added to the
// creation request is listed there and not here.
JSON_DERIVED_FIELDS(EditAllianceRequestData, CreateAllianceRequestData, clan_id);

struct EditAllianceResponseData {
    std::string id;
};
JSON_FIELDS(EditAllianceResponseData, id);

/// Joins an open alliance, or applies to a closed one.
struct JoinAllianceRequestData {
    // Both parameters are strings, the alliance's id first. The player's own id is not passed in,
    // although the record has a field for it.
    JoinAllianceRequestData(std::string allianceId, std::string applicationMessage);

    std::string clan_id;
    std::string user_id;  // the player
    std::string message;
};
JSON_FIELDS(JoinAllianceRequestData, clan_id, user_id, message);

// One request has two good outcomes: an open alliance takes the player in, a closed one receives
// an application. None names neither of them.
NAMED_ENUM(JoinStatus, None, Joined, Applied);

// A wrapper around a single field, which mirrors the nesting of the answer.
struct JoinData {
    Clan clan;
};
JSON_FIELDS(JoinData, clan);

struct JoinAllianceResponseData {
    // Gives the outcome as an enum, so callers need not compare the raw text in status themselves.
    [[nodiscard]] JoinStatus Status() const;

    std::string status;
    JoinData data;
};
JSON_FIELDS(JoinAllianceResponseData, status, data);

struct ApplyData {
    std::string id;
};
JSON_FIELDS(ApplyData, id);

// Has the shape of JoinAllianceResponseData, but its data holds only an id and no alliance, so
// nothing about the members can be read from it.
struct ApplyAllianceResponseData {
    std::string status;
    ApplyData data;
};
JSON_FIELDS(ApplyAllianceResponseData, status, data);

struct AllianceInfoRequestData {
    std::optional<std::string> zavavizar_access_token;
    std::string clan_id;
};
JSON_FIELDS(AllianceInfoRequestData, zavavizar_access_token, clan_id);

struct GetUserAllianceRequest {
    std::string player_id;
};
JSON_FIELDS(GetUserAllianceRequest, player_id);

struct UserAllianceRequestData {
    // The empty braces leave player_id without a value, which is not the same as an empty id.
    // GetUserAllianceRequest, by contrast, always holds a string.
    [[nodiscard]] static UserAllianceRequestData DefaultPostParameters() { return {}; }

    std::optional<std::string> player_id;
};
JSON_FIELDS(UserAllianceRequestData, player_id);

struct UserAllianceResponseData {
    std::string id;
    std::string name;
    std::string description;
    std::string clanType;
    std::vector<ClanRequirements> requirements;
    std::vector<std::string> tags;
    // References to the client's MemberData, whereas Clan lists plain Members values; the two
    // lists are not interchangeable.
    std::vector<base::Ref<MemberData>> members;
};
JSON_FIELDS(UserAllianceResponseData, id, name, description, clanType, requirements, tags, members);

struct AllianceInfoResponseData : UserAllianceResponseData {
    // Text, as is XP, so both need converting before any arithmetic or sorting: as text, "10"
    // sorts before "9".
    std::string level;
    std::string XP;
};
JSON_DERIVED_FIELDS(AllianceInfoResponseData, UserAllianceResponseData, level, XP);

struct LeaveAllianceRequestData {
    std::string clan_id;
    // Optional, so a player can leave without a word.
    std::optional<std::string> message;
};
JSON_FIELDS(LeaveAllianceRequestData, clan_id, message);

struct LeaveAllianceResponseData {
    std::string clan_id;
    std::string member_id;
};
JSON_FIELDS(LeaveAllianceResponseData, clan_id, member_id);

struct DeleteAllianceRequestData {
    std::string clan_id;
};
JSON_FIELDS(DeleteAllianceRequestData, clan_id);

/// Also the body of the pushed event `ALLIANCE_DELETED`.
struct DeleteAllianceResponseData {
    // The id goes by alliance_id here, but by clan_id in the request.
    std::string alliance_id;
    std::string alliance_tag;
};
JSON_FIELDS(DeleteAllianceResponseData, alliance_id, alliance_tag);

// Applications and invitations

struct ClanPendingApplicationsRequestData {
    std::string clan_id;
};
JSON_FIELDS(ClanPendingApplicationsRequestData, clan_id);

/// What an applicant wrote, and who they are.
struct ApplicationMessage {
    std::string message_body;
    std::string user_id;
    std::string name;
    double power = 0;
    std::string hero_id;
};
JSON_FIELDS(ApplicationMessage, message_body, user_id, name, power, hero_id);

// The id is the application's own and user_id the applicant's; an answer has to name both, so they
// must not be confused.
struct ApplicationData {
    std::string id;
    std::string user_id;
    std::string name;
    // A nested record and not a text: the applicant's words are in message.message_body.
    ApplicationMessage message;
};
JSON_FIELDS(ApplicationData, id, user_id, name, message);

struct ClanPendingApplicationsResponseData {
    std::vector<ApplicationData> data;
};
JSON_FIELDS(ClanPendingApplicationsResponseData, data);

struct AnswerApplicationRequestData {
    std::string clan_id;
    std::string application_id;
    std::string applicant_user_id;
    std::string answer;  // "accept" or "deny"
    std::string clan_tag;
};
JSON_FIELDS(AnswerApplicationRequestData, clan_id, application_id, applicant_user_id, answer, clan_tag);

struct AnswerApplicationResponseData {
    std::string application_id;
};
JSON_FIELDS(AnswerApplicationResponseData, application_id);

// One entry of a batch. The alliance is named once, in AnswerMultipleRequestData, and the
// applicant is called user_id instead of applicant_user_id.
struct AnswerRequestData {
    std::string application_id;
    std::string user_id;
    std::string answer;  // "accept" or "deny"
};
JSON_FIELDS(AnswerRequestData, application_id, user_id, answer);

struct AnswerMultipleRequestData {
    std::string clan_id;
    std::vector<AnswerRequestData> answers;
};
JSON_FIELDS(AnswerMultipleRequestData, clan_id, answers);

// Each entry has a status of its own, so a caller has to go through the list and cannot judge the
// batch as a whole.
struct AnswerResponseMultipleStatus {
    std::string id;
    std::string status;
};
JSON_FIELDS(AnswerResponseMultipleStatus, id, status);

struct AnswerResponseData {
    std::vector<AnswerResponseMultipleStatus> data;
};
JSON_FIELDS(AnswerResponseData, data);

// Has no fields: nothing in the body says whose invitations are wanted.
struct PendingInvitesRequestData {};
JSON_FIELDS(PendingInvitesRequestData);

struct InviteData {
    std::string id;
    std::string clanName;
    std::string from;
    std::string date;
    std::string name;
};
JSON_FIELDS(InviteData, id, clanName, from, date, name);

struct PendingInvitesResponseData {
    std::vector<InviteData> data;
};
JSON_FIELDS(PendingInvitesResponseData, data);

struct InvitePlayersRequestData {
    std::optional<std::string> zavavizar_access_token;
    std::string clan_id;
    // A single optional string, not a list, although the name is plural.
    std::optional<std::string> players;
    std::string message;
};
JSON_FIELDS(InvitePlayersRequestData, zavavizar_access_token, clan_id, players, message);

struct InvitePlayersResponseData {
    std::string id;
};
JSON_FIELDS(InvitePlayersResponseData, id);

// Roles, kicks and leadership

struct ChangeRoleRequestData {
    std::string clan_id;
    std::string member_id;
    // For example, CO_LEADER is sent as "co_leader".
    std::string role;  // a `MemberType` name in lower case
};
JSON_FIELDS(ChangeRoleRequestData, clan_id, member_id, role);

struct ChangeRoleResponseData {
    std::string id;
};
JSON_FIELDS(ChangeRoleResponseData, id);

/// The body of the pushed event `ALLIANCE_ROLE_CHANGED`.
struct ChangeRoleNotification {
    // The member whose rank changed, called member_id in the request; changed_by is the one who
    // did it.
    std::string user_id;
    std::string new_role;
    std::string changed_by;
};
JSON_FIELDS(ChangeRoleNotification, user_id, new_role, changed_by);

struct KickOutRequestData {
    std::string clan_id;
    std::string player_id;
    std::string message;
};
JSON_FIELDS(KickOutRequestData, clan_id, player_id, message);

struct KickOutResponseData {
    std::string id;
};
JSON_FIELDS(KickOutResponseData, id);

struct TransferLeadershipRequestData {
    std::string clan_id;
    std::string user_id;  // the new leader
};
JSON_FIELDS(TransferLeadershipRequestData, clan_id, user_id);

struct TransferLeadershipResponseData {
    // Free pairs of text. The type promises no particular key, so a reader has to allow for a
    // missing one.
    base::OrderedMap<std::string, std::string> data;
};
JSON_FIELDS(TransferLeadershipResponseData, data);

// Help with timers

struct RequestAllianceHelpRequestData {
    std::string clan_id;
    std::string task_id;
    std::string task_type;
};
JSON_FIELDS(RequestAllianceHelpRequestData, clan_id, task_id, task_type);

/// The body of the pushed event `ALLIANCE_HELP_REQUEST`.
struct RequestAllianceHelpResponseData {
    std::string user_id;
    std::string timer_id;
    std::string type;
    int max_help_num = 0;
    TimerArgs task_kwargs;
};
JSON_FIELDS(RequestAllianceHelpResponseData, user_id, timer_id, type, max_help_num, task_kwargs);

/// One open request for help. Also the body of the pushed event `ALLIANCE_HELP_CANCELED`.
struct AllianceHelpData {
    // The record has both a single task_id and a list of task_ids, so comparing an id with task_id
    // alone could miss a timer.
    [[nodiscard]] bool ContainTimer(std::string_view timerId) const;

    std::string user_id;
    std::string task_id;
    std::vector<std::string> task_ids;
    std::string task_name;
    std::string task_type;
    // Both this and the limit below start at 0, so a record that was never filled in reads as 0 of
    // 0, which a plain comparison takes for a request with no help left to give.
    int help_count = 0;
    int max_help_num = 0;
    TimerArgs task_kwargs;
};
JSON_FIELDS(AllianceHelpData, user_id, task_id, task_ids, task_name, task_type, help_count, max_help_num, task_kwargs);

struct OfferAllianceHelpRequestData {
    std::string clan_id;
    // A list, so the same request serves for helping with one timer or with many.
    std::vector<std::string> task_ids;
};
JSON_FIELDS(OfferAllianceHelpRequestData, clan_id, task_ids);

/// One timer that was helped.
struct OfferAllianceHelpTaskItem {
    std::string helped_id;  // the timer's owner
    std::string type;
    double new_eta = 0;
    int total_helper_no = 0;
    TimerArgs task_kwargs;
};
JSON_FIELDS(OfferAllianceHelpTaskItem, helped_id, type, new_eta, total_helper_no, task_kwargs);

// Each value answers two questions: whether the player received or sent the help, and whether it
// was for a single timer or for all. The same body can therefore mean HelpAllSent to the helper
// and a received value to an owner.
NAMED_ENUM(HelpType, SingleHelpReceived, HelpAllReceived, SingleHelpSent, HelpAllSent);

/// The body of the pushed event `ALLIANCE_HELP_SENT`.
struct OfferAllianceHelpResponseData {
    /// From the player's point of view.
    [[nodiscard]] HelpType Type() const;

    std::string helper_id;
    // The owner is stored with each timer and not once for the message, so one push can cover
    // timers of several players.
    base::OrderedMap<std::string, OfferAllianceHelpTaskItem> task_dict;  // by timer id
};
JSON_FIELDS(OfferAllianceHelpResponseData, helper_id, task_dict);

// The alliance's profile

struct AllianceProfileRequestData {
    std::string clan_id;
    base::OrderedMap<std::string, std::vector<std::string>> members_stats;  // the figures wanted, by section
    // This and the next flag are off by default, so the alliance's own figures have to be asked
    // for.
    bool include_alliance_stats = false;
    bool include_alliance_ranking = false;
};
JSON_FIELDS(AllianceProfileRequestData, clan_id, members_stats, include_alliance_stats, include_alliance_ranking);

struct MembersStatistics {
    // There is no user id here, so matching a row to a member has to go by name.
    std::string user_name;
    std::int64_t global_power = 0;
    std::int64_t enemy_power_destroyed = 0;
};
JSON_FIELDS(MembersStatistics, user_name, global_power, enemy_power_destroyed);

struct AllianceStats {
    std::string alliance_tag;
    std::int64_t alliance_global_power = 0;
};
JSON_FIELDS(AllianceStats, alliance_tag, alliance_global_power);

// Holds a power and no place number, despite its name.
struct AllianceRanking {
    std::int64_t alliance_global_power = 0;
};
JSON_FIELDS(AllianceRanking, alliance_global_power);

struct AllianceProfileResponseData {
    // Differs in shape from the request's field of the same name: there it maps sections to the
    // names of figures, here it is a list with one row for each member.
    std::vector<MembersStatistics> members_stats;
    // This and the ranking are plain values, not optionals. A power of 0 can therefore mean that
    // the figures were not in the answer.
    AllianceStats alliance_stats;
    AllianceRanking alliance_ranking;
};
JSON_FIELDS(AllianceProfileResponseData, members_stats, alliance_stats, alliance_ranking);

}  // namespace tidecrown
