/*
 * Turns quest, game event, flame and tutorial progress into tracking records. Most trackers here
 * subscribe a handler in OnInit and remove it in OnUninit; the handler draws an id through NextId,
 * fills a payload and moves it into SendEvent. EventStartTrackEvent works differently: LoadData
 * restores the keys of events already told, and EventStartTrack sends a record only for a key not
 * among them. Its EventKey and EventType also serve the milestone tracker, so both kinds of record
 * describe an event alike.
 */
#include "model/tracking/events/progress_track_events.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/cargo_quests_data.h"
#include "model/designdata/tables/flame_data.h"
#include "model/designdata/tables/modifiers_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/eternal_flame.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/game_event_manager.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/events/quests/quests_manager.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/events/timed_reward_manager.h"
#include "model/game/game_manager.h"
#include "model/game/tutorial_state.h"
#include "model/network/messages/cargo_quest_item.h"
#include "model/network/messages/game_event_messages.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/store/online_services_manager.h"
#include "model/text/formatter.h"
#include "model/tracking/store/shop_track_events.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

// Quests

void QuestsTrackEvent::OnInit() {
    // Neither pointer is tested, so the quest manager and the cargo manager must both exist before
    // this runs.
    Game().questsManager->OnQuestTracker.Add(this, &QuestsTrackEvent::OnQuestTracker);
    Game().cargo->OnCargoQuestTrack.Add(this, &QuestsTrackEvent::OnCargoQuestTracker);
}

// Each manager is tested because it may already be gone at shutdown. Remove has to name the same
// object and method as Add, or the subscription would outlive this tracker.
void QuestsTrackEvent::OnUninit() {
    if (Game().questsManager) {
        Game().questsManager->OnQuestTracker.Remove(this, &QuestsTrackEvent::OnQuestTracker);
    }
    if (Game().cargo) {
        Game().cargo->OnCargoQuestTrack.Remove(this, &QuestsTrackEvent::OnCargoQuestTracker);
    }
}

namespace {

// Every status other than Achieved reads as "Claimed", so a new status that reaches the handlers
// needs its own case here.
std::string StatusName(QuestStatus status) {
    return status == QuestStatus::Achieved ? "Achieved" : "Claimed";
}

}  // namespace

void QuestsTrackEvent::OnQuestTracker(const QuestInstanceData& quest, QuestStatus status) {
    auto data = std::make_unique<QuestsTrackEventData>();
    data->Quest_id = NextId(QUEST_ID, saved().questId);
    // Without quest data the name, type and rating keep the payload's defaults, and the record is
    // still sent.
    if (quest.QuestData) {
        data->Quest_name = quest.QuestData->name;
        data->Quest_type = std::string(base::EnumName(quest.QuestData->QuestType));
        data->Quest_rating = quest.QuestData->display_priority;
    }
    data->Quest_requirements = base::ToLower(QuestsHelper::GetShortDescriptionText(&quest));
    data->Quest_status = StatusName(status);
    data->Quest_menu = std::string(base::EnumName(MenuNames::Quest));
    SendEvent(std::move(data));
}

void QuestsTrackEvent::OnCargoQuestTracker(const CargoQuestItem& quest, QuestStatus status, CargoType cargoType) {
    const std::string kind = base::ToLower(base::EnumName(cargoType));
    auto data = std::make_unique<QuestsTrackEventData>();
    // Uses the same saved counter as OnQuestTracker, so ordinary and cargo quests share one run of
    // ids.
    data->Quest_id = NextId(QUEST_ID, saved().questId);
    data->Quest_name = Design().timedQuestsData->questRarity.ValueOr(quest.GetRarity());
    // For cargo this field carries the quest's time, rounded to a whole number and written as
    // text, not a description.
    data->Quest_requirements = std::to_string(base::RoundToInt(quest.time));
    data->Quest_type = kind;
    data->Quest_rating = 0;
    data->Quest_status = StatusName(status);
    // Only the kind is lower case; the menu name keeps the spelling of its enumerator, with one
    // space between them.
    data->Quest_menu = kind + " " + std::string(base::EnumName(MenuNames::Cargo));
    SendEvent(std::move(data));
}

