/*
 * Declares the analytics events for battles, troops, marches, scouting, raiders and teleports,
 * each as a payload struct and a handler class that fills it. Some handlers are called with a
 * report through public methods; others override OnInit and OnUninit to subscribe to game
 * callbacks, and these keep state from one callback to the next. Number fields start at 0, so a
 * figure that a handler does not set goes out as 0. Each payload is followed by a list of its
 * fields, which has to be kept in step with the struct.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/enum_names.h"
#include "model/network/messages/troop_records.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

class ReportResponseData;
class TimerCalv;
struct PlayerInfoBattleReport;
// Declared without its values to spare an include. The underlying type is int by default, so the
// full definition must keep to that.
enum class ShopItemAction;

// Shared by failed and fought battles. A failed one leaves the hero, power and troop fields at 0,
// so zeros there do not prove a battle without losses; Outcome has to be read with them.
struct BattleReportTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(BattleReportTrackEventData);

    TrackText March_id;
    TrackText Equipment_id;
    TrackText Battle_report_id;
    TrackText Battle_type;
    TrackText Role;
    TrackText Outcome;
    TrackText User_alliance;
    TrackText Opponent_user_id;
    TrackText Opponent_alliance;
    TrackText Install_date;
    int User_realm = 0;
    int User_power_lost = 0;
    int User_hero = 0;
    // Survived, wounded and died do not overlap: together they give the initial count of the whole
    // side, not of the player alone.
    int User_troops_survived = 0, User_troops_wounded = 0, User_troops_died = 0;
    int User_traps_survived = 0, User_traps_wounded = 0, User_traps_died = 0;
    int Opponent_hero = 0;
    int Opponent_power_lost = 0;
    int Opponent_troops_survived = 0, Opponent_troops_wounded = 0, Opponent_troops_died = 0;
    int Opponent_traps_survived = 0, Opponent_traps_wounded = 0, Opponent_traps_died = 0;
};
// Names the fields by hand, so a member added to the struct must be added here as well.
JSON_DERIVED_FIELDS(BattleReportTrackEventData, SimpleTrackEventData, March_id, Equipment_id, Battle_report_id,
                    Battle_type, Role, Outcome, User_alliance, Opponent_user_id, Opponent_alliance, Install_date,
                    User_realm, User_power_lost, User_hero, User_troops_survived, User_troops_wounded, User_troops_died,
                    User_traps_survived, User_traps_wounded, User_traps_died, Opponent_hero, Opponent_power_lost,
                    Opponent_troops_survived, Opponent_troops_wounded, Opponent_troops_died, Opponent_traps_survived,
                    Opponent_traps_wounded, Opponent_traps_died);

// Describes one kind of unit in one battle, so a battle gives several of these with the same
// Battle_report_id. It derives from BaseTrackEventData and therefore uses JSON_FIELDS, not the
// derived form.
struct BattleDetailTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(BattleDetailTrackEventData);

    TrackText Battle_report_id;
    TrackText User_id;
    TrackText Battle_type;
    TrackText Opponent_user_id;
    TrackText Role;
    TrackText Unit_type;
    TrackText Unit_name;
    int Unit_tier = 0;
    int Units_survived = 0;
    int Units_wounded = 0;
    // Excludes the wounded, who have their own field.
    int Units_killed = 0;
};
JSON_FIELDS(BattleDetailTrackEventData, Battle_report_id, User_id, Battle_type, Opponent_user_id, Role, Unit_type,
            Unit_name, Unit_tier, Units_survived, Units_wounded, Units_killed);

struct BattleBoostsTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(BattleBoostsTrackEventData);

    TrackText Battle_report_id;
    TrackText User_id;
    // Text and not a number, because the value is formatted before it is sent.
    TrackText Boost_amount;
    TrackText Bonus_formula;
    TrackText Attribute_boosted;
};
JSON_FIELDS(BattleBoostsTrackEventData, Battle_report_id, User_id, Boost_amount, Bonus_formula, Attribute_boosted);

/// Every battle between players that the player fought in, with both sides' losses.
class BattleReportTrackEvent final : public BaseTrackEvent {
public:
    void OnReportAdded(const ReportResponseData& report);
    void TrackBattleReport(const ReportResponseData& report);

    // Compares with the first attacker, so it depends on the order of the attackers in the report.
    [[nodiscard]] static bool IsMainAttacker(const ReportResponseData& report);
    [[nodiscard]] static bool IsMainDeffender(const ReportResponseData& report);
    [[nodiscard]] static std::string GetUserRole(const ReportResponseData& report);

private:
    // Returns a payload that is only partly filled; the caller owns it and must add the outcome
    // fields before sending.
    [[nodiscard]] std::unique_ptr<BattleReportTrackEventData> DataSetup(const ReportResponseData& report) const;
    void DataSetupFailed(const ReportResponseData& report);
    void DataSetupSuccess(const ReportResponseData& report);
    // Expects the player's side in own, whichever side attacked.
    static void SetUnitsData(BattleReportTrackEventData& data, const std::vector<PlayerInfoBattleReport>& own,
                             const std::vector<PlayerInfoBattleReport>& opposing);
};

/// One record for each kind of unit that the player brought into a battle.
class BattleDetailsTrackEvent final : public BaseTrackEvent {
public:
    // These texts are what UnitKindName returns, so changing one changes the values sent by the
    // troop events too.
    static constexpr const char* UNIT_REGULAR = "Normal";
    static constexpr const char* UNIT_TRAP = "Mythical";

    void TrackBattleDetails(const ReportResponseData& report);
};

/// The attack, armour and health boosts in force for the player's units in a battle.
class BattleBoostsTrackEvent final : public BaseTrackEvent {
public:
    // The names of the values are sent as text through base::EnumName, so renaming one changes the
    // analytics data.
    NAMED_MEMBER_ENUM(AttributeCategory, Attack, Armor, HP);

    // Must be called while the boosts of the battle still apply, since they are read from the
    // managers and not from a report.
    void TrackBattleBoosts(const std::string& reportId, bool isAttacker);
    [[nodiscard]] bool IsValidModifier(const std::string& code, bool isAttacker) const;
    [[nodiscard]] static std::string GetAttributeCategory(const std::string& code);

    /// Boosts of the city's own, which do not go out with an attack.
    const std::vector<std::string> cityModifiers = {"GLO_ARMOR_ADDPERC_2", "GLO_ATK_ADDPERC_3", "GLO_HP_ADDPERC_2"};
};

// One kind of unit within one change of troops. Records of the same change can share
// Unit_training_id.
struct UnitsTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(UnitsTrackEventData);

    TrackText Unit_training_id;
    TrackText Unit_name;
    int Unit_tier = 0;
    // Positive for trained and healed units, negative for every other action.
    int Unit_Amount = 0;
    int Unit_Balance = 0;
    TrackText Unit_type;
    TrackText Action_type;
    int Instant_units = 0;
    int Speedup_used = 0;
    int Total_speedup_time = 0;
    // Filled along with Train_duration for gains that ran on a noted timer; 0 otherwise.
    std::int64_t Train_time = 0;
    int Train_duration = 0;
};
JSON_DERIVED_FIELDS(UnitsTrackEventData, SimpleTrackEventData, Unit_training_id, Unit_name, Unit_tier, Unit_Amount,
                    Unit_Balance, Unit_type, Action_type, Instant_units, Speedup_used, Total_speedup_time, Train_time,
                    Train_duration);

/// Every change of the player's troops: trained, healed, dismissed, wounded and killed, one record per kind of unit.
class UnitsTrackEvent final : public BaseTrackEvent {
public:
    static constexpr const char* UNIT_REGULAR = "Normal";
    static constexpr const char* UNIT_TRAP = "Mythical";

    // An empty timerId marks a change without a timer, which counts as instant unless the units
    // were killed or wounded. armyId names the march whose units are added to the balance.
    void TrackEventTroops(const TroopTable& troops, ActionType action, const std::string& timerId,
                          const std::string& armyId);

    // Running figures for the current work of each side. OnConsumableAction fills them, and
    // TrackEventTroops sends them and sets the side back to 0.
    int totalSpeedupTimeTrap = 0;
    int speedupUsedTrap = 0;
    int instantUnitsTrap = 0;
    int totalSpeedupTimeNormal = 0;
    int speedupUsedNormal = 0;
    int instantUnitsNormal = 0;
    // Null until the player starts a training or healing of that kind; each new one replaces the
    // last.
    base::Ref<TimerCalv> normalUnitsTimer;
    base::Ref<TimerCalv> trapUnitsTimer;

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnTimerStart(const base::Ref<TimerCalv>& timer);
    void OnConsumableAction(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);
    // Const, yet not free of effects: it can remove a stored event from the saver, so it should be
    // called once per change.
    [[nodiscard]] bool IsInstantAction(const std::string& timerId, ActionType action) const;
};

/// The kind of a unit for the analytics: "Normal", "Mythical", or empty for one of neither kind.
[[nodiscard]] std::string UnitKindName(std::string_view code);

class MarchData;

struct MarchEndTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(MarchEndTrackEventData);

    TrackText March_outcome;
    TrackText March_id;
    TrackText March_target;
    TrackText March_objective;
    int March_realm = 0;
    TrackText March_start_location;
    TrackText March_end_location;
    // Speedup_used is a flag of 0 or 1, while Times_speedup_used counts the uses.
    int Speedup_used = 0;
    int Times_speedup_used = 0;
    int Total_duration = 0;
    int Actual_duration = 0;
    int Hero_present = 0;
    int Is_offensive = 0;
};
JSON_DERIVED_FIELDS(MarchEndTrackEventData, SimpleTrackEventData, March_outcome, March_id, March_target,
                    March_objective, March_realm, March_start_location, March_end_location, Speedup_used,
                    Times_speedup_used, Total_duration, Actual_duration, Hero_present, Is_offensive);

/// Every movement of the player's fleets on the sea map, when its timer ends or is cancelled.
class MarchEndTrackEvent final : public BaseTrackEvent {
public:
    NAMED_MEMBER_ENUM(MarchOutcome, Success, Canceled, Attacked);

    /// One march that is followed, by the id of its timer.
    struct FollowedMarch {
        base::Ref<MarchData> marchData;
        // Kept so that the elapsed time can be read when the march ends.
        base::Ref<TimerCalv> marchTimer;
        int speedupMarch = 0;
        int speedupTotalMarch = 0;
        int totalDurationMarch = 0;
        // Stays 0 until DataSetup fills it in its own copy, after the entry has left the map.
        int actualDurationMarch = 0;
    };

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnTimerCreate(const base::Ref<TimerCalv>& timer);
    void OnEndTimer(const base::Ref<TimerCalv>& timer);
    void OnCancelTimer(const base::Ref<TimerCalv>& timer);
    void OnConsumableAction(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);
    // Called by both the end and the cancelling of a timer; whichever comes first removes the
    // entry, and a second call does nothing.
    void DataSetup(const std::string& timerId, MarchOutcome outcome);

    // Holds the marches under way, keyed by timer id. An entry is made when the timer is created
    // and removed when its event is built.
    std::map<std::string, FollowedMarch> _marches;
};

struct ScoutSummaryTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ScoutSummaryTrackEventData);

    TrackText Scout_id;
    // Not always a user id: it may be the code of the target or OPEN_SEE.
    TrackText User_scouted;
    int Scout_level = 0;
    TrackText Outcome;
};
JSON_DERIVED_FIELDS(ScoutSummaryTrackEventData, SimpleTrackEventData, Scout_id, User_scouted, Scout_level, Outcome);

struct NPCReportTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(NPCReportTrackEventData);

    TrackText Attack_type;
    TrackText Location;
    int Ticket_cost = 0;
    TrackText Outcome;
    int NPC_level = 0;
    TrackText NPC_name;
    int NPC_units = 0;
    int NPC_units_killed = 0;
    int NPC_units_survived = 0;
    int User_units = 0;
    // The dead without the wounded, so it is smaller than the loss count of the report whenever
    // units were injured.
    int Units_lost = 0;
    int Units_survived = 0;
    int Units_wounded = 0;
    TrackText NPC_coordinates;
    TrackText Attack_id;
    TrackText User_coordinates;
    TrackText equipment_id;
};
JSON_DERIVED_FIELDS(NPCReportTrackEventData, SimpleTrackEventData, Attack_type, Location, Ticket_cost, Outcome,
                    NPC_level, NPC_name, NPC_units, NPC_units_killed, NPC_units_survived, User_units, Units_lost,
                    Units_survived, Units_wounded, NPC_coordinates, Attack_id, User_coordinates, equipment_id);

// Realm and Current_tile are the place before the move, New_realm and New_tile the place after it.
struct TeleportTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(TeleportTrackEventData);

    TrackText Teleport_id;
    TrackText Teleport_type;
    int Realm = 0;
    TrackText Current_tile;
    int New_realm = 0;
    TrackText New_tile;
};
JSON_DERIVED_FIELDS(TeleportTrackEventData, SimpleTrackEventData, Teleport_id, Teleport_type, Realm, Current_tile,
                    New_realm, New_tile);

/// The reports of the player's own scouting.
class ScoutSummaryTrackEvent final : public BaseTrackEvent {
public:
    static constexpr const char* OPEN_SEE = "open_see";

    void OnReportAdded(const ReportResponseData& report);
};

/// Battles against raiders, in the city and at sea.
class ReportTrackEvent final : public BaseTrackEvent {
public:
    void OnReportAdded(const ReportResponseData& report);

protected:
    virtual void SendEventData(const ReportResponseData& report, std::unique_ptr<NPCReportTrackEventData> data);

private:
    void OnNPCEvent(const ReportResponseData& report);
};

/// Every move of the port with a teleport item.
class TeleportTrackEvent final : public BaseTrackEvent {
public:
    static constexpr const char* TELEPORT_NORM = "Normal";
    static constexpr const char* TELEPORT_ADV = "Advanced";
    static constexpr const char* TELEPORT_RANDOM = "Random";
    // Item codes as they arrive with the consumable callback; they are compared exactly.
    static constexpr const char* ADVANCED_CODE = "ITM_TP_ADVANCED";
    static constexpr const char* RANDOM_CODE = "ITM_TP_RAND";

    void OnTeleportItem(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    // Runs from 0 to 1 on the first call and returns to 0 when a teleport is recorded, so each
    // purchase starts a fresh pair.
    int _buyAndUseSeen = 0;  // a buy-and-use is told before the move and after it
};

}  // namespace tidecrown
