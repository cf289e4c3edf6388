/*
 * Decides whether a timer is worth a banner and words it for fleets, rallies and city jobs. The
 * constructor settles the alliance's role in the rally, the names and the job details up front, so
 * Compose mainly has to pick a row by the kind of timer. CanNotifyUser accepts the player's own
 * fleet, task and cargo timers, while CanNotifyUserOnCreate accepts rallies that somebody else has
 * set up. The march and the rally may each be null, and the code that uses them checks for this.
 */
#include "model/social/notifications/timer_notification.h"

#include "model/city/building_info.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/text_utils.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/rallies/rally_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/alliance_data.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/social/notifications/notification_const.h"
#include "model/social/notifications/notification_manager.h"

namespace tidecrown {

using namespace NotificationConst;

namespace {

bool IsCargo(const TimerCalv& timer) {
    return timer.IsCargoTimer() || timer.IsAllianceCargoTimer();
}

}  // namespace

TimerNotification::TimerNotification(base::Ref<TimerCalv> source, base::Ref<MarchData> march,
                                     base::Ref<RallyData> rally)
    : timer(std::move(source)), marchData(std::move(march)), rallyData(std::move(rally)) {
    // This reads rallyData, so it has to come after the member initializers. The role is stored,
    // and later changes in the alliance do not alter the wording.
    allianceRallyRole = GetAllianceRallyRole();
    if (rallyData) {
        // The rally's owner must be known to the kingdom by now, because the user data is
        // dereferenced for the name.
        ownerName = Game().kingdom->GetUserData(rallyData->owner_user_id)->FullName();
        targetName = TextUtils::GetTileFormatedName(rallyData->dest_tile_id);
    }
    ReadJob();
}

// The first matching kind wins, and just the details for that kind are read. Other timers leave
// the job fields at their defaults.
void TimerNotification::ReadJob() {
    if (timer->IsFreeTimerType()) {
        // The building may be missing; BuildingRow then works with an empty name and level 0.
        if (const base::Ref<BuildingInfo> building = timer->GetBuildingInfo()) {
            ReadBuilding(*building);
        }
    } else if (timer->IsResearchTimer()) {
        ReadResearch(timer->ResearchCode());
    } else if (timer->IsTroopsTimer()) {
        ReadTroops(timer->Troops());
    } else if (IsCargo(*timer)) {
        // When the manager gives no rarity, the quality stays empty and the cargo banner is still
        // composed.
        if (const std::optional<int> rarity = Game().notifications->CargoRarityOf(*timer)) {
            ReadCargo(*rarity);
        }
    }
}

bool TimerNotification::CanNotifyUser() const {
    return (timer->IsFleetTimer() || timer->IsTaskTimer() || IsCargo(*timer)) && IsNotificationRelevant();
}

// The owner of the rally is left out, having started it, and so is a rally already in progress.
// The remaining viewers qualify only if their alliance attacks or defends.
bool TimerNotification::CanNotifyUserOnCreate() const {
    return timer->IsRallyTimer() && !timer->IsInProgress() && !timer->IsTimerOwner() && IsAllianceInvolved();
}

bool TimerNotification::IsNotificationRelevant() const {
    const TimerSubType phase = timer->timerSubType();
    // Attacks, rally attacks and scouting end in a report, which raises a banner of its own;
    // announcing the timer as well would tell the player twice.
    const bool reported =
        phase == TimerSubType::attack || phase == TimerSubType::rally_attack || phase == TimerSubType::scout;
    return !reported && timer->IsTimerOwner();
}

// The role dates from construction, but the alliance tag is read anew at each call.
bool TimerNotification::IsAllianceInvolved() const {
    return allianceRallyRole != AllianceRallyRole::NONE && !Game().user->userData->AllianceTag.empty();
}

// The rally's owner is checked before its target, so a rally by one alliance member against
// another counts as attacker, not defender. Without a rally or an alliance the role is NONE.
AllianceRallyRole TimerNotification::GetAllianceRallyRole() const {
    const base::Ref<AllianceData> alliance = rallyData ? Game().alliance->UserAlliance() : nullptr;
    if (!alliance) {
        return AllianceRallyRole::NONE;
    }
    if (alliance->UserIsInAlliance(rallyData->owner_user_id)) {
        return AllianceRallyRole::attacker;
    }
    const std::string target = Game().kingdom->GetUserIdByTile(rallyData->dest_tile_id);
    // An empty id means that no user was found for the target tile, so there is nobody to defend.
    return !target.empty() && alliance->UserIsInAlliance(target) ? AllianceRallyRole::defender
                                                                 : AllianceRallyRole::NONE;
}

BannerContent TimerNotification::Compose() const {
    if (timer->IsFleetTimer()) {
        // A fleet timer without its march stops here with blank content; FleetRow relies on this
        // and reads marchData without a check.
        return marchData ? FleetRow() : BannerContent{};
    }
    return timer->IsRallyTimer() ? RallyRow() : TaskRow();
}

// A fleet joining a rally is handled first and names the rally's target. Apart from that, only the
// way home is worded, and other phases stay blank.
BannerContent TimerNotification::FleetRow() const {
    if (timer->timerSubType() == TimerSubType::rally_join) {
        return Row(BATTLEREPORTRALLYTENDED, {{PLAYER_NAME_KEY, targetName}});
    }
    if (timer->timerSubType() != TimerSubType::return_march) {
        return {};
    }
    // The type of march selects the wording of the return: scouts have their own, several others
    // share one. A returning RESOURCE march is not listed and gives blank content.
    switch (marchData->marchType) {
        case MarchType::ATTACK:
        case MarchType::RALLY_ATTACK:
        case MarchType::GATHER_OUTWARD:
        case MarchType::ENCAMP_OUTWARD:
        case MarchType::ENCAMP_RETURN:
        case MarchType::RETURN_MARCH:
            return Row(RETURNFROMMISSION);
        case MarchType::SCOUT:
            return Row(SCOUTRETURNING);
        default:
            return {};
    }
}

BannerContent TimerNotification::RallyRow() const {
    if (allianceRallyRole == AllianceRallyRole::NONE) {
        return {};
    }
    // The attacking side reads who started the rally and against whom, the defending side only who
    // started it.
    BannerContent content =
        allianceRallyRole == AllianceRallyRole::attacker
            ? Row(STARTEDRALLYSENDTROOPS, {{TAG_PLAYER_NAME, ownerName}, {TAG_ENEMY_NAME, targetName}})
            : Row(STARTEDRALLYAGAINSTALLY, {{TAG_PLAYER_NAME, ownerName}});
    // Both sides show the same icon, whichever row supplied the words.
    content.icon = NotifIcon(STARTEDRALLYSENDTROOPS);
    return content;
}

// These cases have to stay in step with ReadJob, which filled the fields that the rows print. A
// healing timer with 30 and 12 troops was summed to 42 there, and TroopsRow only inserts that
// number.
BannerContent TimerNotification::TaskRow() const {
    switch (timer->timerType()) {
        case TimerType::building_building:
        case TimerType::building_upgrade:
            return BuildingRow();
        case TimerType::research_research:
            return ResearchRow();
        case TimerType::troops_train:
            return TroopsRow(TRAININGCOMPLETED);
        case TimerType::troops_heal:
            return TroopsRow(HEALINGCOMPLETED);
        case TimerType::cargo_quests:
        case TimerType::alliance_cargo_quests:
            return CargoRow(CARGOOFFLOADED);
        default:
            return {};
    }
}

}  // namespace tidecrown
