/*
 * Holds the record for slow game-server calls and the family that gathers it. OnRequest and
 * OnResponse are tied together by an int id, and _onGoingRequests is keyed by the same type.
 * Addresses already sent and addresses still waiting for a recurrence sit in two further members,
 * which outside code can only read through the const accessors.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/json.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

struct SlowCallTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(SlowCallTrackEventData);

    TrackText URL;
    // These are int, while Durations holds float seconds: a value of 0.35 copied across without
    // scaling would become 0.
    int Total_duration_min = 0, Total_duration_max = 0, Total_duration_average = 0;
    int Process_duration_min = 0, Process_duration_max = 0, Process_duration_average = 0;
    int Travel_duration_min = 0, Travel_duration_max = 0, Travel_duration_average = 0;
};
JSON_FIELDS(SlowCallTrackEventData, URL, Total_duration_min, Total_duration_max, Total_duration_average,
            Process_duration_min, Process_duration_max, Process_duration_average, Travel_duration_min,
            Travel_duration_max, Travel_duration_average);

/// Game-server calls that are slow: at once above half a second, or after five calls above a tenth. Each address is
/// told once until the recordings are cleaned.
class SlowCallTrackEvent final : public BaseTrackEvent {
public:
    static constexpr float DETECTION_THRESHOLD = 0.1f;   // seconds
    // A call of 0.6 s is above this limit at once, while one of 0.2 s is above DETECTION_THRESHOLD
    // alone and has to recur.
    static constexpr float RECURRENCY_THRESHOLD = 0.5f;  // seconds
    static constexpr size_t MAX_REPRO_RATE = 5;
    static constexpr const char* TRACKING_SLOW_CALLS_HISTORY = "TRACKING_SLOW_CALLS_HISTORY";
    static constexpr const char* TRACKING_WAINTING_FOR_RECCURENCY = "TRACKING_WAINTING_FOR_RECCURENCY";

    /// Seconds.
    struct Durations {
        float Total = 0;
        float Process = 0;
        float Travel = 0;
    };

    void LoadPreviousData();
    void CleanRecordins();
    void OnRequest(int id, float time);
    void OnResponse(int id, const std::string& url, float time, float processing);

    // Hands out the live list and not a copy, so a caller that keeps the reference sees later
    // changes.
    [[nodiscard]] const std::vector<std::string>& SentSlowCallURLs() const { return _sentSlowCallURLs; }
    [[nodiscard]] const std::map<std::string, std::map<int, Durations>>& WaitingURLs() const {
        return _waintingForRecurrencyURLs;
    }

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void TrackSlowCallEvent(const std::string& url, float call, float process);
    void SendData(std::unique_ptr<SlowCallTrackEventData> data);
    void SaveHistory() const;
    void SaveWaitingForReccurency() const;

    std::map<int, float> _onGoingRequests;
    std::vector<std::string> _sentSlowCallURLs;
    // Address first, then an int key; a map holds one Durations for each key, so writing the same
    // key again replaces the old one.
    std::map<std::string, std::map<int, Durations>> _waintingForRecurrencyURLs;
};
JSON_FIELDS(SlowCallTrackEvent::Durations, Total, Process, Travel);

}  // namespace tidecrown
