/*
 * Builds and sends the reports for the start and end of a session and of the app run. The start
 * payload combines current balances with saved lifetime totals, while the end payload adds what
 * was gained and spent and the battles of this session. Battle numbers come in through the mail
 * manager: each counted report raises a session counter and its saved total together, and sending
 * the session end clears only the counters. The two start getters hand their payload to the
 * caller, whereas the stop methods send their own. The payload constructors read the game managers
 * directly, so tracking and resources must exist by then.
 */
#include "model/tracking/session/session_track_events.h"

#include "base/clock.h"
#include "base/numbers.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/resources/resources_manager.h"
#include "model/economy/resources/rss.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/tiles/village_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/report_messages.h"
#include "model/social/mail/mailing_manager.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// A tie goes to the even neighbour: 2.5 is reported as 2 and 3.5 as 4.
double Balance(const char* type) {
    return base::RoundHalfEven(Game().resources->GetCurrentStorageFor(type));
}

/// The balances, shield, hero and place that both ends of a session report.
template <class Payload>
void FillCity(Payload& payload) {
    // The two payloads share no base with these fields, so the template matches them by name.
    // Renaming one in either struct stops this from compiling.
    payload.R1_balance = Balance(RSS::RESOURCE1);
    payload.R2_balance = Balance(RSS::RESOURCE2);
    payload.R3_balance = Balance(RSS::RESOURCE3);
    payload.R4_balance = Balance(RSS::RESOURCE4);
    payload.HC_balance = Balance(RSS::HARD_CURRENCY);
    payload.AC_balance = Balance(RSS::ALLIANCE_CURRENCY);
    const UserManager* user = Game().user.Get();
    // A missing user, user data or village ends in null, which is then reported as no shield.
    const VillageData* village = user && user->userData ? user->userData->village.Get() : nullptr;
    const bool shielded = village && village->ShieldActive();
    payload.Shield_status = shielded ? 1 : 0;
    // The village is touched only when shielded, because it may be null otherwise. The lower bound
    // turns a timer that has run out, say -3, into 0.
    payload.Shield_time_remaining = shielded ? std::max(0, village->GetShieldTimerEta()) : 0;
    payload.Hero_status = Game().heroes && Game().heroes->IsHeroInCity() ? "In city" : "Outside city";
    const TrackingManager& tracking = *Game().tracking;
    payload.User_realm = tracking.KingdomId();
    const base::Vec3 position = tracking.UserPosition();
    // The place is x and z joined by an underscore; the height y is left out.
    payload.User_position = base::ToText(position.x) + "_" + base::ToText(position.z);
}

/// Adds regular units to `troops` and the rest, the traps, to `traps`. An unknown unit counts for neither.
void CountLosses(const TroopTable& lost, int& troops, int& traps, int& savedTroops, int& savedTraps) {
    // Every count is added twice, to a session counter and to the saved total beside it, so both
    // must be passed for the same side. With 30 regular units and 5 of another type, both troop
    // numbers rise by 30 and both trap numbers by 5.
    for (const auto& [code, count] : lost) {
        const base::Ref<UnitData> unit = Design().unitsData->units.ValueOr(code);
        if (!unit) {
            continue;
        }
        if (unit->UnitType() == UnitType::REGULAR) {
            troops += count;
            savedTroops += count;
        } else {
            traps += count;
            savedTraps += count;
        }
    }
}

}  // namespace

// Uses the base constructor that takes values, so the hero goes in as ActiveHeroName and not as
// the display name that the default constructor reads.
SessionStartTrackEventData::SessionStartTrackEventData()
    : SimpleTrackEventData(Game().tracking->UserId(), Game().tracking->SessionId(), Game().tracking->UserPower(),
                           Game().tracking->HQLevel(), Game().tracking->GLBPlayTime(),
                           Game().tracking->ActiveHeroName(), Game().tracking->ActiveHeroLevel()) {
    FillCity(*this);
    // These are the lifetime totals that OnReport raises, not the counters of one session.
    const TrackingSaveData& saved = Game().tracking->SavedData();
    Gb_battles_won = saved.battlesWon;
    Gb_battles_lost = saved.battlesLost;
    Gb_troops_killed = saved.troopsKilled;
    Gb_troops_lost = saved.troopsLost;
    Gb_traps_killed = saved.trapsKilled;
    Gb_traps_lost = saved.trapsLost;
    Install_date = saved.installDate;
}

// Fills all but the battle counts and Stop_cause, which SendSessionEnd adds afterwards. An object
// made elsewhere would report zero battles.
SessionEndTrackEventData::SessionEndTrackEventData()
    : SimpleTrackEventData(Game().tracking->UserId(), Game().tracking->SessionId(), Game().tracking->UserPower(),
                           Game().tracking->HQLevel(), Game().tracking->GLBPlayTime(),
                           Game().tracking->ActiveHeroName(), Game().tracking->ActiveHeroLevel()) {
    const TrackingManager& tracking = *Game().tracking;
    // A type that was never gained or spent has no entry and counts as 0. The lookup uses find
    // because the map is const and must not grow from being read.
    auto amount = [](const std::map<std::string, double>& sums, const char* type) {
        const auto found = sums.find(type);
        return found == sums.end() ? 0.0 : found->second;
    };
    R1_gained = amount(tracking.resourcesGained, RSS::RESOURCE1);
    R2_gained = amount(tracking.resourcesGained, RSS::RESOURCE2);
    R3_gained = amount(tracking.resourcesGained, RSS::RESOURCE3);
    R4_gained = amount(tracking.resourcesGained, RSS::RESOURCE4);
    HC_gained = amount(tracking.resourcesGained, RSS::HARD_CURRENCY);
    AC_gained = amount(tracking.resourcesGained, RSS::ALLIANCE_CURRENCY);
    R1_spent = amount(tracking.resourcesSpent, RSS::RESOURCE1);
    R2_spent = amount(tracking.resourcesSpent, RSS::RESOURCE2);
    R3_spent = amount(tracking.resourcesSpent, RSS::RESOURCE3);
    R4_spent = amount(tracking.resourcesSpent, RSS::RESOURCE4);
    HC_spent = amount(tracking.resourcesSpent, RSS::HARD_CURRENCY);
    AC_spent = amount(tracking.resourcesSpent, RSS::ALLIANCE_CURRENCY);
    FillCity(*this);
}

