/*
 * Answers questions about one server timer from its start and end times, a table of rules for each
 * type, and extra data that is decoded on demand. The constructor fixes the type and the initial
 * total, and the setters later move only the times. Most answers are worked out from the server
 * clock at each call. The smoothed progress, the last frame's length and the end of the delay
 * state advance only in UpdateTimer, so that has to be called regularly.
 */
#include "model/economy/timers/timer_calv.h"

#include <algorithm>
#include <array>

#include "model/city/building_info.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/timers/timers_manager.h"
#include "model/game/game_flow_state.h"
#include "model/game/game_manager.h"
#include "model/game/user_manager.h"
#include "model/network/messages/timer_extra_data.h"

namespace tidecrown {

namespace {

enum class Cancel { Never, Always, ByOwner };

// What a type allows. An empty speedUpAction means no speed-up, and seenInStates is a set of bits.
// Help also needs the player to be in an alliance.
struct TypeRules {
    TimerType type;
    int sortPriority;
    std::string_view speedUpAction;
    int seenInStates;
    bool mayReceiveHelp;
    Cancel cancel;
};

constexpr int NOWHERE = 0;
constexpr int CITY = static_cast<int>(GameFlowState::VILLAGE);
// The states are joined as bits, and IsSeenInState accepts any bit in common, so NOWHERE matches
// no state.
constexpr int CITY_AND_MAP = CITY | static_cast<int>(GameFlowState::KINGDOM);
constexpr std::string_view FIXED = TimerCalv::FIXED_DURATION;
constexpr std::string_view PERCENT = TimerCalv::PERCENTAGE;

// The NONE row must stay first, because RulesOf falls back to it. The order of the others is free,
// since the search goes by type.
constexpr auto RULES = std::to_array<TypeRules>({
    {TimerType::NONE, 0, {}, NOWHERE, false, Cancel::Never},
    {TimerType::building_building, 1, FIXED, CITY, true, Cancel::Always},
    {TimerType::building_upgrade, 1, FIXED, CITY, true, Cancel::Always},
    {TimerType::research_research, 1, FIXED, CITY, true, Cancel::Always},
    {TimerType::troops_train, 1, FIXED, CITY, false, Cancel::Always},
    {TimerType::troops_heal, 1, FIXED, CITY, true, Cancel::Always},
    {TimerType::craft, 1, FIXED, CITY, true, Cancel::Always},
    {TimerType::cargo_quests, 1, FIXED, CITY, false, Cancel::Never},
    {TimerType::alliance_cargo_quests, 1, FIXED, CITY, false, Cancel::Never},
    {TimerType::cargo_quests_generator, 1, FIXED, NOWHERE, false, Cancel::Never},
    {TimerType::shield, 3, PERCENT, NOWHERE, false, Cancel::Never},
    {TimerType::scout, 2, PERCENT, CITY_AND_MAP, false, Cancel::ByOwner},
    {TimerType::attack, 3, PERCENT, CITY_AND_MAP, false, Cancel::Never},
    {TimerType::gather, 2, PERCENT, CITY_AND_MAP, false, Cancel::ByOwner},
    {TimerType::encamp, 3, PERCENT, CITY_AND_MAP, false, Cancel::ByOwner},
    {TimerType::rally, 3, PERCENT, CITY_AND_MAP, false, Cancel::ByOwner},
    {TimerType::join_rally, 3, PERCENT, CITY_AND_MAP, false, Cancel::Never},
    {TimerType::reinforce_static, 0, {}, NOWHERE, false, Cancel::ByOwner},
    {TimerType::resource, 2, PERCENT, CITY_AND_MAP, false, Cancel::Never},
    {TimerType::return_march, 3, PERCENT, CITY_AND_MAP, false, Cancel::Never},
    {TimerType::village, 3, PERCENT, NOWHERE, false, Cancel::Never},
    {TimerType::march, 3, PERCENT, CITY_AND_MAP, false, Cancel::ByOwner},
    {TimerType::boost_timer, 3, {}, NOWHERE, false, Cancel::Never},
});

/// The server may send a type as a number that we do not know.
const TypeRules& RulesOf(TimerType type) {
    // An unknown type gets the NONE row: no speed-up, no help, no cancelling and seen nowhere.
    const auto found = std::ranges::find(RULES, type, &TypeRules::type);
    return found == RULES.end() ? RULES.front() : *found;
}

bool IsOneOf(TimerSubType subType, std::initializer_list<TimerSubType> candidates) {
    return std::ranges::find(candidates, subType) != candidates.end();
}

/// A span of no length is over.
float Progress(double timeLeft, double total) {
    // With 30 seconds left of 120 this gives 0.75. The test for 0 avoids a division by zero.
    return total == 0 ? 1 : static_cast<float>(1 - timeLeft / total);
}

double Now() {
    return TimersManager::ServerTime();
}

}  // namespace

// `_data` is declared first and so is ready when the times are read from it. The elapsed time is
// negative here if the start still lies ahead.
TimerCalv::TimerCalv(TimerData data)
    : _data(std::move(data)),
      _type(_data.Type()),
      _subType(_data.SubType()),
      _initialTotalTime(TotalTime()),
      _currentRelativeTime(Now() - StartTime()) {}

double TimerCalv::TimeElapsed() const {
    return std::max(Now() - StartTime(), 0.0);
}

double TimerCalv::CustomEndTimeTimeLeft(double time) const {
    return std::max(time - Now(), 0.0);
}

bool TimerCalv::IsComplete() const {
    return EndTime() <= Now();
}

bool TimerCalv::IsInProgress() const {
    return TimeElapsed() >= 1;
}

// Measures against the initial total, so a speed-up shows as a jump: with 60 of 100 seconds left
// it gives 0.4, and 0.7 once 30 are taken off.
float TimerCalv::GetProgress() const {
    return Progress(TimeLeft(), _initialTotalTime);
}

float TimerCalv::GetRelativeProgress() const {
    return _initialTotalTime == 0 ? 1 : static_cast<float>(_currentRelativeTime / _initialTotalTime);
}

float TimerCalv::GetDeltaProgress() const {
    // A finished timer has no time left to divide by, hence the separate answer.
    return IsComplete() ? 1 : static_cast<float>(_systemDeltaTime / TimeLeft());
}

float TimerCalv::GetCustomStartTimeProgress(double start) const {
    return Progress(EndTime() - Now(), EndTime() - start);
}

float TimerCalv::GetCustomEndTimeProgress(double end) const {
    return Progress(end - Now(), end - StartTime());
}

// Treats the timer as ending timeDiff seconds early. For a run from 0 to 100 and a timeDiff of 20,
// the clock at 40 gives 0.5.
float TimerCalv::GetCustomRescaledProgress(float timeDiff) const {
    return GetCustomEndTimeProgress(EndTime() - timeDiff);
}

void TimerCalv::SetDelayTime(double delay) {
    // The state is cleared by the first UpdateTimer at or after the start and is not set again.
    if (_delayState) {
        _delayDuration = delay;
    }
}

bool TimerCalv::CheckInDelay() const {
    // Also true before the start. With a start at 100 and a delay of 5, it turns false at 105.
    return Now() < StartTime() + _delayDuration;
}

void TimerCalv::UpdateTimer(float wallSeconds) {
    if (Now() >= StartTime()) {
        _delayState = false;
    }
    // The gap to the total closes by the share of the remaining time that has just passed.
    const double share = TimeLeft() > wallSeconds ? wallSeconds / TimeLeft() : 1;
    // Say 40 of 100 have passed and a speed-up leaves 30 seconds. One second closes 1/30 of the
    // gap of 60, giving 42, and the next closes 1/29 of 58, again 2. The value thus climbs evenly,
    // and a share of 1 lands it exactly on the total.
    _currentRelativeTime += share * (_initialTotalTime - _currentRelativeTime);
    _systemDeltaTime = wallSeconds;
}

int TimerCalv::SortPriority() const {
    return RulesOf(_type).sortPriority;
}

std::string_view TimerCalv::SpeedUpAction() const {
    return RulesOf(_type).speedUpAction;
}

bool TimerCalv::IsSeenInState(GameFlowState states) const {
    return (RulesOf(_type).seenInStates & static_cast<int>(states)) != 0;
}

bool TimerCalv::CanReceiveHelp() const {
    return RulesOf(_type).mayReceiveHelp && Game().user->IsInAlliance();
}

bool TimerCalv::CanBeCanceled() const {
    const Cancel cancel = RulesOf(_type).cancel;
    return cancel == Cancel::Always || (cancel == Cancel::ByOwner && IsTimerOwner());
}

bool TimerCalv::IsTimerOwner() const {
    return Game().user->IsPlayer(UserId());
}

bool TimerCalv::IsFree() const {
    // The limit itself still counts as free, and types other than construction and upgrade never
    // do.
    return IsFreeTimerType() && TimeLeft() <= Game().timers->FreePeriod();
}

bool TimerCalv::IsRallyMarch() const {
    using enum TimerSubType;
    return IsOneOf(_subType, {rally_attack, rally_wait, rally_join, rally_late_wait});
}

bool TimerCalv::IsFleetTimer() const {
    using enum TimerSubType;
    // The two waiting sub-types of a rally are left out, although IsRallyMarch includes them.
    return IsOneOf(_subType, {attack, rally_attack, rally_join, return_march, scout});
}

bool TimerCalv::IsReportTimer() const {
    using enum TimerSubType;
    return IsOneOf(_subType, {attack, rally_attack, scout});
}

bool TimerCalv::IsFreeTimerType() const {
    return _type == TimerType::building_building || _type == TimerType::building_upgrade;
}

bool TimerCalv::IsTroopsTimer() const {
    return _type == TimerType::troops_train || _type == TimerType::troops_heal;
}

base::Ref<BuildingInfo> TimerCalv::GetBuildingInfo() const {
    // Kept after the first successful decode, so that every caller shares one object. Without a
    // result, the next call tries again.
    if (!_buildingInfo) {
        _buildingInfo = _data.GetExtraData<base::Ref<BuildingInfo>>().value_or(nullptr);
    }
    return _buildingInfo;
}

int TimerCalv::SlotID() const {
    // The call fills `_buildingInfo`, so the member may be read right after it. -1 means no
    // building.
    return GetBuildingInfo() ? _buildingInfo->slot_id : -1;
}

BuildingId TimerCalv::BuildingID() const {
    return GetBuildingInfo() ? _buildingInfo->building_code : BuildingId::BLDNOTAVAILABLE;
}

std::string TimerCalv::ResearchCode() const {
    return _data.GetExtraData<ResearchTimerData>().value_or(ResearchTimerData{}).research_code;
}

int TimerCalv::ResearchLevel() const {
    return _data.GetExtraData<ResearchTimerData>().value_or(ResearchTimerData{}).level;
}

TroopTable TimerCalv::Troops() const {
    const TroopData extra = _data.GetExtraData<TroopData>().value_or(TroopData{});
    // troop_data wins when it is present, and troops_to_heal is used otherwise. Without extra
    // data, the defaults of TroopData decide.
    return extra.troop_data.value_or(extra.troops_to_heal);
}

bool TimerCalv::HasTroops(UnitType unitType) const {
    // The timer's type is tested first, so other timers' extra data is not read as troops. One
    // entry of the wanted type is enough, and units missing from the design data are passed over.
    return IsTroopsTimer() && std::ranges::any_of(Troops(), [unitType](const auto& entry) {
               const base::Ref<UnitData> unit = Design().unitsData->GetUnitData(entry.first);
               return unit && unit->UnitType() == unitType;
           });
}

std::string TimerCalv::BoostCategory() const {
    return _data.GetExtraData<TimerItemExtraData>().value_or(TimerItemExtraData{}).category;
}

}  // namespace tidecrown
