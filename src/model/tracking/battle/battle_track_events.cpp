/*
 * Turns battle reports, troop changes, marches, scouting and teleports into analytics events.
 * Report handlers work out the player's side, role and losses from a report, fill a payload and
 * pass it on through SendEvent. Handlers for troops, marches and teleports subscribe to game
 * callbacks in OnInit and drop them in OnUninit. Troop and march tracking keep state between
 * callbacks: a timer is noted when it starts, items used on it are booked against its id, and the
 * later troop change or timer end reads the result. Id counters and battle totals live in saved(),
 * which the handlers share.
 */
#include "model/tracking/battle/battle_track_events.h"

#include <cmath>

#include "base/numbers.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/map_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/designdata/types/item_types.h"
#include "model/economy/heroes/hero_preset.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/modifiers/modifiers_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/economy/troops/troops_manager.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/kingdom/kingdom_manager.h"
#include "model/kingdom/map/kingdom_map_controller.h"
#include "model/kingdom/marches/march_data.h"
#include "model/kingdom/tiles/gather_data.h"
#include "model/kingdom/users/user_data.h"
#include "model/network/messages/report_messages.h"
#include "model/text/formatter.h"
#include "model/tracking/tracking_events_saver.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

/// Null, without a word, for a unit that the design data does not know: other players may field withdrawn ones.
base::Ref<UnitData> UnitOf(std::string_view code) {
    return Design().unitsData->units.ValueOr(code);
}

// The key by which the player's own entry is found in the battle reports here.
// ReportTrackEvent::OnNPCEvent compares with userData->UserId instead.
const std::string& ServerUserId() {
    return Game().user->serverUserId();
}

// Searches in list order and takes the first match; null means that the user has no entry, which
// callers must check. The pointer leads into the caller's vector, so it holds only while that
// vector lives and stays unchanged.
const PlayerInfoBattleReport* EntryOf(const std::vector<PlayerInfoBattleReport>& entries, const std::string& userId) {
    const auto found = std::ranges::find_if(entries, [&](const auto& entry) { return entry.user_id == userId; });
    return found == entries.end() ? nullptr : &*found;
}

// A subtype other than a rally or a direct attack gives "-", so the field still carries a visible
// placeholder.
std::string BattleTypeOf(const ReportResponseData& report) {
    switch (report.ReportSubtype()) {
        case MarchType::RALLY_ATTACK:
            return std::string(base::EnumName(BattleType::Rally));
        case MarchType::ATTACK:
            return std::string(base::EnumName(BattleType::Normal));
        default:
            return "-";
    }
}

std::string Location(int tile) {
    return TrackingManager::TileLocation(tile);
}

// Leaves a code that the table lacks to the fallback of ValueOr, so a unit without wounded or
// losses needs no entry of its own.
int Count(const TroopTable& table, const std::string& code) {
    return table.ValueOr(code);
}

}  // namespace

std::string UnitKindName(std::string_view code) {
    const base::Ref<UnitData> unit = UnitOf(code);
    // A code unknown to the design data gives the same empty string as a unit of neither kind, so
    // callers cannot tell the two apart by the result.
    if (!unit) {
        return "";
    }
    switch (unit->UnitType()) {
        case UnitType::REGULAR:
            return BattleDetailsTrackEvent::UNIT_REGULAR;
        case UnitType::TRAP:
            return BattleDetailsTrackEvent::UNIT_TRAP;
        default:
            return "";
    }
}

// Battle reports

bool BattleReportTrackEvent::IsMainAttacker(const ReportResponseData& report) {
    // The main attacker is by convention the first entry of the list; the empty check has to come
    // first because front() on an empty vector is undefined.
    const auto& attackers = report.data.info.attackers;
    return !attackers.empty() && attackers.front().user_id == ServerUserId();
}

// Unlike the attacking side, the main defender is named by the report itself, so the order of the
// defenders does not matter.
bool BattleReportTrackEvent::IsMainDeffender(const ReportResponseData& report) {
    return report.data.info.main_defender_user_id == ServerUserId();
}

// Picks the side first and then asks whether the player led it, so the two main-role checks are
// not mixed across sides. It is static because BattleDetailsTrackEvent sends the same role with
// its records.
std::string BattleReportTrackEvent::GetUserRole(const ReportResponseData& report) {
    BattleRoles role{};
    if (report.IsAttacker()) {
        role = IsMainAttacker(report) ? BattleRoles::Main_attacker : BattleRoles::Attacker;
    } else {
        role = IsMainDeffender(report) ? BattleRoles::Main_defender : BattleRoles::Defender;
    }
    return std::string(base::EnumName(role));
}

