/*
 * Keeps the analytics records of running construction and research jobs across restarts of the
 * game. SaveEvents turns the player's running timers into records, filed by timer id, and stores
 * them. LoadEvents reads them back, sends those whose timer has ended and returns the counters of
 * the others to the live events. In between, OnTimerEnd drops the record of a timer that completes
 * or is cancelled, and first sends it if it is a completed construction. Timers and tracking must
 * exist before these steps run.
 */
#include "tracking/tracking_events_saver.h"

#include "base/numbers.h"
#include "city/buildings/building_info.h"
#include "core/game_manager.h"
#include "designdata/design_data_manager.h"
#include "designdata/tables/buildings_data.h"
#include "designdata/tables/researches_data.h"
#include "designdata/tables/units_data.h"
#include "economy/timers/timer_calv.h"
#include "economy/timers/timers_manager.h"
#include "network/messages/timer_extra_data.h"
#include "network/preferences/player_prefs_manager.h"
#include "tracking/player/player_track_events.h"
#include "tracking/tracking_manager.h"

namespace tidecrown {
namespace {

bool IsBuild(TimerType type) {
    return type == TimerType::building_building || type == TimerType::building_upgrade;
}

bool IsResearch(TimerType type) {
    return type == TimerType::research_research;
}

// Tests the enum's numeric value with both ends included: 1 and 6 pass, 0 and 7 do not. It
// therefore depends on the order of TimerType, and a value inserted there shifts what is tracked.
bool IsTracked(TimerType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 6;
}

template <class Record>
void Send(const Record& record) {
    // Copies the record into a payload of its own, which the manager takes over, so the caller may
    // erase the stored one afterwards.
    Game().tracking->PushFerroEvent(std::make_unique<Record>(record));
}

/// Reads a stored map when its key is there; a map that cannot be read is empty.
template <class Map>
void LoadMap(const char* key, Map& map) {
    // Without the key the map keeps what it held; it is not cleared.
    if (PlayerPrefsManager::HasKey(key)) {
        map = PlayerPrefsManager::GetObject<Map>(key).value_or(Map{});
    }
}

}  // namespace

void TrackingEventsSaver::Init() {
    // Both signals go to the same handler, which tells them apart by asking the timer whether it
    // is complete.
    Game().timers->SubscribeToTimerComplete(this, &TrackingEventsSaver::OnTimerEnd);
    Game().timers->SubscribeToTimerCancel(this, &TrackingEventsSaver::OnTimerEnd);
}

void TrackingEventsSaver::Unit() {
    // The timer manager may already be gone, and then there is nothing to unsubscribe from.
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerComplete(this, &TrackingEventsSaver::OnTimerEnd);
        Game().timers->UnsubscribeFromTimerCancel(this, &TrackingEventsSaver::OnTimerEnd);
    }
}

void TrackingEventsSaver::SaveEvents() {
    bool any = false;
    for (const base::Ref<TimerCalv>& timer : TimersManager::Timers()) {
        if (!timer->IsTimerOwner() || !timer->IsInProgress() || !IsTracked(timer->timerType())) {
            continue;
        }
        // Set before the kind is checked, so a tracked timer that is neither construction nor
        // research adds no record but still leads to a save.
        any = true;
        if (IsBuild(timer->timerType())) {
            // Replaces the record of an earlier save; a plain insert would keep the old figures.
            savedEvents_build.insert_or_assign(timer->TimerId(), SaveBuildingEvent(*timer));
        } else if (IsResearch(timer->timerType())) {
            savedEvents_research.insert_or_assign(timer->TimerId(), SaveResearchEvent(*timer));
        }
    }
    // With no tracked timer running, the stored copy is left as it is.
    if (any) {
        Save();
    }
}

