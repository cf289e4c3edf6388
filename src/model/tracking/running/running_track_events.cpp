/*
 * Follows building and research jobs to their end and sends a tracking payload for each, plus one
 * for building starts. The events subscribe to the game's managers in OnInit and drop those
 * subscriptions in OnUninit. The two end events remember the timer of the running job, and
 * RunningJobCounters accepts speed-ups and alliance help only when their ids match that timer.
 * When a job ends, the counters are copied into its payload and then set back to zero for the next
 * job.
 */
#include "model/tracking/running/running_track_events.h"

#include <cmath>

#include "base/numbers.h"
#include "model/city/building_info.h"
#include "model/city/buildings_manager.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/buildings_data.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/researches_data.h"
#include "model/designdata/types/item_types.h"
#include "model/designdata/types/quest_types.h"
#include "model/economy/items/consumable_manager.h"
#include "model/economy/research/research_manager.h"
#include "model/economy/timers/timer_calv.h"
#include "model/economy/timers/timers_manager.h"
#include "model/events/quests/idle_task_helper.h"
#include "model/events/quests/quests_helper.h"
#include "model/game/game_manager.h"
#include "model/network/messages/alliance_messages.h"
#include "model/social/alliance/alliance_manager.h"
#include "model/text/lm.h"
#include "model/tracking/tracking_events_saver.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

// Counts an item only when it is spent on the given timer: the action must be USE or BUYANDUSE and
// the id must equal the timer's. A null timer is refused before it is dereferenced, so calls
// between jobs change nothing.
void RunningJobCounters::OnConsumableAction(const base::Ref<TimerCalv>& timer, const std::string& itemCode, int count,
                                            ShopItemAction action, const std::string& timerId) {
    if (timerId.empty() || !timer || timerId != timer->TimerId() ||
        (action != ShopItemAction::USE && action != ShopItemAction::BUYANDUSE)) {
        return;
    }
    const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemCode);
    if (!item) {
        return;
    }
    speedupUsed = item->type == ItemType::SailSpeedUp || item->type == ItemType::SpeedUp ? 1 : 0;
    // The duration is that of a single item, so the count multiplies it: two items of 300 add 600,
    // and a later one of 60 brings the total to 660.
    totalSpeedupTime += count * item->Duration();
}

// Both ids must match: the task has to be the followed timer and the entry has to carry the
// current user's own id. Repeated help leaves the flag at 1.
void RunningJobCounters::OnHelpReceived(const base::Ref<TimerCalv>& timer, const AllianceHelpData& help) {
    if (timer && help.task_id == timer->TimerId() && help.user_id == Game().tracking->UserId()) {
        Help_received = 1;
    }
}

void RunningJobCounters::SetHelpRequested(const base::Ref<TimerCalv>& timer, const std::string& timerId) {
    if (timer && timer->TimerId() == timerId) {
        Help_used = 1;
    }
}

// Must run after the values were copied into a payload. Without it the next job would report the
// speed-ups and help of this one.
void RunningJobCounters::ResetCounters() {
    totalSpeedupTime = 0;
    speedupUsed = 0;
    Help_received = 0;
    Help_used = 0;
}

// The managers must exist by now. Each subscription made here needs its counterpart in OnUninit,
// with the same handler.
void BuildEndTrackEvent::OnInit() {
    Game().alliance->SubscribeToAllianceHelpOffered(this, &BuildEndTrackEvent::OnHelp);
    Game().buildings->SubscribeToBuildingUpdates(this, &BuildEndTrackEvent::OnBuildEnd);
    ConsumableManager::OnConsumableAction().Add(this, &BuildEndTrackEvent::OnConsumable);
    Game().timers->SubscribeToTimerComplete(this, &BuildEndTrackEvent::OnTimerComplete);
}