// Game events

std::string EventStartTrackEvent::EventKey(const GameEventResponseData& event) {
    // The start time is part of the key, so an event that returns under the same _id at another
    // time counts as a new one.
    return event._id + base::ToText(event.start_time);
}

// The first challenge alone decides the type. "Missing!!" covers both an event without challenges
// and a first challenge that has no type entry.
std::string EventStartTrackEvent::EventType(const GameEventResponseData& event) {
    if (event.challenge.empty()) {
        return "Missing!!";
    }
    const std::string* type = event.challenge.begin()->second.Find(GameEventResponseData::KEY_TYPE);
    return type ? *type : "Missing!!";
}

void EventStartTrackEvent::LoadData() {
    if (PlayerPrefsManager::HasKey(TRACKED_EVENTS_IDS)) {
        // If the stored value cannot be read as a list, the one in memory is kept.
        _trackedEvents =
            PlayerPrefsManager::GetObject<std::vector<std::string>>(TRACKED_EVENTS_IDS).value_or(_trackedEvents);
    }
    // A list of exactly the limit is kept; one entry more clears both the stored copy and the one
    // in memory, and the record of told events starts afresh. The size is checked only on loading,
    // not when a key is added.
    if (_trackedEvents.size() > EVENTS_IDS_LIST_LIMIT) {
        PlayerPrefsManager::DeleteKey(TRACKED_EVENTS_IDS);
        _trackedEvents.clear();
    }
    // Set even when nothing was stored, since an empty list is a valid result of loading.
    _hasData = true;
}

void EventStartTrackEvent::EventStartTrack(const GameEventResponseData& event, std::int64_t secondsLeft) {
    const std::string key = EventKey(event);
    // Leaves before NextId is called, so a repeated call for a known event uses up no id.
    if (std::ranges::find(_trackedEvents, key) != _trackedEvents.end()) {
        return;
    }
    auto data = std::make_unique<EventStartTrackEventData>();
    data->Event_start_id = NextId(EVENT_START_ID, saved().eventStartId);
    data->Event_uid = key;
    data->Event_category = event.category;
    data->Event_type = EventType(event);
    data->Event_name = event.name;
    data->Start_time = TrackingManager::ShortDateTime(event.start_time);
    data->Install_date = saved().installDate;
    data->Event_duration = base::ToInt(event.event_duration);
    data->Duration_remaining = LowBits(secondsLeft);
    data->Milestone1 = LowBits(event.milestone_1_points);
    data->Milestone2 = LowBits(event.milestone_2_points);
    data->Milestone3 = LowBits(event.milestone_3_points);
    SendEvent(std::move(data));
    // The key is remembered after sending and saved at once, so a restart does not tell the event
    // again. Saving it first could lose the record if the app stopped in between.
    _trackedEvents.push_back(key);
    PlayerPrefsManager::SetObjectAndSave(TRACKED_EVENTS_IDS, _trackedEvents);
}

void EventMilestoneTrackEvent::OnInit() {
    Game().gameEventManager->OnGameEventMilestoneReached.Add(this, &EventMilestoneTrackEvent::EventMilestoneTrack);
}

void EventMilestoneTrackEvent::OnUninit() {
    if (Game().gameEventManager) {
        Game().gameEventManager->OnGameEventMilestoneReached.Remove(this,
                                                                    &EventMilestoneTrackEvent::EventMilestoneTrack);
    }
}