// Joins three sources: the live event gives speedups and help, the timer gives the times, and the
// building with its design data gives name, type, level and slot. Without a building, those last
// fields keep the payload's defaults.
BuildEndTrackEventData TrackingEventsSaver::SaveBuildingEvent(const TimerCalv& timer) const {
    const BuildEndTrackEvent& live = *Game().tracking->GetEvent<BuildEndTrackEvent>();
    BuildEndTrackEventData record;
    record.Build_id = onGoingBuildingId;
    const base::Ref<BuildingInfo> building = timer.GetBuildingInfo();
    if (building) {
        const base::Ref<BuildingData> design = Design().buildingData->buildings.ValueOr(building->codeName());
        // A code name that the design data does not know is recorded as it stands, with a dash for
        // the type.
        record.Building_name = design ? design->name : building->codeName();
        record.Building_type = design ? std::string(base::EnumName(design->GetBuildingType())) : "-";
        // Names the level that the job leads to: a building at level 4 is recorded as 5.
        record.Building_level = building->level + 1;
        record.Slot_id = building->slot_id;
    }
    record.Instant_build = 0;
    record.Speedup_used = live.speedupUsed;
    record.Total_speedup_time = live.totalSpeedupTime;
    record.Free_speedup = 0;
    // The total at the start and the present total are recorded apart, so that a later change of
    // the timer's length shows as a difference.
    record.Building_time = base::ToInt(timer.InitialTotalTime());
    record.Building_duration = base::ToInt(timer.TotalTime());
    record.Help_used = live.Help_used;
    record.Help_received = live.Help_received;
    return record;
}

ResearchTrackEventData TrackingEventsSaver::SaveResearchEvent(const TimerCalv& timer) const {
    const ResearchTrackEvent& live = *Game().tracking->GetEvent<ResearchTrackEvent>();
    ResearchTrackEventData record;
    // The id is looked up with the tracking manager's saved data, while the building record takes
    // its id from this object.
    record.Research_id = CurrentId(RESEARCH_ID, Game().tracking->SavedData().researchId);
    // A timer without research data leaves tree, name and level at the payload's defaults. Data
    // for a research that the design does not know gives a dash as the tree and the code as the
    // name.
    if (const auto research = timer.Data().GetExtraData<ResearchTimerData>()) {
        const base::Ref<ResearchData> design = Design().researchData->researches.ValueOr(research->research_code);
        record.Research_tree = design ? design->category : "-";
        record.Research_name = design ? design->name : research->research_code;
        record.Research_level = research->level + 1;
    }
    record.Instant_research = 0;
    record.Speedup_used = live.speedupUsed;
    record.Total_speedup_time = live.totalSpeedupTime;
    record.Research_time = base::ToInt(timer.InitialTotalTime());
    record.Research_duration = base::ToInt(timer.TotalTime());
    record.Help_used = live.Help_used;
    record.Help_received = live.Help_received;
    record.Install_date = Game().tracking->SavedData().installDate;
    return record;
}

void TrackingEventsSaver::OnQuit() {
    // Must come before the maps are cleared, since records of timers that are not running could
    // not be rebuilt. The clearing itself is not saved, so the stored copy waits for the next
    // LoadEvents.
    SaveEvents();
    savedEvents_build.clear();
    savedEvents_research.clear();
}

void TrackingEventsSaver::Save() const {
    // Four keys are deleted but only two are written again, so data under the craft and units keys
    // does not outlast a save.
    for (const char* key : {TRACKING_SAVED_EVENTS_BUILD, TRACKING_SAVED_EVENTS_CRAFT, TRACKING_SAVED_EVENTS_RESEARCH,
                            TRACKING_SAVED_EVENTS_UNITS}) {
        if (PlayerPrefsManager::HasKey(key)) {
            PlayerPrefsManager::DeleteKey(key);
        }
    }
    // Both maps are written whole, so a record erased in memory also disappears from storage.
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SAVED_EVENTS_BUILD, savedEvents_build);
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SAVED_EVENTS_RESEARCH, savedEvents_research);
}

void TrackingEventsSaver::RemoveEvent(const std::string& timerId, TimerType type) {
    // Each erase runs only for its own kind of timer, so an id is never removed from the wrong
    // map. Erase returns 0 for an unknown id, and then nothing is written.
    const bool removed = (IsBuild(type) && savedEvents_build.erase(timerId) > 0) ||
                         (IsResearch(type) && savedEvents_research.erase(timerId) > 0);
    if (removed) {
        Save();
    }
}

