/*
 * Words the alliance banners. An AllianceNotification holds one of several server messages, and
 * Compose hands it to the Describe overload for that type, which picks a banner id and fills the
 * placeholders of its text. Some values come from the message and others from the player's
 * alliance as it stands when the banner is composed, so a name that can no longer be looked up
 * there comes out empty.
 */
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/notifications/notification_const.h"
#include "model/social/notifications/notifications.h"
#include "model/text/lm.h"

namespace tidecrown {

using namespace NotificationConst;

namespace {

// The braces belong to the parameter's name and must match the placeholder in the localized text.
constexpr std::string_view ALLIANCE_NAME = "{AllianceName}";
constexpr std::string_view PLAYER_NAME = "{PlayerName}";

std::string AllianceName() {
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    return alliance ? alliance->name : "";
}

// Gives an empty string when the player has no alliance or the user is not a member of it, so
// callers need no null checks.
std::string MemberName(const std::string& userId) {
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    const base::Ref<MemberData> member = alliance ? alliance->GetMemberById(userId) : nullptr;
    return member ? member->name : "";
}

BannerContent Describe(const std::string& newMember) {
    return BaseNotification::Row(NEWMEMBERJOINED, {{ALLIANCE_NAME, AllianceName()}, {PLAYER_NAME, newMember}});
}

// The name is read from the answer itself, so this does not depend on the alliance manager having
// loaded the new alliance.
BannerContent Describe(const CreateAllianceResponseData& created) {
    return BaseNotification::Row(ALLIANCECREATED, {{ALLIANCE_NAME, created.name}});
}

// Needs a non-null alliance, since its name is read without a check.
BannerContent Describe(const base::Ref<AllianceData>& joined) {
    return BaseNotification::Row(ALLIANCEJOINED, {{ALLIANCE_NAME, joined->name}});
}

BannerContent Describe(const RequestAllianceHelpResponseData& /*request*/) {
    return BaseNotification::Row(HELPSENT);
}

// Translates only the text of an id, for banners whose title comes from a different id.
std::string TextOf(std::string_view id, const TextParameters& parameters = {}) {
    return LM::_(BaseNotification::NotifContent(id), parameters);
}

std::string HelpText(const OfferAllianceHelpResponseData& help) {
    switch (help.Type()) {
        case HelpType::SingleHelpSent:
            return TextOf(HELPSENT);
        case HelpType::HelpAllSent:
            return TextOf(HELPALLSENT);
        case HelpType::HelpAllReceived:
            return TextOf(HELPALLRECEIVED, {{PLAYER_NAME, MemberName(help.helper_id)}});
        case HelpType::SingleHelpReceived:
            // The only case that needs more than the helper's name, so it goes on to look up the
            // task below.
            break;
    }
    // One push may cover the tasks of several members, and the banner speaks of the player's.
    const auto* own = std::ranges::find_if(
        help.task_dict, [](const auto& entry) { return Game().user->IsPlayer(entry.second.helped_id); });
    if (own == help.task_dict.end()) {
        return {};
    }
    // Caption and name are joined into one value: "Building" and "Farm" would give "Building
    // Farm". {TaskObject} is filled with nothing so that the placeholder itself does not show.
    const auto [caption, name] =
        AllianceManager::ProgressBarLocalizationText(own->second.type, own->second.task_kwargs);
    return TextOf(
        HELPRECEIVED,
        {{"{TaskName}", caption + " " + name}, {"{TaskObject}", ""}, {PLAYER_NAME, MemberName(help.helper_id)}});
}

// The four kinds of help share one title and differ in their text. The icon can stay null because
// Compose sets it afterwards.
BannerContent Describe(const OfferAllianceHelpResponseData& help) {
    return {nullptr, LM::_(BaseNotification::NotifTitle(HELPRECEIVED)), HelpText(help)};
}

BannerContent Describe(const DeleteAllianceResponseData& /*deleted*/) {
    return BaseNotification::Row(ALLIANCEDISBANDED, {{ALLIANCE_NAME, AllianceName()}});
}

BannerContent Describe(const LeaveAllianceResponseData& /*left*/) {
    return BaseNotification::Row(QUITALLIANCE);
}

BannerContent Describe(const ChangeRoleNotification& change) {
    // The role arrives as text; the text shows the numeric value of the parsed enum.
    const int rank = static_cast<int>(MemberData::ParseRole(change.new_role));
    return BaseNotification::Row(PROMOTED, {{"{n}", rank}, {"{TagAndPlayerName}", MemberName(change.changed_by)}});
}

// The player reads which alliance put them out, so whoever raises this must have filled
// alliance_name; the others read who was removed and by whom.
BannerContent Describe(const KickOutPlayerData& kick) {
    if (Game().user->IsPlayer(kick.member_id)) {
        return BaseNotification::Row(EXCLUDED, {{ALLIANCE_NAME, kick.alliance_name}});
    }
    return BaseNotification::Row(ALLYKICKED,
                                 {{"{MemberName}", kick.user_name}, {PLAYER_NAME, MemberName(kick.kicked_by)}});
}

}  // namespace

// A new alternative in responseData needs its own Describe overload, or this does not compile. The
// icon of the chosen row is replaced, so alliance banners share one.
BannerContent AllianceNotification::Compose() const {
    BannerContent content = std::visit([](const auto& source) { return Describe(source); }, responseData);
    content.icon = NotifIcon(ALLIANCECREATED);
    return content;
}

}  // namespace tidecrown