// Each manager is tested for null, so teardown also works once one of them is gone. The consumable
// event is reached through a static call and needs no such test.
void BuildEndTrackEvent::OnUninit() {
    if (Game().alliance) {
        Game().alliance->UnsubscribeToAllianceHelpOffered(this, &BuildEndTrackEvent::OnHelp);
    }
    if (Game().buildings) {
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &BuildEndTrackEvent::OnBuildEnd);
    }
    ConsumableManager::OnConsumableAction().Remove(this, &BuildEndTrackEvent::OnConsumable);
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerComplete(this, &BuildEndTrackEvent::OnTimerComplete);
    }
}

void BuildEndTrackEvent::OnConsumable(const std::string& itemCode, int count, ShopItemAction action,
                                      const std::string& timerId) {
    OnConsumableAction(timerBld, itemCode, count, action, timerId);
}

void BuildEndTrackEvent::OnHelp(const AllianceHelpData& help, const std::string& /*helperId*/) {
    OnHelpReceived(timerBld, help);
}

// Runs on each building update and has two tasks: at Start it picks the timer to follow, and at a
// finished construction or upgrade it fills the payload. An instant job is sent at once. A timed
// one leaves its payload in data for OnTimerComplete, which adds the duration.
void BuildEndTrackEvent::OnBuildEnd(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event) {
    if (event == BuildEvent::Start) {
        // The first owned construction or upgrade timer wins, so it must already be in the list
        // when Start is announced.
        for (const base::Ref<TimerCalv>& timer : TimersManager::Timers()) {
            if (timer->IsTimerOwner() && (timer->timerType() == TimerType::building_building ||
                                          timer->timerType() == TimerType::building_upgrade)) {
                timerBld = timer;
                initialTotalTime = base::ToInt(timer->InitialTotalTime());
                break;
            }
        }
    }
    if (!BuildingsManager::ConstructorOrUpdateFinised(action, event)) {
        return;
    }
    // A timer that is already complete has its saved entry removed here; one still running is left
    // to OnTimerComplete.
    if (timerBld && timerBld->IsComplete()) {
        tracking().EventsSaver->RemoveEvent(timerBld->TimerId(), timerBld->timerType());
    }
    const bool instant = event == BuildEvent::Instant;
    data = std::make_unique<BuildEndTrackEventData>();
    data->Build_id = instant ? CurrentId(BUILD_ID, saved().buildId) : tracking().EventsSaver->onGoingBuildingId;
    data->Building_name = building->codeName();
    // The design entry may be null, which is reported as type "-". The design time of the level
    // falls back to 0 in the same way below.
    const base::Ref<BuildingData> design = Design().buildingData->buildings.ValueOr(building->codeName());
    data->Building_type = design ? std::string(base::EnumName(design->GetBuildingType())) : "-";
    data->Building_level = building->level;
    data->Slot_id = building->slot_id;
    data->Instant_build = instant ? 1 : 0;
    data->Speedup_used = speedupUsed;
    data->Total_speedup_time = totalSpeedupTime;
    const base::Ref<BuildingLevel> level =
        Design().buildingData->GetBuildingLevel(building->building_code, building->level);
    data->Building_time = level ? level->build_time : 0;
    data->Help_used = Help_used;
    data->Help_received = Help_received;
    // An instant job has no timer to wait for, so its counters can be cleared now. Those of a
    // timed job must stay, because OnTimerComplete still reads totalSpeedupTime.
    if (instant) {
        SendEvent(std::move(data));
        ResetCounters();
    }
}

// Ends the followed job and ignores other timers. OnBuildEnd must have filled data before this
// runs: with no payload nothing is sent, though the counters and the timer are cleared all the
// same.
void BuildEndTrackEvent::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (!timerBld || timer != timerBld) {
        return;
    }
    tracking().EventsSaver->RemoveEvent(timer->TimerId(), timer->timerType());
    if (data) {
        data->Building_duration = base::RoundToInt(static_cast<float>(timer->TotalTime()));
        // Compares what the counted speed-ups leave of the initial time with the timer's final
        // total. With 600 at the start and 200 of speed-ups, 400 is expected: a total of 300 gives
        // 1, a total of 400 gives 0.
        data->Free_speedup = static_cast<double>(initialTotalTime - totalSpeedupTime) > timer->TotalTime() ? 1 : 0;
        SendEvent(std::move(data));
    }
    ResetCounters();
    timerBld = nullptr;
}

