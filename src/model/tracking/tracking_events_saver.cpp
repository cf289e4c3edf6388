#include "model/tracking/tracking_events_saver.h"

#include "base/numbers.h"
#include "model/city/building_info.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/tables/units_data.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/economy/troops/troops.h"
#include "model/game/game_manager.h"
#include "model/network/messages/timer_extra_data.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/tracking/player/player_track_events.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

bool IsBuild(TimerType type) {
    return type == TimerType::building_building || type == TimerType::building_upgrade;
}

bool IsResearch(TimerType type) {
    return type == TimerType::research_research;
}

bool IsCraft(TimerType type) {
    return type == TimerType::craft;
}

bool IsUnits(TimerType type) {
    return type == TimerType::troops_train || type == TimerType::troops_heal;
}

bool IsTracked(TimerType type) {
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 6;
}

template <class Record>
void Send(const Record& record) {
    Game().tracking->PushFerroEvent(std::make_unique<Record>(record));
}

/// Reads a stored map when its key is there; a map that cannot be read is empty.
template <class Map>
void LoadMap(const char* key, Map& map) {
    if (PlayerPrefsManager::HasKey(key)) {
        map = PlayerPrefsManager::GetObject<Map>(key).value_or(Map{});
    }
}

}  // namespace

void TrackingEventsSaver::Init() {
    Game().timers->SubscribeToTimerComplete(this, &TrackingEventsSaver::OnTimerEnd);
    Game().timers->SubscribeToTimerCancel(this, &TrackingEventsSaver::OnTimerEnd);
}

void TrackingEventsSaver::Unit() {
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
        any = true;
        if (IsBuild(timer->timerType())) {
            savedEvents_build.insert_or_assign(timer->TimerId(), SaveBuildingEvent(*timer));
        } else if (IsResearch(timer->timerType())) {
            savedEvents_research.insert_or_assign(timer->TimerId(), SaveResearchEvent(*timer));
        } else if (IsCraft(timer->timerType())) {
            savedEvents_craft.insert_or_assign(timer->TimerId(), SaveCraftingEvent(*timer));
        } else if (IsUnits(timer->timerType())) {
            savedEvents_units.insert_or_assign(timer->TimerId(), SaveUnitsEvent(*timer));
        }
    }
    if (any) {
        Save();
    }
}

BuildEndTrackEventData TrackingEventsSaver::SaveBuildingEvent(const TimerCalv& timer) const {
    const BuildEndTrackEvent& live = *Game().tracking->GetEvent<BuildEndTrackEvent>();
    BuildEndTrackEventData record;
    record.Build_id = onGoingBuildingId;
    const base::Ref<BuildingInfo> building = timer.GetBuildingInfo();
    if (building) {
        const base::Ref<BuildingData> design = Design().buildingData->buildings.ValueOr(building->codeName());
        record.Building_name = design ? design->name : building->codeName();
        record.Building_type = design ? std::string(base::EnumName(design->GetBuildingType())) : "-";
        record.Building_level = building->level + 1;
        record.Slot_id = building->slot_id;
    }
    record.Instant_build = 0;
    record.Speedup_used = live.speedupUsed;
    record.Total_speedup_time = live.totalSpeedupTime;
    record.Free_speedup = 0;
    record.Building_time = base::ToInt(timer.InitialTotalTime());
    record.Building_duration = base::ToInt(timer.TotalTime());
    record.Help_used = live.Help_used;
    record.Help_received = live.Help_received;
    return record;
}