// Lets through attacks between players; fights against raiders are left to ReportTrackEvent, which
// has its own payload.
void BattleReportTrackEvent::OnReportAdded(const ReportResponseData& report) {
    if (report.IsAttackReport() && !report.IsAttackOnNPC()) {
        TrackBattleReport(report);
    }
}

// Splits on FAILED alone: a battle that was fought and lost still takes the success path, with
// troop figures and totals.
void BattleReportTrackEvent::TrackBattleReport(const ReportResponseData& report) {
    if (report.GetResult() == BattleResult::FAILED) {
        DataSetupFailed(report);
    } else {
        DataSetupSuccess(report);
    }
}

// Fills the fields that both outcomes share. Role, outcome, opponent and losses are left for the
// two callers to set before sending.
std::unique_ptr<BattleReportTrackEventData> BattleReportTrackEvent::DataSetup(const ReportResponseData& report) const {
    auto data = std::make_unique<BattleReportTrackEventData>();
    const UserManager& user = *Game().user;
    // Membership is not enough here: userData may be null, so it is tested before the tag is read.
    data->User_alliance = user.IsInAlliance() && user.userData ? user.userData->AllianceTag : "-";
    data->Equipment_id = CurrentId(HERO_EQUIPMENT_ID, saved().heroEquipmentId);
    data->Battle_report_id = report._id;
    data->Install_date = saved().installDate;
    data->User_realm = tracking().currentInfo.realm;
    data->Battle_type = BattleTypeOf(report);
    // The march id is the current one, not a new one. A defender sent no march, so "0" is reported
    // in its place.
    data->March_id = report.IsAttacker() ? CurrentId(MARCH_ID, saved().marchId) : "0";
    return data;
}

// Reports an attack that came to no battle. Troop, hero and power fields keep their zeros, and
// neither the battle totals nor the first-battle event is touched.
void BattleReportTrackEvent::DataSetupFailed(const ReportResponseData& report) {
    std::unique_ptr<BattleReportTrackEventData> data = DataSetup(report);
    // Joins the result and the reason into one text with " - " between them, so that failures can
    // be told apart by cause.
    data->Outcome = std::string(base::EnumName(BattleResult::FAILED)) + " - " +
                    std::string(base::EnumName(report.GetFailureReason()));
    data->Opponent_alliance = "-";
    const ReportInfo& info = report.data.info;
    if (report.IsAttacker()) {
        data->Role = std::string(base::EnumName(BattleRoles::Attacker));
        // Either list may be empty in a failed report, so front() is guarded and "-" stands for an
        // opponent who is not known.
        data->Opponent_user_id = info.defenders.empty() ? "-" : info.defenders.front().user_id;
    } else {
        data->Role = std::string(base::EnumName(BattleRoles::Defender));
        data->Opponent_user_id = info.attackers.empty() ? "-" : info.attackers.front().user_id;
    }
    SendEvent(std::move(data));
}

// Looks up both sides' entries, fills the payload from them, sends it, and then raises the totals.
// A missing entry on either side does not stop the event; its power loss is sent as 0.
void BattleReportTrackEvent::DataSetupSuccess(const ReportResponseData& report) {
    std::unique_ptr<BattleReportTrackEventData> data = DataSetup(report);
    const ReportInfo& info = report.data.info;
    const PlayerInfoBattleReport* own = nullptr;
    const PlayerInfoBattleReport* opponent = nullptr;
    if (report.IsAttacker()) {
        own = EntryOf(info.attackers, ServerUserId());
        opponent = EntryOf(info.defenders, info.main_defender_user_id);
        // The report has hero flags for the two main players only, so a player who merely joined
        // the attack gets 0 even if the main attacker brought a hero.
        data->User_hero = IsMainAttacker(report) && info.main_attacker_has_hero ? 1 : 0;
        data->Opponent_hero = info.main_defender_has_hero ? 1 : 0;
        // The player's side goes first. Swapping the two lists would exchange the User and
        // Opponent figures without any error.
        SetUnitsData(*data, info.attackers, info.defenders);
        // Counts battles that the player's side attacked in; the defending branch leaves it alone,
        // while pvpBattlesTotal below rises for both.
        ++saved().pvpBattlesInitiated;
    } else {
        own = EntryOf(info.defenders, ServerUserId());
        // The opponent of a defender is the lead attacker, the first entry, in line with
        // IsMainAttacker.
        opponent = info.attackers.empty() ? nullptr : EntryOf(info.attackers, info.attackers.front().user_id);
        data->User_hero = IsMainDeffender(report) && info.main_defender_has_hero ? 1 : 0;
        data->Opponent_hero = info.main_attacker_has_hero ? 1 : 0;
        SetUnitsData(*data, info.defenders, info.attackers);
    }
    data->Role = GetUserRole(report);
    data->Outcome = std::string(base::EnumName(report.GetResult()));
    data->User_power_lost = own ? LowBits(own->getPowerLost()) : 0;
    data->Opponent_user_id = opponent ? opponent->user_id : "-";
    data->Opponent_power_lost = opponent ? LowBits(opponent->getPowerLost()) : 0;
    // The alliance tag is not taken from the report but from the kingdom's user data, which may be
    // null or hold an empty tag; both cases end as "-".
    const base::Ref<UserData> opponentUser = opponent ? Game().kingdom->GetUserData(opponent->user_id) : nullptr;
    data->Opponent_alliance = opponentUser && !opponentUser->AllianceTag.empty() ? opponentUser->AllianceTag : "-";
    // Ownership of the payload passes on here, so data is null afterwards and must not be read
    // again.
    SendEvent(std::move(data));
    tracking().TrackBattleReport(report);
    ++saved().pvpBattlesTotal;
    tracking().OnCustomFlyer(CustomFlyerEventName::FIRST_PVP);
}

