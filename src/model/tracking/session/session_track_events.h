/*
 * Declares the payloads and events that report how a session and an app run begin and end. Each
 * payload struct is followed by a JSON list that repeats its fields, so the two must be kept in
 * step when a field is added or renamed. The events fill these payloads, and only the session end
 * event carries state of its own between calls.
 */
#pragma once

#include <memory>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

// Named only inside a Ref parameter, so the full type is not needed here.
class ReportResponseData;

struct MobileStartTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(MobileStartTrackEventData);

    // Keeps this dash, as GetMobileStart does not set it.
    TrackText abtesting = "-";
    int playerProgress = 0;
};
JSON_FIELDS(MobileStartTrackEventData, abtesting, playerProgress);

// Complete once constructed; GetSessionStart adds nothing to it.
struct SessionStartTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(SessionStartTrackEventData);
    SessionStartTrackEventData();

    double R1_balance = 0, R2_balance = 0, R3_balance = 0, R4_balance = 0, HC_balance = 0, AC_balance = 0;
    // 1 while the village shield is active, otherwise 0, and then the remaining time is 0 too.
    int Shield_status = 0;
    double Shield_time_remaining = 0;
    // Either "In city" or "Outside city"; the second is also used when there is no heroes manager.
    TrackText Hero_status;
    // The Gb_ numbers span all sessions, unlike the similar fields of the end payload.
    int Gb_battles_won = 0;
    int Gb_battles_lost = 0;
    int Gb_troops_killed = 0;
    int Gb_troops_lost = 0;
    int Gb_traps_killed = 0;
    int Gb_traps_lost = 0;
    int User_realm = 0;
    TrackText User_position;
    TrackText Install_date;
};
JSON_DERIVED_FIELDS(SessionStartTrackEventData, SimpleTrackEventData, R1_balance, R2_balance, R3_balance, R4_balance,
                    HC_balance, AC_balance, Shield_status, Shield_time_remaining, Hero_status, Gb_battles_won,
                    Gb_battles_lost, Gb_troops_killed, Gb_troops_lost, Gb_traps_killed, Gb_traps_lost, User_realm,
                    User_position, Install_date);

// The constructor covers resources, shield, hero and place; SendSessionEnd has to supply the
// battle numbers and the cause.
struct SessionEndTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(SessionEndTrackEventData);
    SessionEndTrackEventData();

    // A resource without an entry in the tracking sums stays at 0.
    double R1_gained = 0, R2_gained = 0, R3_gained = 0, R4_gained = 0, HC_gained = 0, AC_gained = 0;
    double R1_spent = 0, R2_spent = 0, R3_spent = 0, R4_spent = 0, HC_spent = 0, AC_spent = 0;
    double R1_balance = 0, R2_balance = 0, R3_balance = 0, R4_balance = 0, HC_balance = 0, AC_balance = 0;
    int Shield_status = 0;
    double Shield_time_remaining = 0;
    TrackText Hero_status;
    // From here to Traps_lost the numbers cover only the time since the last session end was sent.
    int Battles_won = 0;
    int Battles_lost = 0;
    int Troops_killed = 0;
    int Troops_lost = 0;
    int Traps_killed = 0;
    int Traps_lost = 0;
    int User_realm = 0;
    TrackText User_position;
    // The name of the StopCause value as text, so renaming an enumerator changes what is reported.
    TrackText Stop_cause;
};
JSON_DERIVED_FIELDS(SessionEndTrackEventData, SimpleTrackEventData, R1_gained, R2_gained, R3_gained, R4_gained,
                    HC_gained, AC_gained, R1_spent, R2_spent, R3_spent, R4_spent, HC_spent, AC_spent, R1_balance,
                    R2_balance, R3_balance, R4_balance, HC_balance, AC_balance, Shield_status, Shield_time_remaining,
                    Hero_status, Battles_won, Battles_lost, Troops_killed, Troops_lost, Traps_killed, Traps_lost,
                    User_realm, User_position, Stop_cause);

struct MobileStopTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(MobileStopTrackEventData);

    // 1 once a purchase has succeeded and set the tracking flag, otherwise 0.
    int isPayingSession = 0;
    int playerProgress = 0;
    TrackText stopCause;
    double totalPlaytime = 0;
    double sessionPlaytime = 0;
};
JSON_FIELDS(MobileStopTrackEventData, isPayingSession, playerProgress, stopCause, totalPlaytime, sessionPlaytime);

class MobileStartTrackEvent final : public BaseTrackEvent {
public:
    /// Also counts as activity. `onActivity` changes nothing.
    [[nodiscard]] std::unique_ptr<BaseTrackEventData> GetMobileStart(bool onActivity);
};

class SessionStartTrackEvent final : public BaseTrackEvent {
public:
    // Returns the payload unsent, so the caller must pass it on.
    [[nodiscard]] std::unique_ptr<BaseTrackEventData> GetSessionStart();
};

/// Also counts the battles of the session, from the reports that arrive.
class SessionEndTrackEvent final : public BaseTrackEvent {
public:
    void SendSessionEnd(StopCause cause);
    // Attached to the mail manager in OnInit. Calling it by hand as well would count a report
    // twice.
    void OnReport(const base::Ref<ReportResponseData>& report);

    // These six are raised by OnReport and set back to 0 by SendSessionEnd.
    int session_battlesWon = 0;
    int session_battlesLost = 0;
    int session_troopsKilled = 0;
    int session_troopsLost = 0;
    int session_trapsLost = 0;
    int session_trapsKilled = 0;

protected:
    // Adds the report handler; OnUninit takes it off again, so the two belong in pairs.
    void OnInit() override;
    void OnUninit() override;
};

class MobileStopTrackEvent final : public BaseTrackEvent {
public:
    void SendMobileStop(StopCause cause);
};

}  // namespace tidecrown