ResearchTrackEventData TrackingEventsSaver::SaveResearchEvent(const TimerCalv& timer) const {
    const ResearchTrackEvent& live = *Game().tracking->GetEvent<ResearchTrackEvent>();
    ResearchTrackEventData record;
    record.Research_id = CurrentId(RESEARCH_ID, Game().tracking->SavedData().researchId);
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

CraftingTrackEventData TrackingEventsSaver::SaveCraftingEvent(const TimerCalv& timer) const {
    const CraftingTrackEvent& live = *Game().tracking->GetEvent<CraftingTrackEvent>();
    CraftingTrackEventData record;
    record.Crafting_id = onGoingCraftingId;
    if (const auto crafting = timer.Data().GetExtraData<CraftingExtraData>()) {
        if (const base::Ref<HeroItem> item = Design().heroItemsData->heroItems.ValueOr(crafting->hero_item_id)) {
            record.Set_name = item->set;
            record.Object_type = item->slot;
            record.Object_name = item->lirra_key;
        }
        record.Object_rarity = crafting->level;
    }
    if (const auto& request = Game().craftingMechanic->trackingData) {
        record.SetIngredients(*request);
    } else if (const auto stored = savedEvents_craft.find(timer.TimerId()); stored != savedEvents_craft.end()) {
        const CraftingTrackEventData& before = stored->second;
        record.Ingredient1 = before.Ingredient1;
        record.Ingredient1_rarity = before.Ingredient1_rarity;
        record.Ingredient2 = before.Ingredient2;
        record.Ingredient2_rarity = before.Ingredient2_rarity;
        record.Ingredient3 = before.Ingredient3;
        record.Ingredient3_rarity = before.Ingredient3_rarity;
        record.Ingredient4 = before.Ingredient4;
        record.Ingredient4_rarity = before.Ingredient4_rarity;
    }
    record.Instant_craft = 0;
    record.SetBestIngredients();
    record.Armory_level = ArmoryLevel();
    record.Speedup_used = live.speedupUsed;
    record.Total_speedup_time = live.totalSpeedupTime;
    record.Crafting_time = base::ToInt(timer.InitialTotalTime());
    record.Crafting_duration = base::ToInt(timer.TotalTime());
    record.Help_used = live.Help_used;
    record.Help_received = live.Help_received;
    return record;
}

std::vector<UnitsTrackEventData> TrackingEventsSaver::SaveUnitsEvent(const TimerCalv& timer) const {
    const UnitsTrackEvent& live = *Game().tracking->GetEvent<UnitsTrackEvent>();
    const bool regular = GetUnitsType(timer) == UnitType::REGULAR;
    std::vector<UnitsTrackEventData> records;
    for (const auto& [code, count] : timer.Troops()) {
        const base::Ref<UnitData> unit = Design().unitsData->units.ValueOr(code);
        if (count < 1 || !unit) {
            continue;
        }
        UnitsTrackEventData& record = records.emplace_back();
        record.Unit_training_id = regular ? onGoingNormalUnitsId : onGoingMythicalUnitsId;
        record.Unit_name = unit->name;
        record.Unit_tier = unit->tier;
        record.Unit_Amount = count;
        record.Unit_Balance = Troops::InBarracks(code) + count;
        record.Unit_type = unit->UnitType() == UnitType::REGULAR ? UNIT_REGULAR
                           : unit->UnitType() == UnitType::TRAP  ? UNIT_TRAP
                                                                 : "";
        record.Action_type = std::string(base::EnumName(GetUnitsAction(timer)));
        record.Instant_units = 0;
        record.Speedup_used = regular ? live.speedupUsedNormal : live.speedupUsedTrap;
        record.Total_speedup_time = regular ? live.totalSpeedupTimeNormal : live.totalSpeedupTimeTrap;
        record.Train_time = base::ToInt(timer.InitialTotalTime());
        record.Train_duration = base::ToInt(timer.TotalTime());
    }
    return records;
}

void TrackingEventsSaver::OnQuit() {
    SaveEvents();
    savedEvents_build.clear();
    savedEvents_craft.clear();
    savedEvents_research.clear();
    savedEvents_units.clear();
}

void TrackingEventsSaver::Save() const {
    for (const char* key : {TRACKING_SAVED_EVENTS_BUILD, TRACKING_SAVED_EVENTS_CRAFT, TRACKING_SAVED_EVENTS_RESEARCH,
                            TRACKING_SAVED_EVENTS_UNITS}) {
        if (PlayerPrefsManager::HasKey(key)) {
            PlayerPrefsManager::DeleteKey(key);
        }
    }
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SAVED_EVENTS_BUILD, savedEvents_build);
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SAVED_EVENTS_CRAFT, savedEvents_craft);
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SAVED_EVENTS_RESEARCH, savedEvents_research);
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SAVED_EVENTS_UNITS, savedEvents_units);
}

