#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/ordered_map.h"
#include "model/designdata/types/loots.h"
#include "model/designdata/types/unit_types.h"
#include "model/network/messages/march_types.h"
#include "model/network/messages/troop_records.h"

namespace tidecrown {

NAMED_ENUM(ReportType, NONE, MARCH, SHIELD, GATHER, VILLAGE);
NAMED_ENUM(FailureReason, target_shielded, cancel_rally, occupied_by_ally, resources_depleted, invalid_destination_tile,
           pvp_when_shielded, no_target, OtherReason, None);
NAMED_ENUM(BattleResult, VICTORY, DEFEAT, DRAW, FAILED, SUCCESS);
/// How the mailbox presents a scout's report.
NAMED_ENUM(ScoutReportInfoType, NONE, SUCCESSFUL, SUCCESS_RSS_ANCH, FAIL_SCOUTED_AVOIDED, SHIELD);

struct TargetDetails {
    std::string user_name;
    int level = 0;
    std::string code;   // of a raider
    int city_slot = 0;  // of a fight in the city
};
JSON_FIELDS(TargetDetails, user_name, level, code, city_slot);

/// Where a march went.
struct Target {
    int kingdom_id = 0;
    int maptile_id = 0;
    int wio_type = 0;  // 0 nothing, 1 a city, 2 a raider, 3 an anchored fleet, 4 a gathering fleet
    TargetDetails details;
};
JSON_FIELDS(Target, kingdom_id, maptile_id, wio_type, details);

/// The army that stays at the target.
struct StaticArmyInfo {
    TroopTable troops;
    bool with_hero = false;
};
JSON_FIELDS(StaticArmyInfo, troops, with_hero);

struct ScoutedBuildingsInfo {
    int slot_id = 0;
    int level = 0;
    std::string code;
};
JSON_FIELDS(ScoutedBuildingsInfo, slot_id, level, code);

/// Troops that a scout saw.
struct GenericTroops {
    int troops_count = 0;
    std::optional<TroopTable> troops_codes;           // the group is not shown without them
    base::OrderedMap<std::string, int> troops_types;  // count by unit type
};
JSON_FIELDS(GenericTroops, troops_count, troops_codes, troops_types);

struct DefendingTroops : GenericTroops {};
JSON_DERIVED_FIELDS(DefendingTroops, GenericTroops);

struct ReinforcingTroops : GenericTroops {};
JSON_DERIVED_FIELDS(ReinforcingTroops, GenericTroops);

struct RalliedTroops : GenericTroops {};
JSON_DERIVED_FIELDS(RalliedTroops, GenericTroops);

/// One army in a battle. A unit that the design data lacks has no power and no type.
struct PlayerInfoBattleReport {
    [[nodiscard]] std::int64_t getInitialTroopsCount() const;
    [[nodiscard]] std::int64_t getLostTroopsCount() const;
    [[nodiscard]] std::int64_t getInjuredTroopsCount() const;
    [[nodiscard]] std::int64_t getPowerLost() const;
    [[nodiscard]] std::int64_t GetTroopsLostByType(UnitType unitType) const;

    std::string army_id;
    std::string user_id;
    std::string user_name;
    std::string hero_id;
    TroopTable initial_troops;
    TroopTable lost_troops;
    TroopTable injured_troops;
    std::optional<Loots> loots;
};
JSON_FIELDS(PlayerInfoBattleReport, army_id, user_id, user_name, hero_id, initial_troops, lost_troops, injured_troops,
            loots);

/// What happened. Each kind of report fills its own fields.
struct ReportInfo {
    [[nodiscard]] std::int64_t GetAttackersArmyLostCount() const;
    [[nodiscard]] std::int64_t GetDeffendersArmyLostCount() const;
    [[nodiscard]] std::int64_t GetAttackersPowerLost() const;
    [[nodiscard]] std::int64_t GetDeffendersPowerLost() const;
    [[nodiscard]] std::int64_t GetAttackersInjuredTroops() const;
    [[nodiscard]] std::int64_t GetDeffendersInjuredTroops() const;
    [[nodiscard]] std::int64_t GetAttackersInitialTroops() const;
    [[nodiscard]] std::int64_t GetDeffendersInitialTroops() const;