// Adds up every player's troops on each side, so in a rally the figures cover all participants and
// not just the user. Troops and traps are kept apart.
void BattleReportTrackEvent::SetUnitsData(BattleReportTrackEventData& data,
                                          const std::vector<PlayerInfoBattleReport>& own,
                                          const std::vector<PlayerInfoBattleReport>& opposing) {
    struct Side {
        int initial = 0, wounded = 0, lost = 0;
    };
    const auto count = [](const std::vector<PlayerInfoBattleReport>& entries, Side& troops, Side& traps) {
        for (const PlayerInfoBattleReport& entry : entries) {
            for (const auto& [code, initial] : entry.initial_troops) {
                const base::Ref<UnitData> unit = UnitOf(code);
                // Skipping unknown units leaves them out of all three sums at once, which keeps
                // survived, wounded and died consistent with each other.
                if (initial == 0 || !unit) {
                    continue;
                }
                // Whatever is not REGULAR is counted as a trap here, whereas UnitKindName gives a
                // kind that is neither an empty name.
                Side& side = unit->UnitType() == UnitType::REGULAR ? troops : traps;
                side.initial += initial;
                side.wounded += Count(entry.injured_troops, code);
                side.lost += Count(entry.lost_troops, code);
            }
        }
    };
    Side ownTroops, ownTraps, opposingTroops, opposingTraps;
    count(own, ownTroops, ownTraps);
    count(opposing, opposingTroops, opposingTraps);
    // The lost count includes the wounded, so deaths are the difference. With 100 initial, 30 lost
    // and 10 wounded, 20 died and 100 - 10 - 20 = 70 survived; the three results add up to the
    // initial count.
    const auto fill = [](const Side& side, int& survived, int& wounded, int& died) {
        wounded = side.wounded;
        died = side.lost - side.wounded;
        survived = side.initial - side.wounded - died;
    };
    fill(ownTroops, data.User_troops_survived, data.User_troops_wounded, data.User_troops_died);
    fill(ownTraps, data.User_traps_survived, data.User_traps_wounded, data.User_traps_died);
    fill(opposingTroops, data.Opponent_troops_survived, data.Opponent_troops_wounded, data.Opponent_troops_died);
    fill(opposingTraps, data.Opponent_traps_survived, data.Opponent_traps_wounded, data.Opponent_traps_died);
}

// Battle details

void BattleDetailsTrackEvent::TrackBattleDetails(const ReportResponseData& report) {
    // Looks only at the player's own entry on the player's own side, and sends one event for each
    // kind of unit with a count. All of them share the report id, by which they can be joined.
    const ReportInfo& info = report.data.info;
    const PlayerInfoBattleReport* own = EntryOf(report.IsAttacker() ? info.attackers : info.defenders, ServerUserId());
    // Without an entry there are no units to describe, so nothing is sent.
    if (!own) {
        return;
    }
    std::string opponent = "-";
    // A direct attack has one clear opponent: the main defender for an attacker, the first
    // attacker for a defender.
    if (report.ReportSubtype() == MarchType::ATTACK) {
        opponent = report.IsAttacker()      ? info.main_defender_user_id
                   : info.attackers.empty() ? std::string("-")
                                            : info.attackers.front().user_id;
    } else if (report.ReportSubtype() == MarchType::RALLY_ATTACK) {
        // A rally is reported with "0" for both sides, which differs from the "-" of an opponent
        // that is not known.
        opponent = "0";
    }
    for (const auto& [code, initial] : own->initial_troops) {
        const base::Ref<UnitData> unit = UnitOf(code);
        if (initial == 0 || !unit) {
            continue;
        }
        auto data = std::make_unique<BattleDetailTrackEventData>();
        data->Battle_report_id = report._id;
        data->User_id = ServerUserId();
        data->Battle_type = BattleTypeOf(report);
        data->Opponent_user_id = opponent;
        data->Role = BattleReportTrackEvent::GetUserRole(report);
        data->Unit_type = UnitKindName(code);
        data->Unit_name = unit->name;
        data->Unit_tier = unit->tier;
        data->Units_wounded = Count(own->injured_troops, code);
        // Killed excludes the wounded, as in SetUnitsData. The contains check keeps the result at
        // 0 for a unit missing from the losses; subtracting the wounded from nothing would turn it
        // negative.
        data->Units_killed = own->lost_troops.contains(code) ? Count(own->lost_troops, code) - data->Units_wounded : 0;
        // With 50 initial, 12 lost and 5 wounded, 7 were killed and 50 - 5 - 7 = 38 survived.
        data->Units_survived = initial - data->Units_wounded - data->Units_killed;
        SendEvent(std::move(data));
    }
}