void EventMilestoneTrackEvent::EventMilestoneTrack(const GameEventResponseData& event, int milestone) {
    // The signal brings only the event and the milestone, so the time left is worked out here;
    // EventStartTrack is handed its seconds by the caller.
    const GameEventTimeData time = Game().gameEventManager->GetGameEventTimeData(event, 0);
    auto data = std::make_unique<EventMilestoneTrackEventData>();
    data->Event_milestone_id = NextId(EVENT_MILESTONE_ID, saved().eventMilestoneId);
    // The same key as in the start record, which lets a milestone be matched to the start of its
    // event.
    data->Event_uid = EventStartTrackEvent::EventKey(event);
    data->Event_category = event.category;
    data->Event_type = EventStartTrackEvent::EventType(event);
    data->Event_name = event.name;
    data->Install_date = saved().installDate;
    data->Event_duration = base::ToInt(event.event_duration);
    data->Duration_remaining = LowBits(time.timeLeftUntillEventEnd);
    data->Milestone_reached = milestone;
    SendEvent(std::move(data));
}

// The flame

void EternalFlameTrackEvent::OnInit() {
    // Reaches the flame through timedRewards, so both must be set up before this tracker is.
    Game().timedRewards->eternalFlame->OnflameRewardCollected.Add(this,
                                                                  &EternalFlameTrackEvent::TrackFlameRewardCollected);
}

void EternalFlameTrackEvent::OnUninit() {
    if (Game().timedRewards) {
        Game().timedRewards->eternalFlame->OnflameRewardCollected.Remove(
            this, &EternalFlameTrackEvent::TrackFlameRewardCollected);
    }
}

void EternalFlameTrackEvent::TrackFlameRewardCollected(FlameState /*state*/, int streak) {
    auto data = std::make_unique<EternalFlameTrackEventData>();
    data->Flame_id = NextId(FLAME_ID, saved().flameId);
    data->Streak = streak;
    // These dashes stay when the streak has no reward row or its row has no modifier.
    data->Bonus_name = "-";
    data->Bonus_amount = "-";
    const base::Ref<FlameStreakRewards> reward = Design().flameData->streakRewards.ValueOr(streak);
    if (reward && !reward->modifier.empty()) {
        // Only the first modifier is reported, even if the row holds several. When its code is not
        // found, the name is "-" but the amount is still given.
        const auto& [code, value] = *reward->modifier.begin();
        const base::Ref<ModifierData> modifier = Design().modifiersData->FindModifier(code);
        data->Bonus_name = modifier ? modifier->lirra_key : "-";
        data->Bonus_amount = Formatter::FormatStat(value);
    }
    SendEvent(std::move(data));
}

// The tutorial

void FTUETrackEvent::OnInit() {
    Game().tutorial->OnStepSucceeded.Add(this, &FTUETrackEvent::OnTutorial);
}

void FTUETrackEvent::OnUninit() {
    if (Game().tutorial) {
        Game().tutorial->OnStepSucceeded.Remove(this, &FTUETrackEvent::OnTutorial);
    }
}

void FTUETrackEvent::OnTutorial(const std::optional<std::string>& description) {
    // Runs before the description is tested, so a step without one still draws an id although no
    // record is sent.
    const std::string stepId = NextId(TUTORIAL_STEP_ID, saved().tutorialStepId);
    if (!description) {
        return;
    }
    // The first line becomes the type and the last the step name: "Intro\nBuild\nFinish" gives
    // type "Intro" and name "Finish". A single line serves as both, and an empty last line turns
    // the name into "-".
    const std::vector<std::string> lines = base::Split(*description, "\n");
    data = std::make_unique<FTUETrackEventData>();
    data->Step_id = stepId;
    data->Step_name = lines.empty() || lines.back().empty() ? std::string("-") : lines.back();
    data->Tutorial_type = lines.empty() ? std::string() : lines.front();
    // Sends a copy because SendEvent takes ownership of what it is given, while the member is
    // still read below to recognise the final step.
    SendEvent(std::make_unique<FTUETrackEventData>(*data));
    // The last step is told three times: as the ordinary record above, as a flyer event and as a
    // custom event through facebookManager. The comparison is exact, so the step's last line must
    // match FINAL_STEP.
    if (data->Step_name == FINAL_STEP) {
        SendFlyerEvent(AF_EVENT_NAME, std::make_unique<CustomTrackFlyerEventData>());
        Game().onlineServices->facebookManager->SendCustomEvent(FB_EVENT_NAME);
    }
}

}  // namespace tidecrown