void TrackingEventsSaver::RemoveEvent(const std::string& timerId, TimerType type) {
    const bool removed = (IsBuild(type) && savedEvents_build.erase(timerId) > 0) ||
                         (IsCraft(type) && savedEvents_craft.erase(timerId) > 0) ||
                         (IsResearch(type) && savedEvents_research.erase(timerId) > 0) ||
                         (IsUnits(type) && savedEvents_units.erase(timerId) > 0);
    if (removed) {
        Save();
    }
}

bool TrackingEventsSaver::IsTimerSaved(const std::string& timerId, TimerType type) const {
    if (timerId.empty()) {
        return false;
    }
    if (IsBuild(type)) {
        return savedEvents_build.contains(timerId);
    }
    if (IsResearch(type)) {
        return savedEvents_research.contains(timerId);
    }
    if (IsCraft(type)) {
        return savedEvents_craft.contains(timerId);
    }
    if (IsUnits(type)) {
        return savedEvents_units.contains(timerId);
    }
    return false;
}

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
    } else if (IsCraft(timer.timerType())) {
        const auto found = savedEvents_craft.find(timer.TimerId());
        if (found == savedEvents_craft.end()) {
            return;
        }
        const CraftingTrackEvent& live = *Game().tracking->GetEvent<CraftingTrackEvent>();
        found->second.Total_speedup_time = live.totalSpeedupTime;
        found->second.Speedup_used = live.speedupUsed;
        found->second.Help_received = live.Help_received;
        found->second.Help_used = live.Help_used;
    } else if (IsUnits(timer.timerType())) {
        const auto found = savedEvents_units.find(timer.TimerId());
        if (found == savedEvents_units.end()) {
            return;
        }
        const UnitsTrackEvent& live = *Game().tracking->GetEvent<UnitsTrackEvent>();
        const bool regular = GetUnitsType(timer) == UnitType::REGULAR;
        for (UnitsTrackEventData& record : found->second) {
            record.Total_speedup_time = regular ? live.totalSpeedupTimeNormal : live.totalSpeedupTimeTrap;
            record.Speedup_used = regular ? live.speedupUsedNormal : live.speedupUsedTrap;
        }
    }
}

void TrackingEventsSaver::OnTimerEnd(const base::Ref<TimerCalv>& timer) {
    if (!IsTimerSaved(timer->TimerId(), timer->timerType())) {
        return;
    }
    if (timer->IsComplete()) {
        UpdateEventData(*timer);
        if (IsBuild(timer->timerType())) {
            const BuildEndTrackEventData& record = savedEvents_build.at(timer->TimerId());
            Send(record);
            Game().tracking->GetEvent<PlayerModeTrackEvent>()->TrackPlayerModeEvent(PlayingMode::Building,
                                                                                    record.Building_duration, 1);
        } else if (IsResearch(timer->timerType())) {
            Send(savedEvents_research.at(timer->TimerId()));
        } else if (IsCraft(timer->timerType())) {
            Send(savedEvents_craft.at(timer->TimerId()));
        } else if (IsUnits(timer->timerType())) {
            for (const UnitsTrackEventData& record : savedEvents_units.at(timer->TimerId())) {
                Send(record);
            }
            // The units event hears of this end after the saver, and leaves it to the record.
            _reportedAtEnd.insert(timer->TimerId());
        }
    }
    RemoveEvent(timer->TimerId(), timer->timerType());
    Save();
}

void TrackingEventsSaver::LoadEvents() {
    std::vector<std::pair<std::string, TimerType>> finished;
    LoadBuildEvents(finished);
    LoadCraftEvents(finished);
    LoadResearchEvents(finished);
    LoadUnitsEvents(finished);
    Save();
}