// Battle boosts

bool BattleBoostsTrackEvent::IsValidModifier(const std::string& code, bool isAttacker) const {
    // An attacker is refused two groups: codes with "LOC" anywhere in them, and the exact codes in
    // cityModifiers. So GLO_ATK_ADDPERC_3 is turned down for an attacker but passes for a defender
    // through its "ATK".
    if (isAttacker &&
        (code.find("LOC") != std::string::npos || std::ranges::find(cityModifiers, code) != cityModifiers.end())) {
        return false;
    }
    return code.find("ARMOR") != std::string::npos || code.find("ATK") != std::string::npos ||
           code.find("HP") != std::string::npos;
}

// Tests the same three substrings as IsValidModifier, so a code that passed there gets a category
// here. If a code held more than one, the earlier test would win; the order is armour, attack,
// health.
std::string BattleBoostsTrackEvent::GetAttributeCategory(const std::string& code) {
    if (code.find("ARMOR") != std::string::npos) {
        return std::string(base::EnumName(AttributeCategory::Armor));
    }
    if (code.find("ATK") != std::string::npos) {
        return std::string(base::EnumName(AttributeCategory::Attack));
    }
    if (code.find("HP") != std::string::npos) {
        return std::string(base::EnumName(AttributeCategory::HP));
    }
    return "-";
}

// Reads the modifiers in force at the moment of the call; the report id is just a label for the
// records. A call made long after the battle would therefore describe the wrong state.
void BattleBoostsTrackEvent::TrackBattleBoosts(const std::string& reportId, bool isAttacker) {
    // A local table, because the hero values are added into it below and must not end up in the
    // manager's own values.
    ModifierValues boosts;
    const auto& groups = Game().modifiers->GetModfiersValues();
    if (const ModifierValues* group = groups.Find(std::type_index(typeid(UnitModifierData)))) {
        // If there is no group for unit modifiers, the table stays empty and hero boosts alone are
        // reported.
        boosts = *group;
    }
    const HeroesManager& heroes = *Game().heroes;
    // There may be no active preset, in which case the heroes add nothing.
    if (heroes.activePreset) {
        for (const auto& [hero, modifiers] : heroes.activePreset->GetSupportHeroesModifiers()) {
            for (const auto& [code, value] : modifiers) {
                // The same code can come from several heroes and from the general group. The
                // values are summed, so 5 from the group and 3 from a hero go out as one record of
                // 8.
                boosts[code] += value;
            }
        }
    }
    for (const auto& [code, value] : boosts) {
        // The sign is tested after the summing, so a penalty can cancel a boost; totals of zero or
        // below are not sent.
        if (!IsValidModifier(code, isAttacker) || value <= 0) {
            continue;
        }
        auto data = std::make_unique<BattleBoostsTrackEventData>();
        data->Battle_report_id = reportId;
        data->User_id = ServerUserId();
        data->Bonus_formula = code;
        // The second argument is true when the value has a fraction: 12.5 gives true and 12 gives
        // false.
        data->Boost_amount = Formatter::BuildingAttributeFormatter(value, value != std::trunc(value));
        data->Attribute_boosted = GetAttributeCategory(code);
        SendEvent(std::move(data));
    }
}

// Units

void UnitsTrackEvent::OnInit() {
    // Each of these registrations hands out this, so each needs its counterpart in OnUninit with
    // the same method.
    Game().troops->onTroopsTrackEvent.Add(this, &UnitsTrackEvent::TrackEventTroops);
    Game().timers->SubscribeToTimerCreate(this, &UnitsTrackEvent::OnTimerStart);
    ConsumableManager::OnConsumableAction().Add(this, &UnitsTrackEvent::OnConsumableAction);
}

