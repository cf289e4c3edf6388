/*
 * Keeps the client's timers in four collections that must agree: a sorted list that the frame loop
 * walks, a lookup by id, and two maps by arrival, one of them for the player's own timers.
 * AddTimer and RemoveTimer are the only places that change them. CreateTimer brings a timer in,
 * Update moves the clock on and finds those that are due, and CompleteTimer or CancelTimer takes
 * one out and then tells the listeners. Removal comes before the event, so a listener that
 * searches no longer finds the timer.
 */
#include "model/economy/timers/timers_manager.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/log.h"
#include "base/prefetch.h"
#include "base/text.h"
#include "model/city/buildings_manager.h"
#include "model/economy/heroes/heroes_manager.h"
#include "model/economy/modifiers/misc_context.h"
#include "model/game/game_manager.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/server_clock.h"

namespace tidecrown {

namespace {

// Strict order for the binary search in AddTimer: higher SortPriority first, then the earlier
// start. A NaN start comes before any number and equals another NaN; with < alone it would equal
// every number, and the order would contradict itself.
bool ComesBefore(const base::Ref<TimerCalv>& a, const base::Ref<TimerCalv>& b) {
    if (a->SortPriority() != b->SortPriority()) {
        return a->SortPriority() > b->SortPriority();
    }
    return a->StartTime() < b->StartTime() || (std::isnan(a->StartTime()) && !std::isnan(b->StartTime()));
}

template <class Predicate>
base::Ref<TimerCalv> FirstTimer(const TimersManager::TimerList& timers, Predicate matches) {
    const auto found = std::ranges::find_if(timers, [&](const auto& timer) { return matches(*timer); });
    return found == timers.end() ? nullptr : *found;
}

bool BelongsToRally(const TimerCalv& timer, std::string_view rallyId) {
    const auto march = timer.Data().GetExtraData<MarchBaseData>();
    return march && march->rally_id == rallyId;
}

}  // namespace

TimersManager::TimersManager() : _lastUpdateTime(base::Clock::UtcNow()) {
    // The buildings hear of their timers before anybody else does.
    _createDelegates.Add(this, &TimersManager::TellBuildingsOfStart);
    _completeDelegates.Add(this, &TimersManager::TellBuildingsOfEnd);
    _cancelDelegates.Add(this, &TimersManager::TellBuildingsOfCancel);
}

void TimersManager::TellBuildingsOfStart(const base::Ref<TimerCalv>& timer) {
    const base::Ref<BuildingInfo> building = timer->IsFreeTimerType() ? timer->GetBuildingInfo() : nullptr;
    if (building && Game().buildings) {
        Game().buildings->OnUpgradeTimerStarted(building);
    }
}

void TimersManager::TellBuildingsOfEnd(const base::Ref<TimerCalv>& timer) {
    if (timer->IsFreeTimerType() && Game().buildings) {
        Game().buildings->OnCompleteUpgrading(timer->SlotID());
    }
}

void TimersManager::TellBuildingsOfCancel(const base::Ref<TimerCalv>& timer) {
    if (timer->IsFreeTimerType() && Game().buildings) {
        Game().buildings->OnCancelUpgrading(timer->SlotID());
    }
}

double TimersManager::ServerTime() {
    return ServerClock::Time();
}

void TimersManager::SetServerTime(double time) {
    ServerClock::Set(time);
}

double TimersManager::ServerTimeApproximate() {
    return ServerClock::Approximate();
}

base::CivilTime TimersManager::UnixTimeStampToDateTime(double seconds) {
    return base::ToCivil(base::ToLocal(seconds));
}

const TimersManager::TimerList& TimersManager::Timers() {
    return Game().timers->_timers;
}

base::Ref<TimerCalv> TimersManager::GetTimer(std::string_view id) {
    return Game().timers->GetTimerById(id);
}

base::Ref<TimerCalv> TimersManager::GetRallyTimer(std::string_view rallyId) {
    return FirstTimer(Timers(), [rallyId](const TimerCalv& timer) {
        // Joining fleets can carry the same rally_id, so the subtype is what keeps them out.
        return timer.timerType() == TimerType::march && timer.IsRallyMarch() &&
               timer.timerSubType() != TimerSubType::rally_join && BelongsToRally(timer, rallyId);
    });
}

base::OrderedMap<std::string, base::Ref<TimerCalv>> TimersManager::GetRallyMembersTimers(std::string_view rallyId) {
    base::OrderedMap<std::string, base::Ref<TimerCalv>> members;
    for (const base::Ref<TimerCalv>& timer : Timers()) {
        if (timer->timerSubType() == TimerSubType::rally_join && BelongsToRally(*timer, rallyId)) {
            // Two joining timers of one user share a key, and the later one in Timers() wins.
            members[timer->UserId()] = timer;
        }
    }
    return members;
}

base::Ref<TimerCalv> TimersManager::GetTimerByBoostCategory(std::string_view category) {
    if (!base::Contains(base::ToLower(category), "shield")) {
        return nullptr;
    }
    return FirstTimer(Timers(), [](const TimerCalv& timer) { return timer.timerType() == TimerType::shield; });
}

void TimersManager::Init(const std::vector<TimerData>& singleplayerTimers) {
    for (const TimerData& data : singleplayerTimers) {
        CreateTimer(data);
    }
}

void TimersManager::Update(double frameSeconds) {
    // Server time moves by the frame's length, while the timers below get the time that passed on
    // the device's clock since the previous Update.
    SetServerTime(ServerTime() + frameSeconds);
    const double now = base::Clock::UtcNow();
    const auto wallSeconds = static_cast<float>(now - std::exchange(_lastUpdateTime, now));

    // By position, because listeners add and remove timers. A fleet's timer is read once a frame and is out of the
    // caches by then, so each is asked for a few timers ahead.
    constexpr size_t AHEAD = 4;
    for (size_t position = 0; position < _timers.size();) {
        // Near the end there is nothing to fetch: with 10 timers, position 5 fetches 9 and
        // position 6 fetches none.
        if (const TimerCalv* ahead = position + AHEAD < _timers.size() ? _timers[position + AHEAD].Get() : nullptr) {
            base::Prefetch(*ahead);
        }
        // A copy of the reference, because completing the timer erases its entry while the timer
        // and its id are still in use.
        const base::Ref<TimerCalv> timer = _timers[position];
        timer->UpdateTimer(wallSeconds);
        if (timer->IsComplete()) {
            // The position stays, as the removal moves the next timer into this place: of A, B, C
            // with B due at 1, C is at 1 on the next pass.
            CompleteTimer(timer->TimerId());
        } else {
            _updateDelegates.Raise(timer);
            ++position;
        }
    }
}

base::Ref<TimerCalv> TimersManager::CreateTimer(const TimerData& source) {
    if (base::Ref<TimerCalv> known = GetTimerById(source._id)) {
        known->SetEndTime(source.eta);
        return known;
    }
    auto timer = base::Make<TimerCalv>(source);
    // Listed before the event, so that a listener can find the timer by id. For a boost that takes
    // another's place the order is: list update, replace, list update, create.
    AddTimer(timer);
    _createDelegates.Raise(timer);
    return timer;
}

void TimersManager::AddTimer(const base::Ref<TimerCalv>& timer) {
    RemoveConflictingTimer(*timer);
    const std::uint64_t arrival = _arrivals++;
    // The id decides: when it is taken, the other three collections stay untouched. The spent
    // arrival number leaves a gap, which does not matter because only the order counts.
    if (!_timersDict.try_emplace(timer->TimerId(), Known{timer, arrival}).second) {
        base::Log::Warning("Timer already exists: {}", timer->TimerId());
        return;
    }
    _allTimers.emplace(arrival, timer);
    if (timer->IsTimerOwner()) {
        _userTimers.emplace(arrival, timer);
    }
    // upper_bound puts the timer behind its equals, so these keep their order of arrival. It
    // relies on the list being sorted already, and nothing sorts it again later.
    _timers.insert(std::ranges::upper_bound(_timers, timer, ComesBefore), timer);
    _onTimersListUpdate.Raise();
}

void TimersManager::RemoveConflictingTimer(const TimerCalv& newTimer) {
    const TimerType type = newTimer.timerType();
    // Only these two types displace a timer, and only one of the player's own with the same type
    // and BoostCategory.
    if (type != TimerType::boost_timer && type != TimerType::shield) {
        return;
    }
    const base::Ref<TimerCalv> old = FirstTimer(GetTimersByType(TimerOwner::my_user, {type}), [&](const auto& timer) {
        return timer.BoostCategory() == newTimer.BoostCategory();
    });
    if (old) {
        RemoveTimer(old->TimerId());
        _replaceDelegates.Raise(old);
    }
}

void TimersManager::CompleteTimer(std::string_view id) {
    EndTimer(id, _completeDelegates, "complete");
}

void TimersManager::CancelTimer(std::string_view id) {
    EndTimer(id, _cancelDelegates, "cancel");
}

void TimersManager::EndTimer(std::string_view id, const TimerEvent& event, std::string_view verb) {
    if (const base::Ref<TimerCalv> timer = GetTimerById(id)) {
        // Removing first also means that a listener which ends the same id again finds nothing,
        // and the event is not raised twice. The reference above keeps the timer for the
        // listeners.
        RemoveTimer(id);
        event.Raise(timer);
    } else {
        base::Log::Info("Attempting to {} nonexistent timer: {}", verb, id);
    }
}

base::Ref<TimerCalv> TimersManager::GetTimerById(std::string_view id) const {
    const auto found = _timersDict.find(id);
    return found == _timersDict.end() ? nullptr : found->second.timer;
}

void TimersManager::RemoveTimer(std::string_view id) {
    const auto found = _timersDict.find(id);
    if (found == _timersDict.end()) {
        base::Log::Warning("Can't find timer for removal: {}", id);
        return;
    }
    // Holds the timer past the erasures: id may be a view of its own text, and the search of
    // _timers needs it after the entry in _timersDict is gone.
    const base::Ref<TimerCalv> timer = found->second.timer;
    _userTimers.erase(found->second.arrival);
    _allTimers.erase(found->second.arrival);
    _timersDict.erase(found);
    _timers.erase(std::find(_timers.begin(), _timers.end(), timer));
    _onTimersListUpdate.Raise();
}

TimersManager::TimerList TimersManager::GetTimersByType(TimerOwner owner, const std::vector<TimerType>& types) const {
    TimerList matching;
    for (const auto& [arrival, timer] : owner == TimerOwner::my_user ? _userTimers : _allTimers) {
        // The count is 0 or 1 for a list without repeats, so this adds the timer once or not at
        // all; a type named twice would add it twice.
        matching.insert(matching.end(), std::ranges::count(types, timer->timerType()), timer);
    }
    return matching;
}

bool TimersManager::HasTimerTypeOf(TimerOwner owner, TimerType type) const {
    return !GetTimersByType(owner, {type}).empty();
}

base::Ref<TimerCalv> TimersManager::GetShieldTimer() const {
    return FirstTimer(
        _timers, [](const TimerCalv& timer) { return timer.timerType() == TimerType::shield && timer.IsTimerOwner(); });
}

double TimersManager::FreePeriod() {
    // Made on the first call, when Game().heroes must be there, and reused afterwards.
    if (!_miscContext) {
        _miscContext = base::Make<MiscContext>(Game().heroes->IsHeroInCity(), false);
    }
    _miscContext->SetGeneralStatus(false, {});
    return _miscContext->GetFinalValue(MiscContext::INSTA_SPEEDUP_TIME);
}

std::vector<ResearchLevelId> TimersManager::GetUsedDesignDatIds(std::type_identity<ResearchData>) const {
    std::vector<ResearchLevelId> used;
    for (const auto& timer : GetTimersByType(TimerOwner::my_user, {TimerType::research_research})) {
        // The timer carries the level before the job; the one being researched must stay too.
        used.push_back({timer->ResearchCode(), timer->ResearchLevel()});
        // A job from level 3 to 4 reports both 3 and 4.
        used.push_back({timer->ResearchCode(), timer->ResearchLevel() + 1});
    }
    return used;
}

std::vector<std::string> TimersManager::GetUsedDesignDatIds(std::type_identity<UnitData>) const {
    std::vector<std::string> used;
    for (const auto& timer : GetTimersByType(TimerOwner::my_user, {TimerType::troops_train, TimerType::troops_heal})) {
        std::ranges::copy(timer->Troops().Keys(), std::back_inserter(used));
    }
    return used;
}

std::vector<BuildingId> TimersManager::GetUsedDesignDatIds(std::type_identity<BuildingData>) const {
    std::vector<BuildingId> used;
    for (const auto& [arrival, timer] : _userTimers) {
        if (timer->IsFreeTimerType()) {
            used.push_back(timer->BuildingID());
        }
    }
    return used;
}

}  // namespace tidecrown
