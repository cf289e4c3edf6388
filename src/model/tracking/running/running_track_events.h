/*
 * Declares the tracking events for building and research jobs, with the payloads they send. The
 * two end events inherit RunningJobCounters, which gathers speed-ups and help while a job runs;
 * each passes its own timer in, so the base holds none. The handlers are reached through
 * subscriptions made in OnInit, so nothing is tracked before that has run.
 */
#pragma once

#include <memory>
#include <string>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

// Declarations are enough here: the structs are used through references and handles, and a scoped
// enum has a known size even before its values are listed.
class TimerCalv;
struct AllianceHelpData;
struct BuildingInfo;
enum class BuildAction;
enum class BuildEvent;
enum class QuestType;
enum class ShopItemAction;

struct BuildEndTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(BuildEndTrackEventData);

    TrackText Build_id;
    TrackText Building_name;
    TrackText Building_type;
    int Building_level = 0;
    int Slot_id = 0;
    int Instant_build = 0;
    int Speedup_used = 0;
    int Total_speedup_time = 0;
    // 1 when the timer ended sooner than the counted speed-ups account for. An instant build is
    // sent before this is worked out and keeps 0.
    int Free_speedup = 0;
    // The time the design data gives for the level, whereas Building_duration is the timer's own
    // total at its end.
    int Building_time = 0;
    int Building_duration = 0;
    int Help_used = 0;
    int Help_received = 0;
};
// The list repeats the member names, so a field added or renamed above needs the same change here.
JSON_DERIVED_FIELDS(BuildEndTrackEventData, SimpleTrackEventData, Build_id, Building_name, Building_type,
                    Building_level, Slot_id, Instant_build, Speedup_used, Total_speedup_time, Free_speedup,
                    Building_time, Building_duration, Help_used, Help_received);

/// Not registered: no family sends it.
struct BuildStartTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(BuildStartTrackEventData);

    TrackText Build_id;
    TrackText Building_name;
    int Building_level = 0;
    // Either "Building" or the enum name of the Quest menu.
    TrackText Last_action;
};
JSON_DERIVED_FIELDS(BuildStartTrackEventData, SimpleTrackEventData, Build_id, Building_name, Building_level,
                    Last_action);

/// What a running job gathers until it ends: the speed-ups used on its timer and the alliance's help.
struct RunningJobCounters {
    int totalSpeedupTime = 0;
    // Like the two help fields below, a flag of 0 or 1 and not a count.
    int speedupUsed = 0;
    int Help_received = 0;
    int Help_used = 0;

    // This method and the next two take the job's timer as an argument. A null timer or an id that
    // belongs to another one leaves the counters as they are.
    void OnConsumableAction(const base::Ref<TimerCalv>& timer, const std::string& itemCode, int count,
                            ShopItemAction action, const std::string& timerId);
    void OnHelpReceived(const base::Ref<TimerCalv>& timer, const AllianceHelpData& help);
    void SetHelpRequested(const base::Ref<TimerCalv>& timer, const std::string& timerId);
    void ResetCounters();
};

/// Every construction and upgrade of the city, when it ends.
class BuildEndTrackEvent final : public BaseTrackEvent, public RunningJobCounters {
public:
    // Hides the two-argument method of the base class, so the call must name RunningJobCounters to
    // reach it.
    void SetHelpRequested(const std::string& timerId) { RunningJobCounters::SetHelpRequested(timerBld, timerId); }

    // Filled when the building is finished and given away on sending. In between it holds a timed
    // job that still waits for its timer.
    std::unique_ptr<BuildEndTrackEventData> data;
    // Taken from the timer at Start, as a base for judging the final total at completion.
    int initialTotalTime = 0;
    // Null until a timed job is followed, and again after its completion.
    base::Ref<TimerCalv> timerBld;

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnBuildEnd(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);
    void OnConsumable(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);
    void OnHelp(const AllianceHelpData& help, const std::string& helperId);
};

/// Every start of a construction or an upgrade, and where the player came from to it. It is not among the families
/// that the manager runs, so nothing of it is sent.
class BuildStartTrackEvent final : public BaseTrackEvent {
public:
    void OnBuildStart(const base::Ref<BuildingInfo>& building, BuildAction action, BuildEvent event);
    void OnGoToQuestPosition(QuestType type);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    std::unique_ptr<BuildStartTrackEventData> _data;
    // Survives updates that send nothing; only a start that is sent sets it back.
    std::string _lastMenu = "Building";
};

struct ResearchEventArgs;

struct ResearchTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(ResearchTrackEventData);

    TrackText Research_id;
    TrackText Research_tree;
    TrackText Research_name;
    int Research_level = 0;
    int Instant_research = 0;
    int Speedup_used = 0;
    int Total_speedup_time = 0;
    std::int64_t Research_time = 0;
    int Research_duration = 0;
    int Help_used = 0;
    int Help_received = 0;
    TrackText Install_date;
};
JSON_DERIVED_FIELDS(ResearchTrackEventData, SimpleTrackEventData, Research_id, Research_tree, Research_name,
                    Research_level, Instant_research, Speedup_used, Total_speedup_time, Research_time,
                    Research_duration, Help_used, Help_received, Install_date);

/// Every research level that the player reaches, instantly or at the end of its timer.
class ResearchTrackEvent final : public BaseTrackEvent, public RunningJobCounters {
public:
    void SetHelpRequested(const std::string& timerId) { RunningJobCounters::SetHelpRequested(researchTimer, timerId); }
    // The one method that sends the payload and clears researchTimer; OnTimerComplete leaves both
    // alone.
    void TrackEventResearchComplete(const ResearchEventArgs& args, bool instant, const std::string& timerId);

    // Still holds the last payload after sending, because a copy goes out. Unlike in
    // BuildEndTrackEvent, a value here does not mean that a job is waiting.
    std::unique_ptr<ResearchTrackEventData> data;
    base::Ref<TimerCalv> researchTimer;

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnTimerStart(const base::Ref<TimerCalv>& timer);
    void OnTimerComplete(const base::Ref<TimerCalv>& timer);
    void OnConsumable(const std::string& itemCode, int count, ShopItemAction action, const std::string& timerId);
    void OnHelp(const AllianceHelpData& help, const std::string& helperId);
};

}  // namespace tidecrown