    std::string main_defender_user_id;
    std::vector<std::string> winners;  // user ids, none in a draw
    std::vector<PlayerInfoBattleReport> attackers;
    std::vector<PlayerInfoBattleReport> defenders;
    std::optional<Loots> loots;  // plundered or gathered
    std::string reason;          // a `FailureReason` name
    std::string main_defender_hero_id;
    std::string main_attacker_hero_id;
    bool main_defender_has_hero = false;
    bool main_attacker_has_hero = false;
    std::string attack_alliance_icon;
    std::string defence_alliance_icon;
    std::string report_owner_username;
    std::optional<std::vector<ScoutedBuildingsInfo>> buildings;  // what a scout saw of a port
    base::OrderedMap<std::string, int> resources;                // seen by a scout, or gathered
    std::optional<DefendingTroops> defending_troops;
    std::optional<ReinforcingTroops> reinforcing_troops;
    std::optional<RalliedTroops> rallied_troops;
    int hero_level = 0;
    std::optional<bool> hero_available;  // whether a scout saw a hero at home
    bool is_troops_count_accurate = false;
    int status = 0;            // of a shield: 0 raised, 1 cancelled, 2 expired
    double shield_length = 0;  // seconds
    StaticArmyInfo army;
};
JSON_FIELDS(ReportInfo, main_defender_user_id, winners, attackers, defenders, loots, reason, main_defender_hero_id,
            main_attacker_hero_id, main_defender_has_hero, main_attacker_has_hero, attack_alliance_icon,
            defence_alliance_icon, report_owner_username, buildings, resources, defending_troops, reinforcing_troops,
            rallied_troops, hero_level, hero_available, is_troops_count_accurate, status, shield_length, army);

struct ReportData {
    /// The `result` of a march that failed.
    static constexpr std::string_view FAILED = "failed";

    std::string result;  // a `BattleResult` name in any case
    Target target;
    ReportInfo info;
};
JSON_FIELDS(ReportData, result, target, info);

/// Something that happened to one of the player's marches or to the city.
class ReportResponseData final : public base::Object {
public:
    [[nodiscard]] tidecrown::ReportType ReportType() const;
    /// `NONE` unless this reports a march or a gathering trip.
    [[nodiscard]] MarchType ReportSubtype() const;
    /// The march went out to a target.
    [[nodiscard]] bool IsMarchReport() const;
    [[nodiscard]] bool IsAttackReport() const;
    /// A raider attacked the city.
    [[nodiscard]] bool IsCityNPC() const;
    [[nodiscard]] FailureReason GetFailureReason() const;

    // These take the logged-in player's point of view.
    [[nodiscard]] bool IsReportOwner() const;
    [[nodiscard]] bool IsAttacker() const;
    [[nodiscard]] bool IsAttackOnNPC() const;
    [[nodiscard]] bool IsBattleWinner() const;
    [[nodiscard]] BattleResult GetResult() const;
    /// Null when the player had no army in the battle.
    [[nodiscard]] const PlayerInfoBattleReport* GetMyInfoBattle() const;

    std::string _id;
    std::string user_id;  // whom it was written for
    std::string type;     // "<kind>" or "<kind>:<march type>", in any case
    ReportData data;
    double created = 0;  // seconds since 1970, UTC
    ScoutReportInfoType reportInfoType = ScoutReportInfoType::NONE;
    bool read = false;  // opened on this device

private:
    JSON_PRIVATE_FIELDS(ReportResponseData);

    // Derived from `type` on first use.
    mutable MarchType subType = MarchType::NONE;
    mutable tidecrown::ReportType reportType = tidecrown::ReportType::NONE;
};
JSON_FIELDS(ReportResponseData, _id, user_id, type, data, created, reportInfoType, read, subType, reportType);

struct ReportRequestData {
    /// Asks for every report.
    [[nodiscard]] static ReportRequestData DefaultPostParameters() { return {}; }

    int count = 0;
};
JSON_FIELDS(ReportRequestData, count);

struct ReportDeleteRequestData {
    std::vector<std::string> report_ids;
};
JSON_FIELDS(ReportDeleteRequestData, report_ids);

struct ReportDeleteResponseData {};
JSON_FIELDS(ReportDeleteResponseData);

}  // namespace tidecrown