void TrackingEventsSaver::LoadBuildEvents(std::vector<std::pair<std::string, TimerType>>& finished) {
    if (PlayerPrefsManager::HasKey(TRACKING_SAVED_EVENTS_BUILD)) {
        savedEvents_build =
            PlayerPrefsManager::GetObject<std::map<std::string, BuildEndTrackEventData>>(TRACKING_SAVED_EVENTS_BUILD)
                .value_or(std::map<std::string, BuildEndTrackEventData>{});
    }
    const auto snapshot = savedEvents_build;
    for (const auto& [timerId, record] : snapshot) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
        if (!timer || timer->IsComplete()) {
            Send(record);
            finished.emplace_back(timerId, timer ? timer->timerType() : TimerType::building_building);
        } else if (timer->IsInProgress()) {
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

void TrackingEventsSaver::LoadCraftEvents(std::vector<std::pair<std::string, TimerType>>& finished) {
    LoadMap(TRACKING_SAVED_EVENTS_CRAFT, savedEvents_craft);
    const auto snapshot = savedEvents_craft;
    for (const auto& [timerId, record] : snapshot) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
        if (!timer || timer->IsComplete()) {
            Send(record);
            finished.emplace_back(timerId, TimerType::craft);
        } else if (timer->IsInProgress()) {
            CraftingTrackEvent& live = *Game().tracking->GetEvent<CraftingTrackEvent>();
            live.craftingTimer = timer;
            live.speedupUsed = record.Speedup_used;
            live.totalSpeedupTime = record.Total_speedup_time;
            live.Help_received = record.Help_received;
            live.Help_used = record.Help_used;
            onGoingCraftingId = record.Crafting_id;
        }
    }
    for (const auto& [timerId, type] : finished) {
        RemoveEvent(timerId, type);
    }
    finished.clear();
}

void TrackingEventsSaver::LoadUnitsEvents(std::vector<std::pair<std::string, TimerType>>& finished) {
    LoadMap(TRACKING_SAVED_EVENTS_UNITS, savedEvents_units);
    // A training whose every count was below one has nothing to tell.
    std::erase_if(savedEvents_units, [](const auto& entry) { return entry.second.empty(); });
    const auto snapshot = savedEvents_units;
    for (const auto& [timerId, records] : snapshot) {
        const base::Ref<TimerCalv> timer = Game().timers->GetTimerById(timerId);
        if (!timer || timer->IsComplete()) {
            for (const UnitsTrackEventData& record : records) {
                Send(record);
            }
            savedEvents_units.erase(timerId);
            finished.emplace_back(timerId, timer ? timer->timerType() : TimerType::troops_train);
            if (timer) {
                _reportedAtEnd.insert(timerId);
            }
        } else if (timer->IsInProgress()) {
            UnitsTrackEvent& live = *Game().tracking->GetEvent<UnitsTrackEvent>();
            const UnitsTrackEventData& first = records.front();
            if (first.Unit_type == TrackText(UNIT_REGULAR)) {
                live.normalUnitsTimer = timer;
                live.speedupUsedNormal = first.Speedup_used;
                live.totalSpeedupTimeNormal = first.Total_speedup_time;
                onGoingNormalUnitsId = first.Unit_training_id;
            } else {
                live.trapUnitsTimer = timer;
                live.speedupUsedTrap = first.Speedup_used;
                live.totalSpeedupTimeTrap = first.Total_speedup_time;
                onGoingMythicalUnitsId = first.Unit_training_id;
            }
        }
    }
    for (const auto& [timerId, type] : finished) {
        RemoveEvent(timerId, type);
    }
    finished.clear();
}

std::vector<std::pair<std::string, std::string>> TrackingEventsSaver::GetSavedEventsIds() const {
    std::vector<std::pair<std::string, std::string>> ids;
    auto add = [&](const std::string& timerId, const TrackText& id) {
        std::pair<std::string, std::string> pair{timerId, id.value_or("")};
        if (std::ranges::find(ids, pair) == ids.end()) {
            ids.push_back(std::move(pair));
        }
    };
    for (const auto& [timerId, record] : savedEvents_build) {
        add(timerId, record.Build_id);
    }
    for (const auto& [timerId, record] : savedEvents_craft) {
        add(timerId, record.Crafting_id);
    }
    for (const auto& [timerId, record] : savedEvents_research) {
        add(timerId, record.Research_id);
    }
    for (const auto& [timerId, records] : savedEvents_units) {
        if (!records.empty()) {
            add(timerId, records.front().Unit_training_id);
        }
    }
    return ids;
}

}  // namespace tidecrown
