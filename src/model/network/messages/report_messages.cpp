/*
 * Turns the raw tables and texts of a report into totals, a kind and an outcome. The totals of a
 * side add up the totals of its armies, which in turn add up their unit tables, all through `Sum`.
 * The kind is parsed from the `type` text when first asked for and then kept, and the tests for
 * marches, attacks and results build on it. Which side the player is on depends on the user
 * manager, so it must know the player's server id first.
 */
#include "model/network/messages/report_messages.h"

#include <algorithm>
#include <functional>

#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/game/game_manager.h"
#include "model/game/helpers/utils.h"
#include "model/game/user_manager.h"

namespace tidecrown {
namespace {

using Army = PlayerInfoBattleReport;

// The projection goes through `std::invoke`, so a data member, a member function and a lambda all
// fit. An empty range gives 0.
template <class Range, class Projection>
std::int64_t Sum(const Range& range, Projection projection) {
    std::int64_t sum = 0;
    for (const auto& element : range) {
        sum += std::invoke(projection, element);
    }
    return sum;
}

/// Each unit counts `weight(unit)` times.
template <class Weight>
std::int64_t SumByUnit(const TroopTable& troops, Weight weight) {
    return Sum(troops, [&weight](const TroopTable::value_type& entry) {
        const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(entry.first);
        // A code without unit data adds 0. The count is widened before it is multiplied: 3,000,000
        // units of power 1,000 make 3,000,000,000, which does not fit in 32 bits.
        return unit ? std::int64_t{entry.second} * weight(*unit) : 0;
    });
}

// The result points into `armies` and is valid only as long as that vector is unchanged. It is
// null when the player has no army there.
const Army* FindPlayer(const std::vector<Army>& armies) {
    const auto found = std::ranges::find(armies, Game().user->serverUserId(), &Army::user_id);
    return found == armies.end() ? nullptr : &*found;
}

}  // namespace

std::int64_t PlayerInfoBattleReport::getInitialTroopsCount() const {
    return Sum(initial_troops, &TroopTable::value_type::second);
}

std::int64_t PlayerInfoBattleReport::getLostTroopsCount() const {
    return Sum(lost_troops, &TroopTable::value_type::second);
}

std::int64_t PlayerInfoBattleReport::getInjuredTroopsCount() const {
    return Sum(injured_troops, &TroopTable::value_type::second);
}

std::int64_t PlayerInfoBattleReport::getPowerLost() const {
    return SumByUnit(lost_troops, [](const UnitData& unit) { return unit.power; });
}

std::int64_t PlayerInfoBattleReport::GetTroopsLostByType(UnitType unitType) const {
    // Weights of 1 and 0 make the weighted sum a plain count: 5 lost of this type and 3 of another
    // give 5.
    return SumByUnit(lost_troops, [unitType](const UnitData& unit) { return unit.UnitType() == unitType ? 1 : 0; });
}

std::int64_t ReportInfo::GetAttackersArmyLostCount() const {
    return Sum(attackers, &Army::getLostTroopsCount);
}

std::int64_t ReportInfo::GetDeffendersArmyLostCount() const {
    return Sum(defenders, &Army::getLostTroopsCount);
}

std::int64_t ReportInfo::GetAttackersPowerLost() const {
    return Sum(attackers, &Army::getPowerLost);
}

std::int64_t ReportInfo::GetDeffendersPowerLost() const {
    return Sum(defenders, &Army::getPowerLost);
}

std::int64_t ReportInfo::GetAttackersInjuredTroops() const {
    return Sum(attackers, &Army::getInjuredTroopsCount);
}

std::int64_t ReportInfo::GetDeffendersInjuredTroops() const {
    return Sum(defenders, &Army::getInjuredTroopsCount);
}

std::int64_t ReportInfo::GetAttackersInitialTroops() const {
    return Sum(attackers, &Army::getInitialTroopsCount);
}

std::int64_t ReportInfo::GetDeffendersInitialTroops() const {
    return Sum(defenders, &Army::getInitialTroopsCount);
}

ReportType ReportResponseData::ReportType() const {
    // `NONE` also stands for not parsed yet, so a text that names no known kind is parsed again on
    // every call. Of `march:attack` only `MARCH` is used here.
    if (reportType == ReportType::NONE) {
        reportType = Utils::TryParse(base::ToUpper(base::Split(type, ":").front()), ReportType::NONE);
    }
    return reportType;
}

MarchType ReportResponseData::ReportSubtype() const {
    // Only march and gather reports take a subtype from the text; for the others the field stays
    // as it is.
    if (subType == MarchType::NONE && (ReportType() == ReportType::MARCH || ReportType() == ReportType::GATHER)) {
        const std::vector<std::string> parts = base::Split(base::ToUpper(type), ":");
        // `march:scout` gives `SCOUT`, while a bare `march` has no second part and falls back to
        // `ATTACK`.
        subType = Utils::TryParse(parts.size() > 1 ? parts[1] : "", MarchType::ATTACK);
    }
    return subType;
}

bool ReportResponseData::IsMarchReport() const {
    using enum MarchType;
    // Returns, reinforcements, shipments and the joining and waiting phases of a rally do not
    // count.
    constexpr MarchType OUTWARD[] = {ATTACK, SCOUT, RALLY_ATTACK, GATHER_OUTWARD, GATHER_STATIC, ENCAMP_OUTWARD};
    return std::ranges::count(OUTWARD, ReportSubtype()) > 0;
}

bool ReportResponseData::IsAttackReport() const {
    return ReportSubtype() == MarchType::ATTACK || ReportSubtype() == MarchType::RALLY_ATTACK;
}

bool ReportResponseData::IsCityNPC() const {
    return ReportType() == ReportType::VILLAGE && ReportSubtype() == MarchType::NONE;
}

FailureReason ReportResponseData::GetFailureReason() const {
    return data.info.reason.empty() ? FailureReason::OtherReason
                                    : Utils::TryParse(data.info.reason, FailureReason::OtherReason);
}

bool ReportResponseData::IsReportOwner() const {
    return Game().user->IsPlayer(user_id);
}

bool ReportResponseData::IsAttacker() const {
    return FindPlayer(data.info.attackers) != nullptr;
}

bool ReportResponseData::IsAttackOnNPC() const {
    const TargetDetails& target = data.target.details;
    // The code is tested first, so no lookup is made for a target without one. The design data
    // must also know the NPC at exactly this level.
    return IsAttacker() && !target.code.empty() && Design().npcData->GetNPCData(target.code, target.level);
}

bool ReportResponseData::IsBattleWinner() const {
    // A player who is not among the attackers is judged by the main defender, so an ally who
    // reinforced the village shares its outcome.
    return std::ranges::count(data.info.winners, IsAttacker() ? user_id : data.info.main_defender_user_id) > 0;
}

BattleResult ReportResponseData::GetResult() const {
    // The order of the checks matters. A stated failure outranks any winners, and a reinforcement
    // is settled before the winners are looked at, as an empty list would make it a draw. A stated
    // `success` on an attack is not final: with winners listed, it becomes a victory or a defeat.
    const std::optional<BattleResult> stated = base::ParseEnum<BattleResult>(base::ToUpper(data.result));
    if (stated == BattleResult::FAILED) {
        return BattleResult::FAILED;
    }
    if ((!stated || stated == BattleResult::SUCCESS) && ReportSubtype() == MarchType::REINFORCE) {
        return BattleResult::SUCCESS;
    }
    if (data.info.winners.empty()) {
        return BattleResult::DRAW;
    }
    return IsBattleWinner() ? BattleResult::VICTORY : BattleResult::DEFEAT;
}

const PlayerInfoBattleReport* ReportResponseData::GetMyInfoBattle() const {
    // Null when the player fought on neither side, so callers must check it.
    return FindPlayer(IsAttacker() ? data.info.attackers : data.info.defenders);
}

}  // namespace tidecrown