// Both quest helpers feed the same handler, so a jump from either can mark the next start as
// coming from a quest.
void BuildStartTrackEvent::OnInit() {
    Game().buildings->SubscribeToBuildingUpdates(this, &BuildStartTrackEvent::OnBuildStart);
    QuestsHelper::OnGoToQuestPosition().Add(this, &BuildStartTrackEvent::OnGoToQuestPosition);
    IdleTaskHelper::onGoToQuestPosition().Add(this, &BuildStartTrackEvent::OnGoToQuestPosition);
}

void BuildStartTrackEvent::OnUninit() {
    if (Game().buildings) {
        Game().buildings->UnsubscribeFromBuildingUpdates(this, &BuildStartTrackEvent::OnBuildStart);
    }
    QuestsHelper::OnGoToQuestPosition().Remove(this, &BuildStartTrackEvent::OnGoToQuestPosition);
    IdleTaskHelper::onGoToQuestPosition().Remove(this, &BuildStartTrackEvent::OnGoToQuestPosition);
}

void BuildStartTrackEvent::OnBuildStart(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event) {
    // Made before the filter below, so an update that is no start leaves an empty payload in
    // _data.
    _data = std::make_unique<BuildStartTrackEventData>();
    const bool built = action == BuildAction::Construct || action == BuildAction::Upgrade;
    if (!built || (event != BuildEvent::Start && event != BuildEvent::Instant)) {
        return;
    }
    const base::Ref<BuildingData> design = Design().buildingData->buildings.ValueOr(building->codeName());
    _data->Build_id = CurrentId(BUILD_ID, saved().buildId);
    _data->Building_name = design ? LM::_(design->name) : building->codeName();
    // The level reported is the one being reached. At Start the building still has its old level,
    // so 4 is sent as 5; after an instant job it already stands at 5 and is sent unchanged.
    _data->Building_level = event == BuildEvent::Instant ? building->level : building->level + 1;
    _data->Last_action = _lastMenu;
    SendEvent(std::make_unique<BuildStartTrackEventData>(*_data));
    // The origin holds for one start only. Without this step, later starts would also be reported
    // as coming from the quest.
    _lastMenu = "Building";
}

// Quests of other types leave the remembered menu as it is.
void BuildStartTrackEvent::OnGoToQuestPosition(QuestType type) {
    if (type == QuestType::BUILD || type == QuestType::UPGRADE) {
        _lastMenu = std::string(base::EnumName(MenuNames::Quest));
    }
}

// Timer creation is the only place in this class that sets researchTimer, so the subscription must
// stand before a research begins.
void ResearchTrackEvent::OnInit() {
    Game().alliance->SubscribeToAllianceHelpOffered(this, &ResearchTrackEvent::OnHelp);
    Game().research->onResearchEvent.Add(this, &ResearchTrackEvent::TrackEventResearchComplete);
    Game().timers->SubscribeToTimerCreate(this, &ResearchTrackEvent::OnTimerStart);
    Game().timers->SubscribeToTimerComplete(this, &ResearchTrackEvent::OnTimerComplete);
    ConsumableManager::OnConsumableAction().Add(this, &ResearchTrackEvent::OnConsumable);
}

