/*
 * Declares the payloads and sender classes that report player progress: quests, timed game events,
 * a streak flame and the tutorial. Each payload extends SimpleTrackEventData and is paired with a
 * field list, while each sender extends BaseTrackEvent and takes game objects or plain values as
 * input. Four of the five senders override OnInit and OnUninit; the event-start sender does not
 * and is driven by direct calls. That sender and the tutorial one also hold state between calls.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

class QuestInstanceData;
struct CargoQuestItem;
struct GameEventResponseData;
// The enums are declared without their values, which fixes their underlying type as int. That is
// enough to pass them by value below, but their definitions must keep int or they will clash with
// these declarations.
enum class CargoType;
enum class FlameState;
enum class QuestStatus;

struct QuestsTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(QuestsTrackEventData);

    TrackText Quest_id;
    TrackText Quest_name;
    TrackText Quest_requirements;
    TrackText Quest_type;
    int Quest_rating = 0;
    TrackText Quest_status;
    TrackText Quest_menu;
};
// The list names the struct's own fields one by one and gives the base type separately, so a field
// added or renamed above has to be changed here too. The same holds for the other payloads.
JSON_DERIVED_FIELDS(QuestsTrackEventData, SimpleTrackEventData, Quest_id, Quest_name, Quest_requirements, Quest_type,
                    Quest_rating, Quest_status, Quest_menu);

struct EventStartTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(EventStartTrackEventData);

    TrackText Event_start_id;
    TrackText Event_uid;
    TrackText Event_category;
    TrackText Event_type;
    TrackText Event_name;
    TrackText Start_time;
    TrackText Install_date;
    int Event_duration = 0;
    // Numbers in these payloads start at 0, so one that was not filled in looks the same as a real
    // zero.
    int Duration_remaining = 0;
    int Milestone1 = 0;
    int Milestone2 = 0;
    int Milestone3 = 0;
};
JSON_DERIVED_FIELDS(EventStartTrackEventData, SimpleTrackEventData, Event_start_id, Event_uid, Event_category,
                    Event_type, Event_name, Start_time, Install_date, Event_duration, Duration_remaining, Milestone1,
                    Milestone2, Milestone3);

struct EventMilestoneTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(EventMilestoneTrackEventData);

    TrackText Event_milestone_id;
    TrackText Event_uid;
    TrackText Event_category;
    TrackText Event_type;
    TrackText Event_name;
    TrackText Install_date;
    int Event_duration = 0;
    int Duration_remaining = 0;
    // A single number stands here where EventStartTrackEventData has three, because this payload
    // is about one milestone.
    int Milestone_reached = 0;
};
JSON_DERIVED_FIELDS(EventMilestoneTrackEventData, SimpleTrackEventData, Event_milestone_id, Event_uid, Event_category,
                    Event_type, Event_name, Install_date, Event_duration, Duration_remaining, Milestone_reached);

struct EternalFlameTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(EternalFlameTrackEventData);

    TrackText Flame_id;
    int Streak = 0;
    TrackText Bonus_name;
    // Text, unlike Streak, so it can hold an amount that is already formatted.
    TrackText Bonus_amount;
};
JSON_DERIVED_FIELDS(EternalFlameTrackEventData, SimpleTrackEventData, Flame_id, Streak, Bonus_name, Bonus_amount);

struct FTUETrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(FTUETrackEventData);

    TrackText Step_id;
    TrackText Step_name;
    TrackText Tutorial_type;
};
JSON_DERIVED_FIELDS(FTUETrackEventData, SimpleTrackEventData, Step_id, Step_name, Tutorial_type);

/// Mentor quests and cargo quests, when achieved and when claimed.
class QuestsTrackEvent final : public BaseTrackEvent {
public:
    void OnQuestTracker(const QuestInstanceData& quest, QuestStatus status);
    // The cargo type is a separate argument, so the caller has to supply it next to the item.
    void OnCargoQuestTracker(const CargoQuestItem& quest, QuestStatus status, CargoType cargoType);

protected:
    void OnInit() override;
    void OnUninit() override;
};

/// The first sight of each run of a game event, remembered across restarts.
class EventStartTrackEvent final : public BaseTrackEvent {
public:
    static constexpr const char* TRACKED_EVENTS_IDS = "TRACKED_EVENTS_IDS";
    static constexpr size_t EVENTS_IDS_LIST_LIMIT = 20;

    void LoadData();
    // The time left is 64-bit while Duration_remaining is an int, so storing it there means
    // narrowing it.
    void EventStartTrack(const GameEventResponseData& event, std::int64_t secondsLeft);
    [[nodiscard]] bool HasData() const { return _hasData; }

    /// The definition and its start: one key per run.
    [[nodiscard]] static std::string EventKey(const GameEventResponseData& event);
    /// The "Type" of the first challenge.
    [[nodiscard]] static std::string EventType(const GameEventResponseData& event);

private:
    std::vector<std::string> _trackedEvents;
    // False on a new object, so HasData answers no until the class sets it.
    bool _hasData = false;
};

/// Milestone rewards of game events, once claimed.
class EventMilestoneTrackEvent final : public BaseTrackEvent {
public:
    void EventMilestoneTrack(const GameEventResponseData& event, int milestone);

protected:
    void OnInit() override;
    void OnUninit() override;
};

/// The flame's streak rewards.
class EternalFlameTrackEvent final : public BaseTrackEvent {
public:
    void TrackFlameRewardCollected(FlameState state, int streak);

protected:
    void OnInit() override;
    void OnUninit() override;
};

/// Each tutorial step that succeeds; the last one also tells the partners that the tutorial is done.
class FTUETrackEvent final : public BaseTrackEvent {
public:
    static constexpr const char* FINAL_STEP = "Redirect to Mentor Quest";
    static constexpr const char* AF_EVENT_NAME = "af_tutorial_completion";
    static constexpr const char* FB_EVENT_NAME = "fb_tutorial_completion";

    /// `description` as `TutorialState::OnStepSucceeded` gives it.
    void OnTutorial(const std::optional<std::string>& description);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    // Owned by this object and null until a payload is made.
    std::unique_ptr<FTUETrackEventData> data;
};

}  // namespace tidecrown
