/*
 * Adds the outcome of one report to the player's running combat totals. The report is sorted into
 * a beaten raider, a battle or a scouting trip, and a battle is then counted from the attacking or
 * the defending side. The ratios are worked out last, from the totals just updated. Nothing here
 * remembers a report, so passing the same one twice counts it twice.
 */
#include "model/economy/combat_statistics.h"

#include "base/numbers.h"
#include "model/designdata/types/unit_types.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/report_messages.h"
#include "model/network/messages/statistics_data.h"

namespace tidecrown {

namespace {

/// Stops at the counter's limit.
void Add(int& counter, std::int64_t amount) {
    // The 64-bit amount makes the sum 64-bit too, so it can't wrap around as an int before it is
    // converted.
    counter = base::ToInt(static_cast<double>(counter + amount));
}

// A zero denominator counts as 1: 7 wins without a loss give a ratio of 7.
float Ratio(int numerator, int denominator) {
    return static_cast<float>(numerator) / static_cast<float>(denominator == 0 ? 1 : denominator);
}

// Sums over every army of the side, so allies that fought along are included.
std::int64_t LostOfType(const std::vector<PlayerInfoBattleReport>& side, UnitType type) {
    std::int64_t lost = 0;
    for (const PlayerInfoBattleReport& army : side) {
        lost += army.GetTroopsLostByType(type);
    }
    return lost;
}

bool DefendersWipedOut(const ReportInfo& info) {
    return info.GetDeffendersInitialTroops() == info.GetDeffendersArmyLostCount();
}

void CountAttack(CombatStatisticsData& combat, const ReportResponseData& report) {
    const ReportInfo& info = report.data.info;
    Add(combat.enemy_mythical_troops_killed, LostOfType(info.defenders, UnitType::TRAP));
    Add(combat.human_troops_killed, LostOfType(info.defenders, UnitType::REGULAR));
    Add(combat.enemy_troops_killed, info.GetDeffendersArmyLostCount());
    Add(combat.enemy_power_destroyed, info.GetDeffendersPowerLost());
    Add(combat.enemy_troops_hospitalized, info.GetDeffendersInjuredTroops());
    // The fallen city is credited to the report's owner only, while the counters above grow for
    // whoever attacked.
    if (DefendersWipedOut(info) && report.IsReportOwner()) {
        Add(combat.enemy_cities_destroyed, 1);
    }
}

// The enemy figures come from the whole attacking side, but the player's own losses only from
// `mine`, not from the other defenders.
void CountDefence(CombatStatisticsData& combat, const ReportInfo& info, const PlayerInfoBattleReport& mine) {
    Add(combat.human_troops_killed, LostOfType(info.attackers, UnitType::REGULAR));
    Add(combat.mythical_troops_lost, mine.GetTroopsLostByType(UnitType::TRAP));
    Add(combat.enemy_troops_killed, info.GetAttackersArmyLostCount());
    Add(combat.enemy_power_destroyed, info.GetAttackersPowerLost());
    Add(combat.my_troops_hospitalized, mine.getInjuredTroopsCount());
    // A player who merely helped to defend does not lose a city.
    if (DefendersWipedOut(info) && Game().user->IsPlayer(info.main_defender_user_id)) {
        Add(combat.my_city_destroyed, 1);
    }
}

/// A draw is neither won nor lost.
void CountResult(CombatStatisticsData& combat, const ReportResponseData& report) {
    const BattleResult result = report.GetResult();
    const bool won = result == BattleResult::VICTORY;
    if (!won && result != BattleResult::DEFEAT && result != BattleResult::FAILED) {
        return;
    }
    // One battle can raise up to three counters: a won rally attack adds 1 to `battles_won`,
    // `attacks_won` and `attack_rallies_won`.
    Add(won ? combat.battles_won : combat.battles_lost, 1);
    if (!report.IsAttacker()) {
        Add(won ? combat.defenses_won : combat.defenses_lost, 1);
        return;
    }
    Add(won ? combat.attacks_won : combat.attacks_lost, 1);
    if (report.ReportSubtype() == MarchType::RALLY_ATTACK) {
        Add(won ? combat.attack_rallies_won : combat.attack_rallies_lost, 1);
    }
}

void CountBattle(CombatStatisticsData& combat, const ReportResponseData& report) {
    const PlayerInfoBattleReport noArmy;
    // A report without an entry for the player falls back on an empty one, so the code below needs
    // no null checks.
    const PlayerInfoBattleReport& mine = report.GetMyInfoBattle() ? *report.GetMyInfoBattle() : noArmy;
    if (report.IsAttacker()) {
        CountAttack(combat, report);
    } else {
        CountDefence(combat, report.data.info, mine);
    }
    Add(combat.human_troops_lost, mine.GetTroopsLostByType(UnitType::REGULAR));
    Add(combat.troops_lost, mine.getLostTroopsCount());
    CountResult(combat, report);

    // These must follow all the counting above, as they are computed afresh from the totals: 30
    // killed and 20 lost give 1.5.
    combat.troops_KDR = Ratio(combat.enemy_troops_killed, combat.troops_lost);
    combat.battle_win_loss_ratio = Ratio(combat.battles_won, combat.battles_lost);
    combat.attack_rallies_win_loss_ratio = Ratio(combat.attack_rallies_won, combat.attack_rallies_lost);
}

}  // namespace

void AddToCombatStatistics(CombatStatisticsData& combat, const ReportResponseData& report) {
    // This test comes first, so a victory over an NPC never reaches the battle totals; any other
    // result goes on to the tests below.
    if (report.IsAttackOnNPC() && report.GetResult() == BattleResult::VICTORY) {
        Add(combat.monsters_killed, 1);
    } else if (report.IsAttackReport()) {
        CountBattle(combat, report);
    } else if (report.ReportSubtype() == MarchType::SCOUT) {
        Add(combat.players_scouted, 1);
    }
}

}  // namespace tidecrown