void ResearchTrackEvent::OnUninit() {
    if (Game().alliance) {
        Game().alliance->UnsubscribeToAllianceHelpOffered(this, &ResearchTrackEvent::OnHelp);
    }
    if (Game().research) {
        Game().research->onResearchEvent.Remove(this, &ResearchTrackEvent::TrackEventResearchComplete);
    }
    if (Game().timers) {
        Game().timers->UnsubscribeFromTimerCreate(this, &ResearchTrackEvent::OnTimerStart);
        Game().timers->UnsubscribeFromTimerComplete(this, &ResearchTrackEvent::OnTimerComplete);
    }
    ConsumableManager::OnConsumableAction().Remove(this, &ResearchTrackEvent::OnConsumable);
}

// A later research timer replaces the one followed before. The counters are not touched here,
// since TrackEventResearchComplete clears them.
void ResearchTrackEvent::OnTimerStart(const base::Ref<TimerCalv>& timer) {
    if (timer->IsTimerOwner() && timer->timerType() == TimerType::research_research) {
        researchTimer = timer;
    }
}

void ResearchTrackEvent::OnConsumable(const std::string& itemCode, int count, ShopItemAction action,
                                      const std::string& timerId) {
    // Has to come first: it sets speedupUsed for both kinds of speed-up, and the step below then
    // takes the flag back for SailSpeedUp. In the other order the flag would end at 1.
    OnConsumableAction(researchTimer, itemCode, count, action, timerId);
    // Of the speed-ups, only those of time count for a research.
    if (researchTimer && timerId == researchTimer->TimerId()) {
        const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(itemCode);
        if (item && item->type == ItemType::SailSpeedUp) {
            speedupUsed = 0;
        }
    }
}

void ResearchTrackEvent::OnHelp(const AllianceHelpData& help, const std::string& /*helperId*/) {
    OnHelpReceived(researchTimer, help);
}

// Goes on in two cases: a timer is followed, or the research was instant. A timed completion with
// no followed timer is dropped, which also stops a second report of a job already sent, because
// the timer is cleared at the end.
void ResearchTrackEvent::TrackEventResearchComplete(const ResearchEventArgs& args, bool instant,
                                                    const std::string& /*timerId*/) {
    if (researchTimer) {
        // Needed when this runs before OnTimerComplete: researchTimer is cleared below, so that
        // handler would no longer recognise the timer and remove its saved entry.
        if (researchTimer->IsComplete()) {
            tracking().EventsSaver->RemoveEvent(researchTimer->TimerId(), researchTimer->timerType());
        }
    } else if (!instant) {
        return;
    }
    const ResearchInfo& research = args.research;
    const base::Ref<ResearchData> design = Design().researchData->researches.ValueOr(research.research_code);
    const base::Ref<ResearchLevel> level =
        Design().researchData->GetResearchLevel(research.research_code, research.level);
    data = std::make_unique<ResearchTrackEventData>();
    data->Research_id = CurrentId(RESEARCH_ID, saved().researchId);
    data->Research_tree = design ? design->category : "-";
    data->Research_name = design ? design->name : research.research_code;
    data->Research_level = research.level;
    data->Instant_research = instant ? 1 : 0;
    data->Speedup_used = speedupUsed;
    data->Total_speedup_time = totalSpeedupTime;
    data->Research_time = level ? level->research_time : 0;
    // Must be read before the timer is let go below. An instant research without a timer reports
    // 0.
    data->Research_duration = researchTimer ? base::ToInt(researchTimer->TimeElapsed()) : 0;
    data->Help_used = Help_used;
    data->Help_received = Help_received;
    data->Install_date = saved().installDate;
    SendEvent(std::make_unique<ResearchTrackEventData>(*data));
    ResetCounters();
    researchTimer = nullptr;
}

// Removes the saved entry and nothing else. researchTimer has to stay set here, or
// TrackEventResearchComplete would drop the timed completion when it comes afterwards.
void ResearchTrackEvent::OnTimerComplete(const base::Ref<TimerCalv>& timer) {
    if (researchTimer && timer == researchTimer) {
        tracking().EventsSaver->RemoveEvent(timer->TimerId(), timer->timerType());
    }
}

}  // namespace tidecrown
