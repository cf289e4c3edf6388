#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/network/messages/troop_records.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/battle/battle_track_events.h"
#include "model/tracking/running/crafting_track_event.h"
#include "model/tracking/running/running_track_events.h"
#include "model/tracking/tracking_types.h"

namespace tidecrown {

class TimerCalv;
enum class TimerType;
enum class UnitType;

/// Keeps the records of running constructions, research, crafting and training across pauses and restarts: at a pause
/// or a quit it stores the record that each would send at its end, and at the next start it sends those that ended
/// meanwhile and hands the counters of the others back to their events.
class TrackingEventsSaver final : public base::Object, public TrackingConstantsHolder {
public:
    static constexpr const char* TRACKING_SAVED_EVENTS_BUILD = "TRACKING_SAVED_EVENTS_BUILD";
    static constexpr const char* TRACKING_SAVED_EVENTS_CRAFT = "TRACKING_SAVED_EVENTS_CRAFT";
    static constexpr const char* TRACKING_SAVED_EVENTS_RESEARCH = "TRACKING_SAVED_EVENTS_RESEARCH";
    static constexpr const char* TRACKING_SAVED_EVENTS_UNITS = "TRACKING_SAVED_EVENTS_UNITS";
    static constexpr const char* UNIT_REGULAR = "Normal";
    static constexpr const char* UNIT_TRAP = "Mythical";

    void Init();
    void Unit();
    void LoadEvents();
    void SaveEvents();
    /// Saves, and forgets the records in memory; the stored ones stay.
    void OnQuit();
    void Save() const;
    void RemoveEvent(const std::string& timerId, TimerType type);
    [[nodiscard]] bool IsTimerSaved(const std::string& timerId, TimerType type) const;
    void UpdateEventData(const TimerCalv& timer);
    /// Timer ids with the id of their job, build records first; each pair once.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> GetSavedEventsIds() const;
    /// Of the first unit of the timer's troops; `NONE` without one that the design data knows.
    [[nodiscard]] static UnitType GetUnitsType(const TimerCalv& timer);
    [[nodiscard]] static UnitType GetUnitsType(const TroopTable& troops);
    [[nodiscard]] static ActionType GetUnitsAction(const TimerCalv& timer);
    /// Whether this saver told the end of that training or healing itself, from its record.
    [[nodiscard]] bool WasReportedAtEnd(const std::string& timerId) const { return _reportedAtEnd.contains(timerId); }

    std::map<std::string, BuildEndTrackEventData> savedEvents_build;
    std::map<std::string, CraftingTrackEventData> savedEvents_craft;
    std::map<std::string, ResearchTrackEventData> savedEvents_research;
    std::map<std::string, std::vector<UnitsTrackEventData>> savedEvents_units;

    std::optional<std::string> onGoingNormalUnitsId;
    std::optional<std::string> onGoingMythicalUnitsId;
    std::optional<std::string> onGoingCraftingId;
    std::optional<std::string> onGoingBuildingId;
    std::optional<std::string> onGoingResearchId;

private:
    void OnTimerEnd(const base::Ref<TimerCalv>& timer);
    [[nodiscard]] BuildEndTrackEventData SaveBuildingEvent(const TimerCalv& timer) const;
    [[nodiscard]] ResearchTrackEventData SaveResearchEvent(const TimerCalv& timer) const;
    [[nodiscard]] CraftingTrackEventData SaveCraftingEvent(const TimerCalv& timer) const;
    [[nodiscard]] std::vector<UnitsTrackEventData> SaveUnitsEvent(const TimerCalv& timer) const;
    void LoadBuildEvents(std::vector<std::pair<std::string, TimerType>>& finished);
    void LoadCraftEvents(std::vector<std::pair<std::string, TimerType>>& finished);
    void LoadResearchEvents(std::vector<std::pair<std::string, TimerType>>& finished);
    void LoadUnitsEvents(std::vector<std::pair<std::string, TimerType>>& finished);

    std::set<std::string> _reportedAtEnd;
};

}  // namespace tidecrown