bool TrackingEventsSaver::IsTimerSaved(const std::string& timerId, TimerType type) const {
    // An empty id never counts as saved, whatever the maps hold.
    if (timerId.empty()) {
        return false;
    }
    if (IsBuild(type)) {
        return savedEvents_build.contains(timerId);
    }
    if (IsResearch(type)) {
        return savedEvents_research.contains(timerId);
    }
    return false;
}

// Refreshes only the speedup and help figures, which can change while a job runs. Ids, names,
// levels and times stay as they were at the last save, and a timer without a record is passed
// over.
void TrackingEventsSaver::UpdateEventData(const TimerCalv& timer) {
    if (IsBuild(timer.timerType())) {
        const auto found = savedEvents_build.find(timer.TimerId());
        if (found == savedEvents_build.end()) {
            return;
        }
        const BuildEndTrackEvent& live = *Game().tracking->GetEvent<BuildEndTrackEvent>();
        found->second.Total_speedup_time = live.totalSpeedupTime;
        found->second.Speedup_used = live.speedupUsed;
        found->second.Free_speedup = 0;
        found->second.Help_received = live.Help_received;
        found->second.Help_used = live.Help_used;
    } else if (IsResearch(timer.timerType())) {
        const auto found = savedEvents_research.find(timer.TimerId());
        if (found == savedEvents_research.end()) {
            return;
        }
        const ResearchTrackEvent& live = *Game().tracking->GetEvent<ResearchTrackEvent>();
        found->second.Total_speedup_time = live.totalSpeedupTime;
        found->second.Speedup_used = live.speedupUsed;
        found->second.Help_received = live.Help_received;
        found->second.Help_used = live.Help_used;
    }
}

void TrackingEventsSaver::OnTimerEnd(const base::Ref<TimerCalv>& timer) {
    // Only timers with a record go further. A construction that starts and ends with no SaveEvents
    // in between is therefore not sent from here.
    if (!IsTimerSaved(timer->TimerId(), timer->timerType())) {
        return;
    }
    // A timer that ended without completing skips this block, and its record is dropped unsent.
    if (timer->IsComplete()) {
        // Has to come before the send, because help or speedups may have been added since the
        // record was saved.
        UpdateEventData(*timer);
        if (IsBuild(timer->timerType())) {
            // The check at the top found this id in the build map, so at() finds it too. The
            // reference is valid only until RemoveEvent erases the record, so its uses must stay
            // above that call.
            const BuildEndTrackEventData& record = savedEvents_build.at(timer->TimerId());
            Send(record);
            Game().tracking->GetEvent<PlayerModeTrackEvent>()->TrackPlayerModeEvent(PlayingMode::Building,
                                                                                    record.Building_duration, 1);
        }
    }
    RemoveEvent(timer->TimerId(), timer->timerType());
    Save();
}

void TrackingEventsSaver::LoadEvents() {
    // Working space for both loaders. Each one fills it, removes the records it names and empties
    // it again, so the second starts with an empty list.
    std::vector<std::pair<std::string, TimerType>> finished;
    LoadBuildEvents(finished);
    LoadResearchEvents(finished);
    Save();
}

