#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/dates.h"
#include "base/event.h"
#include "base/ordered_map.h"
#include "model/designdata/design_data_client.h"
#include "model/economy/timers/timer_calv.h"
#include "model/game/base_manager.h"

namespace tidecrown {

class MiscContext;

/// What happens to timers. A subscription takes what `base::Event::Add` takes, such as
/// `(this, &Owner::OnTimer)`; the listener receives a `const base::Ref<TimerCalv>&`.
class ITimerDataConnection {
public:
    /// Once a frame, for each timer that is not yet due.
    auto SubscribeToTimerUpdates(auto... listener) { return _updateDelegates.Add(listener...); }
    void UnsubscribeFromTimerUpdates(auto... listener) { _updateDelegates.Remove(listener...); }
    auto SubscribeToTimerCreate(auto... listener) { return _createDelegates.Add(listener...); }
    void UnsubscribeFromTimerCreate(auto... listener) { _createDelegates.Remove(listener...); }
    /// Of every type and every owner: listeners pick their own.
    auto SubscribeToTimerComplete(auto... listener) { return _completeDelegates.Add(listener...); }
    void UnsubscribeFromTimerComplete(auto... listener) { _completeDelegates.Remove(listener...); }
    auto SubscribeToTimerCancel(auto... listener) { return _cancelDelegates.Add(listener...); }
    void UnsubscribeFromTimerCancel(auto... listener) { _cancelDelegates.Remove(listener...); }
    /// A boost or a shield gave way to a new one of its category.
    auto SubscribeToTimerReplace(auto... listener) { return _replaceDelegates.Add(listener...); }
    /// After each addition and removal and before its own event; without an argument.
    auto SubscribeToTimerListUpdate(auto... listener) { return _onTimersListUpdate.Add(listener...); }
    void UnsubscribeFromTimerListUpdate(auto... listener) { _onTimersListUpdate.Remove(listener...); }

protected:
    using TimerEvent = base::Event<const base::Ref<TimerCalv>&>;

    TimerEvent _updateDelegates;
    TimerEvent _createDelegates;
    TimerEvent _completeDelegates;
    TimerEvent _cancelDelegates;
    TimerEvent _replaceDelegates;
    base::Event<> _onTimersListUpdate;
};

/// Every server timer that the client knows, and the local copy of the server's clock.
/// The client notices by itself that a timer is due, and tells only its own listeners.
class TimersManager final : public BaseManager,
                            public ITimerDataConnection,
                            public IDesignDataClient<ResearchData, ResearchLevelId>,
                            public IDesignDataClient<UnitData, std::string>,
                            public IDesignDataClient<BuildingData, BuildingId> {
public:
    using TimerList = std::vector<base::Ref<TimerCalv>>;

    TimersManager();

    /// Seconds on the server's clock. It advances with the frames, jumps with every answer, and survives a restart.
    [[nodiscard]] static double ServerTime();
    static void SetServerTime(double time);
    /// Also advances outside the play states.
    [[nodiscard]] static double ServerTimeApproximate();
    /// In the device's time zone.
    [[nodiscard]] static base::CivilTime UnixTimeStampToDateTime(double seconds);

    /// Highest priority first, then oldest first. Copy it if the loop may add or remove timers.
    [[nodiscard]] static const TimerList& Timers();
    /// Every search gives null when nothing matches.
    [[nodiscard]] static base::Ref<TimerCalv> GetTimer(std::string_view id);
    [[nodiscard]] static base::Ref<TimerCalv> GetRallyTimer(std::string_view rallyId);
    /// The fleets on their way to join, by owner.
    [[nodiscard]] static base::OrderedMap<std::string, base::Ref<TimerCalv>> GetRallyMembersTimers(
        std::string_view rallyId);
    /// Serves shield categories only.
    [[nodiscard]] static base::Ref<TimerCalv> GetTimerByBoostCategory(std::string_view category);

    void Init(const std::vector<TimerData>& singleplayerTimers);
    void Update(double frameSeconds);

    /// Of a timer that is already known, only the end is taken over.
    base::Ref<TimerCalv> CreateTimer(const TimerData& source);
    void CompleteTimer(std::string_view id);
    void CancelTimer(std::string_view id);
    /// Tells only the list's listeners.
    void RemoveTimer(std::string_view id);

    [[nodiscard]] base::Ref<TimerCalv> GetTimerById(std::string_view id) const;
    [[nodiscard]] bool HasTimer(std::string_view id) const { return _timersDict.contains(id); }
    /// In order of arrival.
    [[nodiscard]] TimerList GetTimersByType(TimerOwner owner, const std::vector<TimerType>& types) const;
    [[nodiscard]] bool HasTimerTypeOf(TimerOwner owner, TimerType type) const;
    /// The player's own.
    [[nodiscard]] base::Ref<TimerCalv> GetShieldTimer() const;
    /// How many seconds before its end a construction or an upgrade can be finished for nothing.
    [[nodiscard]] double FreePeriod();

    std::vector<ResearchLevelId> GetUsedDesignDatIds(std::type_identity<ResearchData>) const override;
    std::vector<std::string> GetUsedDesignDatIds(std::type_identity<UnitData>) const override;
    std::vector<BuildingId> GetUsedDesignDatIds(std::type_identity<BuildingData>) const override;

private:
    void AddTimer(const base::Ref<TimerCalv>& timer);
    void RemoveConflictingTimer(const TimerCalv& newTimer);
    void EndTimer(std::string_view id, const TimerEvent& event, std::string_view verb);
    void TellBuildingsOfStart(const base::Ref<TimerCalv>& timer);
    void TellBuildingsOfEnd(const base::Ref<TimerCalv>& timer);
    void TellBuildingsOfCancel(const base::Ref<TimerCalv>& timer);

    /// Timers by the order of their arrival, which a removal leaves as it is without moving the others.
    using Arrivals = std::map<std::uint64_t, base::Ref<TimerCalv>>;
    struct Known {
        base::Ref<TimerCalv> timer;
        std::uint64_t arrival = 0;
    };
    /// Looks ids up by view.
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };

    TimerList _timers;
    std::unordered_map<std::string, Known, IdHash, std::equal_to<>> _timersDict;
    Arrivals _allTimers;
    Arrivals _userTimers;
    std::uint64_t _arrivals = 0;
    double _lastUpdateTime;  // device clock
    base::Ref<MiscContext> _miscContext;
};

}  // namespace tidecrown