void UnitsTrackEvent::OnUninit() {
    // The managers may already be gone at shutdown and are checked first. The consumable callback
    // is reached through a static function and needs no instance.
    if (Game().troops) {
        Game().troops->onTroopsTrackEvent.Remove(this, &UnitsTrackEvent::TrackEventTroops);
    }
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerCreate(this, &UnitsTrackEvent::OnTimerStart);
    }
    ConsumableManager::OnConsumableAction().Remove(this, &UnitsTrackEvent::OnConsumableAction);
}

// Remembers the player's latest training or healing timer, in one slot for regular units and one
// for the rest. Training and healing share a slot, so a later timer of either sort replaces the
// earlier one.
void UnitsTrackEvent::OnTimerStart(const base::Ref<TimerCalv>& timer) {
    if (!timer->IsTimerOwner() ||
        (timer->timerType() != TimerType::troops_train && timer->timerType() != TimerType::troops_heal)) {
        return;
    }
    (TrackingEventsSaver::GetUnitsType(*timer) == UnitType::REGULAR ? normalUnitsTimer : trapUnitsTimer) = timer;
}

// Books a used item on the side whose noted timer it was applied to. Items without a timer id,
// plain purchases and items for other timers are ignored.
void UnitsTrackEvent::OnConsumableAction(const std::string& itemCode, int count, ShopItemAction action,
                                         const std::string& timerId) {
    if (timerId.empty() || (action != ShopItemAction::USE && action != ShopItemAction::BUYANDUSE)) {
        return;
    }
    const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemCode);
    if (!item) {
        return;
    }
    int* used = nullptr;
    int* total = nullptr;
    // The null check comes before TrainerId is read, as a slot is empty until its first timer
    // starts.
    if (normalUnitsTimer && timerId == normalUnitsTimer->TimerId()) {
        used = &speedupUsedNormal;
        total = &totalSpeedupTimeNormal;
    } else if (trapUnitsTimer && timerId == trapUnitsTimer->TimerId()) {
        used = &speedupUsedTrap;
        total = &totalSpeedupTimeTrap;
    } else {
        return;
    }
    *used = item->type == ItemType::SailSpeedUp || item->type == ItemType::SpeedUp ? 1 : 0;
    *total += count * item->Duration();
}

// Tells whether the change happened without a timer. It is more than a query: for a timer that is
// being followed it also removes the event stored in the saver, so that the same work is not
// reported a second time.
bool UnitsTrackEvent::IsInstantAction(const std::string& timerId, ActionType action) const {
    // Battle losses take no timer either, so without this test they would pass as instant because
    // of their empty id.
    if (action == ActionType::Killed || action == ActionType::Wounded) {
        return false;
    }
    if (timerId.empty()) {
        return true;
    }
    if ((normalUnitsTimer && timerId == normalUnitsTimer->TimerId()) ||
        (trapUnitsTimer && timerId == trapUnitsTimer->TimerId())) {
        tracking().EventsSaver->RemoveEvent(
            timerId, action == ActionType::Trained ? TimerType::troops_train : TimerType::troops_heal);
    }
    return false;
}