// Nothing is sent here; the caller owns the payload. Of its fields only the HQ level is set.
std::unique_ptr<BaseTrackEventData> MobileStartTrackEvent::GetMobileStart(bool /*onActivity*/) {
    auto payload = std::make_unique<MobileStartTrackEventData>();
    payload->playerProgress = tracking().HQLevel();
    tracking().lastActivityTime = base::Clock::UtcNow();
    return payload;
}

// The constructor reads the game state, so the payload is a snapshot of the moment of this call.
std::unique_ptr<BaseTrackEventData> SessionStartTrackEvent::GetSessionStart() {
    return std::make_unique<SessionStartTrackEventData>();
}

// Without this handler the session counters and the saved battle totals would not move.
void SessionEndTrackEvent::OnInit() {
    Game().mail->onReportAdded.Add(this, &SessionEndTrackEvent::OnReport);
}

void SessionEndTrackEvent::OnUninit() {
    // The mail manager may already be gone at teardown. If it is still there, the handler has to
    // come off before this object dies.
    if (Game().mail) {
        Game().mail->onReportAdded.Remove(this, &SessionEndTrackEvent::OnReport);
    }
}

// The constructor takes the balances and sums first, then the counters of this object are copied
// in.
void SessionEndTrackEvent::SendSessionEnd(StopCause cause) {
    auto payload = std::make_unique<SessionEndTrackEventData>();
    payload->Battles_won = session_battlesWon;
    payload->Battles_lost = session_battlesLost;
    payload->Troops_killed = session_troopsKilled;
    payload->Troops_lost = session_troopsLost;
    payload->Traps_killed = session_trapsKilled;
    payload->Traps_lost = session_trapsLost;
    payload->Stop_cause = std::string(base::EnumName(cause));
    // Cleared only after the copy, so three wins go out as 3 and the next session begins at 0. The
    // saved totals stay as they are.
    session_battlesWon = session_battlesLost = session_troopsKilled = session_troopsLost = 0;
    session_trapsLost = session_trapsKilled = 0;
    SendEvent(std::move(payload));
}

// Takes in one mail report. It must not be null, and it counts only if it tells of a fight,
// succeeded and names a winner; otherwise no number changes.
void SessionEndTrackEvent::OnReport(const base::Ref<ReportResponseData>& report) {
    const bool fought = report->IsAttackReport() || report->ReportType() == ReportType::VILLAGE;
    const ReportInfo& info = report->data.info;
    if (!fought || report->data.result != REPORT_SUCCESS || info.winners.empty()) {
        return;
    }
    // A reference into the saved data, so the increments below land in the totals themselves.
    TrackingSaveData& totals = saved();
    // Whatever is not a win for the player counts as a loss; there is no third outcome.
    if (report->IsBattleWinner()) {
        ++session_battlesWon;
        ++totals.battlesWon;
    } else {
        ++session_battlesLost;
        ++totals.battlesLost;
    }
    const bool attacked = report->IsAttacker();
    // What the other side lost is what the player killed. If the player attacked and the defenders
    // lost 40 regular units and 6 traps, troops killed rise by 40 and traps killed by 6, even when
    // allies shared the fight.
    for (const PlayerInfoBattleReport& opponent : attacked ? info.defenders : info.attackers) {
        CountLosses(opponent.lost_troops, session_troopsKilled, session_trapsKilled, totals.troopsKilled,
                    totals.trapsKilled);
    }
    const std::string userId = tracking().UserId();
    for (const PlayerInfoBattleReport& own : attacked ? info.attackers : info.defenders) {
        // The player's side can list several people, so only the entry with the player's own id
        // adds to the losses.
        if (own.user_id == userId) {
            CountLosses(own.lost_troops, session_troopsLost, session_trapsLost, totals.troopsLost, totals.trapsLost);
        }
    }
}

void MobileStopTrackEvent::SendMobileStop(StopCause cause) {
    auto payload = std::make_unique<MobileStopTrackEventData>();
    // The flag is raised by IAPTrackFerroEvent when a purchase succeeds.
    payload->isPayingSession = tracking().isPayingSession ? 1 : 0;
    payload->playerProgress = tracking().HQLevel();
    payload->stopCause = std::string(base::EnumName(cause));
    payload->totalPlaytime = tracking().GLBPlayTime();
    // Only the session length is rounded here; the total play time goes out as GLBPlayTime gives
    // it.
    payload->sessionPlaytime = base::RoundHalfEven(tracking().sessionDuration);
    SendEvent(std::move(payload));
}

}  // namespace tidecrown
