/*
 * Fills the fields common to the larger tracking events: player, session, hero, power, play time
 * and purchases. One constructor reads them all from the tracking manager, the other takes most
 * from its caller, and both fetch the purchase totals themselves.
 */
#include "model/tracking/track_event_data.h"

#include <utility>

#include "base/numbers.h"
#include "model/game/game_manager.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

// Takes the hero's display name and leaves the play time unrounded, whereas the constructor below
// rounds it.
SimpleTrackEventData::SimpleTrackEventData() {
    TrackingManager& tracking = *Game().tracking;
    User_id = tracking.UserId();
    Session_id = tracking.SessionId();
    Active_hero_name = tracking.ActiveHeroDisplayName();
    Active_hero_level = tracking.ActiveHeroLevel();
    User_power = tracking.UserPower();
    HQ_level = tracking.HQLevel();
    Gb_playtime = tracking.GLBPlayTime();
    // Without tracked data both purchase totals are 0.
    Gb_transactions = tracking.trackedData ? tracking.trackedData->transactionsMadePrimary : 0;
    Gb_money_spent = tracking.trackedData ? tracking.trackedData->moneySpent : 0;
}

SimpleTrackEventData::SimpleTrackEventData(std::string userId, int sessionId, int userPower, int HQLevel,
                                           double GLBPlaytime, std::string activeHeroName, int activeHeroLvl)
    : User_id(std::move(userId)),
      Session_id(sessionId),
      Active_hero_name(std::move(activeHeroName)),
      Active_hero_level(activeHeroLvl),
      User_power(userPower),
      HQ_level(HQLevel),
      Gb_playtime(base::RoundHalfEven(GLBPlaytime)) {
    const TrackingManager& tracking = *Game().tracking;
    Gb_transactions = tracking.trackedData ? tracking.trackedData->transactionsMadePrimary : 0;
    Gb_money_spent = tracking.trackedData ? tracking.trackedData->moneySpent : 0;
}

// Keeps the lower 32 bits: 4294967297 gives 1, and 4294967295 has them all set and gives -1.
int LowBits(std::int64_t value) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu));
}

}  // namespace tidecrown