// Sends one event for each kind of unit in the table, then clears the counters of the side
// concerned. The instant flag must be set before the check for a known origin, and the id must be
// raised before the loop.
void UnitsTrackEvent::TrackEventTroops(const TroopTable& troops, ActionType action, const std::string& timerId,
                                       const std::string& armyId) {
    // The saver has reported a stored training or healing itself, at its end.
    if (troops.empty() || tracking().EventsSaver->WasReportedAtEnd(timerId)) {
        return;
    }
    // The kind of the whole table decides which side's flag is set here and which counters are
    // cleared at the end.
    const bool regular = TrackingEventsSaver::GetUnitsType(troops) == UnitType::REGULAR;
    (regular ? instantUnitsNormal : instantUnitsTrap) = IsInstantAction(timerId, action) ? 1 : 0;
    const bool positive = action == ActionType::Trained || action == ActionType::Healed;
    // A gain with a timer id is dropped while no timer has been noted on either side, since its
    // training id and times could not be told. Losses and dismissals go on regardless.
    const bool seen = instantUnitsNormal || instantUnitsTrap || normalUnitsTimer || trapUnitsTimer;
    if (!seen && positive) {
        return;
    }
    // Raised once for the table and not once per unit: if the stored number is 7, a loss of three
    // kinds of unit sends three records that all carry 8. Gains leave the number as it is.
    const int n = positive ? saved().unitsId : ++saved().unitsId;
    const TrackingEventsSaver& saver = *tracking().EventsSaver;
    for (const auto& [code, count] : troops) {
        const base::Ref<UnitData> unit = UnitOf(code);
        if (count < 1 || !unit) {
            continue;
        }
        // Inside the loop the side is taken from each unit, so its flag, timer and speed-up
        // figures match its own kind.
        const bool regularSide = unit->UnitType() == UnitType::REGULAR;
        const int instant = regularSide ? instantUnitsNormal : instantUnitsTrap;
        const base::Ref<TimerCalv>& timer = regularSide ? normalUnitsTimer : trapUnitsTimer;
        auto data = std::make_unique<UnitsTrackEventData>();
        if (instant == 1) {
            data->Unit_training_id = CurrentId(UNITS_ID, saved().unitsId);
        } else if (positive) {
            // A gain from a timer takes the id that the saver holds for that side, not the latest
            // counter, which losses may have raised in the meantime.
            data->Unit_training_id = regularSide ? saver.onGoingNormalUnitsId : saver.onGoingMythicalUnitsId;
        } else {
            data->Unit_training_id = CurrentId(UNITS_ID, n);
        }
        data->Unit_name = unit->name;
        data->Unit_tier = unit->tier;
        // Losses are stored in the table as positive counts; 5 wounded are sent as -5.
        data->Unit_Amount = positive ? count : -count;
        // Adds the units in the barracks to those of the same code in the given army, so troops on
        // that march still count in the balance.
        data->Unit_Balance = Troops::InBarracks(code) + Game().troops->GetMarchTroopById(armyId, code);
        data->Unit_type = UnitKindName(code);
        data->Action_type = std::string(base::EnumName(action));
        data->Instant_units = instant;
        data->Speedup_used = regularSide ? speedupUsedNormal : speedupUsedTrap;
        data->Total_speedup_time = regularSide ? totalSpeedupTimeNormal : totalSpeedupTimeTrap;
        // Instant changes and losses have no training time, so both time fields stay 0 for them.
        if (instant == 0 && positive && timer) {
            data->Train_time = base::ToInt(timer->InitialTotalTime());
            data->Train_duration = base::ToInt(timer->TotalTime());
        }
        SendEvent(std::move(data));
    }
    // The counters belong to one training or healing and would otherwise be added to the next. The
    // noted timers are left in place.
    if (regular) {
        totalSpeedupTimeNormal = speedupUsedNormal = instantUnitsNormal = 0;
    } else {
        totalSpeedupTimeTrap = speedupUsedTrap = instantUnitsTrap = 0;
    }
}

// Listens to the start, the cancelling and the end of timers, plus item use, because a march is
// put together from all four.
void MarchEndTrackEvent::OnInit() {
    Game().timers->SubscribeToTimerCreate(this, &MarchEndTrackEvent::OnTimerCreate);
    Game().timers->SubscribeToTimerCancel(this, &MarchEndTrackEvent::OnCancelTimer);
    Game().timers->SubscribeToTimerComplete(this, &MarchEndTrackEvent::OnEndTimer);
    ConsumableManager::OnConsumableAction().Add(this, &MarchEndTrackEvent::OnConsumableAction);
}

void MarchEndTrackEvent::OnUninit() {
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerCreate(this, &MarchEndTrackEvent::OnTimerCreate);
        Game().timers->UnsubscribeFromTimerCancel(this, &MarchEndTrackEvent::OnCancelTimer);
        Game().timers->UnsubscribeFromTimerComplete(this, &MarchEndTrackEvent::OnEndTimer);
    }
    ConsumableManager::OnConsumableAction().Remove(this, &MarchEndTrackEvent::OnConsumableAction);
}

// Starts following a march of the player's own; other timers and other players' marches are passed
// over.
void MarchEndTrackEvent::OnTimerCreate(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() != TimerType::march || !timer->IsTimerOwner()) {
        return;
    }
    const base::Ref<MarchData> march = Game().kingdom->MarchOf(*timer);
    // A march without data is not followed, so its end later finds no entry and sends nothing.
    if (!march) {
        base::Log::Info("[Tracking] marchData for Timer: {} is Null", timer->TimerId());
        return;
    }
    // Takes the total time now, at the start. A repeated timer id replaces the old entry and
    // begins again with zero speed-ups.
    _marches.insert_or_assign(
        timer->TimerId(),
        FollowedMarch{
            .marchData = march, .marchTimer = timer, .totalDurationMarch = base::RoundToInt(timer->TotalTime())});
}

