/*
 * Applies alliance events pushed by the server to the client's own state. The handlers decode the
 * event's body into a typed message and pass it on to the alliance manager, the kingdom, the
 * statistics or the timers, as the event requires. Joins, removals and role changes can also raise
 * a banner through the notification manager, which words it at once from the state of that moment.
 * The order of the steps therefore matters where an event takes away data that the banner's text
 * reads.
 */
#include "model/social/notifications/alliance_handlers.h"

#include "base/clock.h"
#include "base/log.h"
#include "base/numbers.h"
#include "model/economy/statistics_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/tiles/kingdom_villages_controller.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/network/messages/event_bodies.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/notifications.h"

namespace tidecrown {
namespace {

// Membership is tested first, so the id is read only while the player is in an alliance.
bool IsPlayersAlliance(const std::string& allianceId) {
    return Game().alliance->IsInAlliance() && Game().alliance->UserAlliance()->id == allianceId;
}

// The payload's type alone picks the wording: AllianceNotification keeps it and later selects the
// matching Describe overload.
template <class Payload>
void ShowBanner(const Payload& payload) {
    Game().notifications->CreateNotification(base::Make<AllianceNotification>(payload));
}

void LogDone(std::string_view what) {
    base::Log::Info("{} alliance done at {}", what, base::ToText(static_cast<float>(base::Clock::RealTime())));
}

}  // namespace

void TownhallLevelActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<TownHallLevelNotificationData>({"user_id", "level"});
    Game().kingdom->VillagesController->ChangeVillageLevel(body.user_id, body.level);
    const base::Ref<AllianceData> alliance = Game().alliance->UserAlliance();
    // The new level goes to the kingdom for any user, but the help limit concerns only members of
    // the player's alliance, which may be null here.
    if (Game().user->IsInAlliance() && alliance && alliance->UserIsInAlliance(body.user_id)) {
        Game().alliance->MaxHelpChanged(body.user_id, body.level);
    }
}

void JoinAllianceActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<JoinAllianceNotificationData>({"user_id", "alliance_id"});
    Game().kingdom->OnJoinAlliance(body.user_id, body.alliance_id, body.alliance_tag);
    Game().alliance->OnUserJoinedAlliance(body);
    if (Game().user->IsPlayer(body.user_id)) {
        Game().statistics->OnAllianceTagChange(body.alliance_tag);
        // A direct join has loaded the alliance with its own answer.
        if (body.from_application) {
            Game().alliance->OnAllianceJoin(body.alliance_id, {}, {});
        }
    } else if (IsPlayersAlliance(body.alliance_id)) {
        // Only the name is passed, because a plain string selects the wording for a new member.
        // The player's own join takes the branch above and raises no banner here.
        ShowBanner(body.user_name);
    }
}

void LeaveAllianceActionHandler::Handle(const OnlineEventData& data) {
    auto body = data.GetMessageBody<KickOutPlayerData>({"clan_id", "member_id"});
    // An empty kicked_by means that the member left unforced, which gets no banner.
    if (!body.kicked_by.empty() && IsPlayersAlliance(body.clan_id)) {
        // The body is not const because the name is filled in here. This has to come before
        // OnUserLeavesAlliance, as the banner also looks up the kicker among the alliance's
        // members.
        body.alliance_name = Game().alliance->UserAlliance()->name;
        ShowBanner(body);
    }
    Game().alliance->OnUserLeavesAlliance(body);
    Game().kingdom->OnLeaveAlliance(body.member_id);
    LogDone("Leave");
}

void AllianceDeletedActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<DeleteAllianceResponseData>({"alliance_id", "alliance_tag"});
    Game().alliance->OnAllianceDeleted(body);
    // The alliance manager hears of any deletion; the kingdom and the statistics follow only if
    // the tag is the player's own.
    if (body.alliance_tag == Game().user->userData->AllianceTag) {
        Game().kingdom->OnDeleteAlliance(Game().user->serverUserId());
        Game().statistics->OnAllianceTagChange("");
        LogDone("Disband");
    }
}

void AllianceRoleChangedActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<ChangeRoleNotification>({"user_id", "new_role"});
    if (Game().user->IsPlayer(body.user_id)) {
        ShowBanner(body);
    }
    Game().alliance->ChangeRole(body.user_id, body.new_role);
}

void AllianceHelpRequestActionHandler::Handle(const OnlineEventData& data) {
    Game().alliance->OnAllianceHelpRequested(
        data.GetMessageBody<RequestAllianceHelpResponseData>({"user_id", "timer_id"}));
}

void AllianceHelpSentActionHandler::Handle(const OnlineEventData& data) {
    const auto body = data.GetMessageBody<OfferAllianceHelpResponseData>({"helper_id", "task_dict"});
    // One push can carry tasks of several members. Only timers that are known here and belong to
    // the player take the new end time; the alliance manager then gets the whole body, skipped
    // entries included.
    for (const auto& [timerId, task] : body.task_dict) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
        if (timer && Game().user->IsPlayer(task.helped_id)) {
            timer->SetEndTime(task.new_eta);
        }
    }
    Game().alliance->OnAllianceHelpOffered(body);
}

void AllianceHelpCanceledActionHandler::Handle(const OnlineEventData& data) {
    Game().alliance->OnAllianceHelpRemoved(data.GetMessageBody<AllianceHelpData>({"task_ids"}).task_ids);
}

}  // namespace tidecrown
