#pragma once

#include <cstdint>
#include <string>

#include "base/json.h"
#include "model/store/services/base_track_event_data.h"

namespace tidecrown {

/// The player's fields that most payloads carry ahead of their own.
class SimpleTrackEventData : public BaseTrackEventData {
public:
    /// From the live sources; the hero's name as it is shown.
    SimpleTrackEventData();
    /// The session events' form.
    SimpleTrackEventData(std::string userId, int sessionId, int userPower, int HQLevel, double GLBPlaytime,
                         std::string activeHeroName, int activeHeroLvl);

    TrackText User_id;
    int Session_id = 0;
    TrackText Active_hero_name;
    int Active_hero_level = 0;
    int User_power = 0;
    int HQ_level = 0;
    double Gb_playtime = 0;
    double Gb_transactions = 0;
    double Gb_money_spent = 0;
};
JSON_FIELDS(SimpleTrackEventData, User_id, Session_id, Active_hero_name, Active_hero_level, User_power, HQ_level,
            Gb_playtime, Gb_transactions, Gb_money_spent);

/// The low 32 bits, as the analytics take them.
[[nodiscard]] int LowBits(std::int64_t value);

}  // namespace tidecrown