void MarchEndTrackEvent::OnConsumableAction(const std::string& itemCode, int /*count*/, ShopItemAction action,
                                            const std::string& timerId) {
    // An empty id counts as not found, so items that were not used on a timer end at the check
    // below.
    const auto followed = timerId.empty() ? _marches.end() : _marches.find(timerId);
    if (followed == _marches.end() || (action != ShopItemAction::USE && action != ShopItemAction::BUYANDUSE)) {
        return;
    }
    const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemCode);
    followed->second.speedupMarch =
        item && (item->type == ItemType::SpeedUp || item->type == ItemType::SailSpeedUp) ? 1 : 0;
    // Counts uses and not items: one call that spends several items adds 1.
    ++followed->second.speedupTotalMarch;
}

void MarchEndTrackEvent::OnEndTimer(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() == TimerType::march && timer->IsTimerOwner()) {
        DataSetup(timer->TimerId(), MarchOutcome::Success);
    }
}

void MarchEndTrackEvent::OnCancelTimer(const base::Ref<TimerCalv>& timer) {
    if (timer->timerType() == TimerType::march && timer->IsTimerOwner()) {
        DataSetup(timer->TimerId(), MarchOutcome::Canceled);
    }
}

// Closes a followed march and sends its event. A timer that is not in the map is ignored, so a
// march whose end is signalled twice is reported once.
void MarchEndTrackEvent::DataSetup(const std::string& timerId, MarchOutcome outcome) {
    const auto found = _marches.find(timerId);
    if (found == _marches.end()) {
        return;
    }
    // The entry is copied before it is erased, since erase makes the iterator and everything
    // behind it invalid.
    FollowedMarch followed = found->second;
    _marches.erase(found);
    const MarchData& march = *followed.marchData;
    auto data = std::make_unique<MarchEndTrackEventData>();
    data->March_id = NextId(MARCH_ID, saved().marchId);
    const KingdomMapController& map = *Game().kingdom->MapController;
    // The target is looked up when the march ends, so it shows what the map holds on that tile
    // then.
    const MapElementType target = map.GetMapElementType(march.DestinationTile());
    std::string targetName(base::EnumName(target));
    if (target == MapElementType::GATHERING) {
        // A gathering tile gets its resource as a suffix, such as "_wood" for a resource called
        // wood. If the tile data is missing, the plain name is sent.
        if (const auto gather = map.GetTileData(march.DestinationTile(), target).As<GatherData>()) {
            targetName += "_" + gather->resource;
        }
    }
    data->March_target = targetName;
    data->March_objective = std::string(base::EnumName(march.marchType));
    data->March_outcome = std::string(base::EnumName(outcome));
    data->March_realm = tracking().currentInfo.realm;
    data->March_start_location = Location(march.SourceTile());
    data->March_end_location = Location(march.DestinationTile());
    data->Speedup_used = followed.speedupMarch;
    data->Times_speedup_used = followed.speedupTotalMarch;
    data->Total_duration = followed.totalDurationMarch;
    // Elapsed time can come out negative, for instance when clocks disagree, so it is held at 0 or
    // above.
    followed.actualDurationMarch = std::max(0, base::ToInt(followed.marchTimer->TimeElapsed()));
    data->Actual_duration = followed.actualDurationMarch;
    data->Hero_present = march.hasHero ? 1 : 0;
    data->Is_offensive = march.IsMarchOffensive() ? 1 : 0;
    SendEvent(std::move(data));
}

// Finds a name for what was scouted by trying sources from the most to the least precise: the main
// defender, the owner of the tile, the code of the target, and OPEN_SEE when all of them are
// empty.
void ScoutSummaryTrackEvent::OnReportAdded(const ReportResponseData& report) {
    if (!report.IsReportOwner()) {
        return;
    }
    std::string scouted = report.data.info.main_defender_user_id;
    if (scouted.empty()) {
        scouted = Game().kingdom->GetUserIdByTile(report.data.target.maptile_id);
    }
    if (scouted.empty()) {
        scouted = report.data.target.details.code;
    }
    if (scouted.empty()) {
        scouted = OPEN_SEE;
    }
    auto data = std::make_unique<ScoutSummaryTrackEventData>();
    data->Scout_id = CurrentId(SCOUT_SUM_ID, saved().scoutId);
    data->User_scouted = scouted;
    data->Scout_level = Game().research->GetResearchLevel("RSCH_SCOUTING");
    data->Outcome = report.data.result;
    SendEvent(std::move(data));
}

// Accepts every city report and those march reports that are attacks with a wio_type of 2. Reports
// already marked as read are skipped, so that loading old ones does not send them again.
void ReportTrackEvent::OnReportAdded(const ReportResponseData& report) {
    const bool inCity = report.ReportType() == ReportType::VILLAGE;
    const bool atSea =
        report.ReportType() == ReportType::MARCH && report.IsAttackReport() && report.data.target.wio_type == 2;
    if ((inCity || atSea) && !report.read) {
        OnNPCEvent(report);
    }
}