void TrackingEventsSaver::LoadBuildEvents(std::vector<std::pair<std::string, TimerType>>& finished) {
    if (PlayerPrefsManager::HasKey(TRACKING_SAVED_EVENTS_BUILD)) {
        savedEvents_build =
            PlayerPrefsManager::GetObject<std::map<std::string, BuildEndTrackEventData>>(TRACKING_SAVED_EVENTS_BUILD)
                .value_or(std::map<std::string, BuildEndTrackEventData>{});
    }
    // Loops over a copy, so that a change to the member map set off by a send cannot disturb the
    // loop.
    const auto snapshot = savedEvents_build;
    for (const auto& [timerId, record] : snapshot) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
        // A timer that is no longer known is taken as finished while the game was closed. The
        // timers must therefore be loaded before this runs, or records of running jobs would be
        // sent as finished.
        if (!timer || timer->IsComplete()) {
            Send(record);
            // A missing timer cannot tell its type. Either construction type will do here, as
            // RemoveEvent only needs one that IsBuild accepts.
            finished.emplace_back(timerId, timer ? timer->timerType() : TimerType::building_building);
        } else if (timer->IsInProgress()) {
            // Gives the saved counters back to the live event, from which the next SaveEvents
            // reads them. Without this, the speedups and help from before the restart would be
            // lost from the final record.
            BuildEndTrackEvent& live = *Game().tracking->GetEvent<BuildEndTrackEvent>();
            live.timerBld = timer;
            live.speedupUsed = record.Speedup_used;
            live.totalSpeedupTime = record.Total_speedup_time;
            live.initialTotalTime = record.Building_time;
            live.Help_received = record.Help_received;
            live.Help_used = record.Help_used;
            onGoingBuildingId = record.Build_id;
        }
    }
    for (const auto& [timerId, type] : finished) {
        RemoveEvent(timerId, type);
    }
    finished.clear();
}

UnitType TrackingEventsSaver::GetUnitsType(const TimerCalv& timer) {
    return GetUnitsType(timer.Troops());
}

// The first entry of the table decides for all the troops. An empty table and a unit missing from
// the design data both give NONE.
UnitType TrackingEventsSaver::GetUnitsType(const TroopTable& troops) {
    if (troops.empty()) {
        return UnitType::NONE;
    }
    const base::Ref<UnitData> unit = Design().unitsData->units.ValueOr(troops.begin()->first);
    return unit ? unit->UnitType() : UnitType::NONE;
}

ActionType TrackingEventsSaver::GetUnitsAction(const TimerCalv& timer) {
    switch (timer.timerType()) {
        case TimerType::troops_heal:
            return ActionType::Healed;
        case TimerType::troops_train:
            return ActionType::Trained;
        // Every timer type other than healing and training ends up here.
        default:
            return ActionType::Killed;
    }
}

void TrackingEventsSaver::LoadResearchEvents(std::vector<std::pair<std::string, TimerType>>& finished) {
    LoadMap(TRACKING_SAVED_EVENTS_RESEARCH, savedEvents_research);
    const auto snapshot = savedEvents_research;
    for (const auto& [timerId, record] : snapshot) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
        if (!timer || timer->IsComplete()) {
            Send(record);
            finished.emplace_back(timerId, TimerType::research_research);
        } else if (timer->IsInProgress()) {
            ResearchTrackEvent& live = *Game().tracking->GetEvent<ResearchTrackEvent>();
            live.researchTimer = timer;
            live.speedupUsed = record.Speedup_used;
            live.totalSpeedupTime = record.Total_speedup_time;
            live.Help_received = record.Help_received;
            live.Help_used = record.Help_used;
            onGoingResearchId = record.Research_id;
        }
    }
    for (const auto& [timerId, type] : finished) {
        RemoveEvent(timerId, type);
    }
    finished.clear();
}

std::vector<std::pair<std::string, std::string>> TrackingEventsSaver::GetSavedEventsIds() const {
    std::vector<std::pair<std::string, std::string>> ids;
    // A record without an id is listed with an empty text. Timer ids are unique within each map,
    // so a pair can repeat only when both maps hold the same timer id with the same record id.
    auto add = [&](const std::string& timerId, const TrackText& id) {
        std::pair<std::string, std::string> pair{timerId, id.value_or("")};
        if (std::ranges::find(ids, pair) == ids.end()) {
            ids.push_back(std::move(pair));
        }
    };
    for (const auto& [timerId, record] : savedEvents_build) {
        add(timerId, record.Build_id);
    }
    for (const auto& [timerId, record] : savedEvents_research) {
        add(timerId, record.Research_id);
    }
    return ids;
}

}  // namespace tidecrown