void ReportTrackEvent::OnNPCEvent(const ReportResponseData& report) {
    const ReportInfo& info = report.data.info;
    const TargetDetails& npc = report.data.target.details;
    // The form of the attack is judged by the number of attackers: one is "Solo", two or more are
    // "Rally".
    const bool rally = info.attackers.size() >= 2;
    const base::Ref<NPCInfo> design = Design().npcData->GetNPCData(npc.code, npc.level);
    // The player is sought among the attackers alone. Without user data or an entry, the user's
    // unit fields stay 0 and the event is still sent.
    const PlayerInfoBattleReport* own =
        Game().user->userData ? EntryOf(info.attackers, Game().user->userData->UserId) : nullptr;
    const PlayerInfoBattleReport* defender = info.defenders.empty() ? nullptr : &info.defenders.front();
    auto data = std::make_unique<NPCReportTrackEventData>();
    data->Attack_type = rally ? "Rally" : "Solo";
    data->Location = report.ReportType() == ReportType::VILLAGE ? "City" : "Kingdom";
    // Raiders unknown to the design data are reported at a cost of 0.
    data->Ticket_cost = design ? (rally ? design->rally_leader_cost : design->solo_cost) : 0;
    data->Outcome = std::string(base::EnumName(report.GetResult()));
    data->NPC_level = npc.level;
    data->NPC_name = npc.code.empty() ? "-" : npc.code;
    data->NPC_units = defender ? LowBits(defender->getInitialTroopsCount()) : 0;
    data->NPC_units_killed = defender ? LowBits(defender->getLostTroopsCount()) : 0;
    data->NPC_units_survived = data->NPC_units - data->NPC_units_killed;
    if (own) {
        const int initial = LowBits(own->getInitialTroopsCount());
        const int lost = LowBits(own->getLostTroopsCount());
        const int injured = LowBits(own->getInjuredTroopsCount());
        data->User_units = initial;
        // The report's losses include the wounded. With 200 initial, 60 lost and 45 injured,
        // Units_lost is 15, Units_survived 140 and Units_wounded 45, which add up to 200.
        data->Units_lost = lost - injured;
        data->Units_survived = initial - lost;
        data->Units_wounded = injured;
    }
    data->NPC_coordinates = Location(report.data.target.maptile_id);
    data->Attack_id = NextId(NPC_ATACK_ID, saved().NPCAttacked);
    data->User_coordinates = Location(Game().user->tileIndex());
    data->equipment_id = CurrentId(HERO_EQUIPMENT_ID, saved().heroEquipmentId);
    SendEventData(report, std::move(data));
}

void ReportTrackEvent::SendEventData(const ReportResponseData& /*report*/,
                                     std::unique_ptr<NPCReportTrackEventData> data) {
    SendEvent(std::move(data));
}

void TeleportTrackEvent::OnInit() {
    ConsumableManager::OnConsumableAction().Add(this, &TeleportTrackEvent::OnTeleportItem);
}

void TeleportTrackEvent::OnUninit() {
    ConsumableManager::OnConsumableAction().Remove(this, &TeleportTrackEvent::OnTeleportItem);
}

// Sends the old and the new place of the port. The item code picks the type, so any item other
// than the two teleport items is ignored.
void TeleportTrackEvent::OnTeleportItem(const std::string& itemCode, int /*count*/, ShopItemAction action,
                                        const std::string& /*timerId*/) {
    if ((itemCode != RANDOM_CODE && itemCode != ADVANCED_CODE) || action == ShopItemAction::BUY) {
        return;
    }
    // The first call of a buy-and-use comes before the move, when the new tile is not known yet.
    // It just raises the counter; the second call finds 1 and goes on. A plain USE is recorded at
    // once.
    if (action == ShopItemAction::BUYANDUSE && _buyAndUseSeen++ == 0) {
        return;
    }
    _buyAndUseSeen = 0;
    // A reference and not a copy: the old realm and tile must be read before UpdateUserLocation
    // runs.
    const TrackedInfo& before = tracking().currentInfo;
    auto data = std::make_unique<TeleportTrackEventData>();
    data->Teleport_id = NextId(TELEPORT_ID, saved().teleportId);
    data->Teleport_type = itemCode == RANDOM_CODE ? TELEPORT_RANDOM : TELEPORT_ADV;
    data->Realm = before.realm;
    data->Current_tile = Location(before.tile);
    data->New_realm = Game().user->KingdomId();
    data->New_tile = Location(Game().user->tileIndex());
    SendEvent(std::move(data));
    // Comes last so that the next teleport starts from the place reached by this one.
    tracking().UpdateUserLocation();
}

}  // namespace tidecrown
