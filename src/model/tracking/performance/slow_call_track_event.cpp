/*
 * Times server calls and reports URLs that are slow. OnRequest stores the start by request id, and
 * OnResponse takes the difference and passes calls above the detection threshold to
 * TrackSlowCallEvent. A very slow first call is sent at once, while milder ones wait until the
 * same URL has been slow often enough or is very slow once. A reported URL joins a history and is
 * not reported again while it stays there. The history and the waiting measurements are kept in
 * the player preferences, and LoadPreviousData brings them back.
 */
#include "model/tracking/performance/slow_call_track_event.h"

#include <algorithm>

#include "model/game/game_manager.h"
#include "model/network/online_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/network/requests_manager.h"

namespace tidecrown {
namespace {

// Cuts off the fraction: 1.2345 s gives 1234.
int Milliseconds(float seconds) {
    return static_cast<int>(seconds * 1000.0f);
}

}  // namespace

void SlowCallTrackEvent::OnInit() {
    // The online manager must exist by now; only OnUninit allows for its absence.
    RequestsManager& requests = Game().online->RequestsManager();
    requests.onServerRequest.Add(this, &SlowCallTrackEvent::OnRequest);
    requests.onServerResponse.Add(this, &SlowCallTrackEvent::OnResponse);
}

void SlowCallTrackEvent::OnUninit() {
    if (Game().online) {
        RequestsManager& requests = Game().online->RequestsManager();
        requests.onServerRequest.Remove(this, &SlowCallTrackEvent::OnRequest);
        requests.onServerResponse.Remove(this, &SlowCallTrackEvent::OnResponse);
    }
}

// If an id comes twice while it is still open, the first start time stays.
void SlowCallTrackEvent::OnRequest(int id, float time) {
    _onGoingRequests.try_emplace(id, time);
}

// `time` must come from the same clock as in OnRequest, in seconds. A response whose request was
// not seen is ignored, as there is no start to measure from.
void SlowCallTrackEvent::OnResponse(int id, const std::string& url, float time, float processing) {
    const auto found = _onGoingRequests.find(id);
    if (found == _onGoingRequests.end()) {
        return;
    }
    const float call = time - found->second;
    // What is left of the call after processing counts as travel, and it would be negative here.
    if (call < processing) {
        return;
    }
    if (call > DETECTION_THRESHOLD) {
        TrackSlowCallEvent(url, call, processing);
    }
    _onGoingRequests.erase(id);
}

void SlowCallTrackEvent::TrackSlowCallEvent(const std::string& url, float call, float process) {
    // One record for a URL is enough, so further calls are not even measured against the second
    // threshold.
    if (std::ranges::find(_sentSlowCallURLs, url) != _sentSlowCallURLs.end()) {
        return;
    }
    const auto waiting = _waintingForRecurrencyURLs.find(url);
    // A single call has no spread, so minimum, maximum and average are equal. A call of 3.5 s with
    // 1 s of processing gives 3500, 1000 and 2500 for total, process and travel.
    if (call > RECURRENCY_THRESHOLD && waiting == _waintingForRecurrencyURLs.end()) {
        auto data = std::make_unique<SlowCallTrackEventData>();
        data->URL = url;
        data->Total_duration_min = data->Total_duration_max = data->Total_duration_average = Milliseconds(call);
        data->Process_duration_min = data->Process_duration_max = data->Process_duration_average =
            Milliseconds(process);
        data->Travel_duration_min = data->Travel_duration_max = data->Travel_duration_average =
            Milliseconds(call - process);
        SendData(std::move(data));
        return;
    }
    if (waiting == _waintingForRecurrencyURLs.end()) {
        // First slow call of this URL, not slow enough to be sent alone. It is saved at once so
        // that the count goes on after a restart.
        _waintingForRecurrencyURLs[url][0] = {call, process, call - process};
        SaveWaitingForReccurency();
        base::Log::Info("[Tracking] Logged URL: {0}\nCallDuration: {1}\nRepro: {2}\n", url, call * 1000, 1);
        return;
    }
    std::map<int, Durations>& entries = waiting->second;
    // The first entry has the key 0 and the next ones their count, so the keys run 0, 2, 3, ...
    entries[static_cast<int>(entries.size()) + 1] = {call, process, call - process};
    base::Log::Info("[Tracking] Logged URL: {0}\nCall Duration: {1}\nRepro: {2}\n", url, call * 1000, entries.size());
    // Either one very slow call or the full number of measurements ends the wait. Both go through
    // the same summary, so the earlier, milder calls are part of it.
    if (call > RECURRENCY_THRESHOLD || entries.size() == MAX_REPRO_RATE) {
        // Minimum and maximum start from a real measurement, since a start at 0 would keep the
        // minimum at 0.
        Durations low = entries.begin()->second;
        Durations high = low;
        Durations sum;
        for (const auto& [key, durations] : entries) {
            low = {std::min(low.Total, durations.Total), std::min(low.Process, durations.Process),
                   std::min(low.Travel, durations.Travel)};
            high = {std::max(high.Total, durations.Total), std::max(high.Process, durations.Process),
                    std::max(high.Travel, durations.Travel)};
            sum = {sum.Total + durations.Total, sum.Process + durations.Process, sum.Travel + durations.Travel};
        }
        const auto count = static_cast<float>(entries.size());
        auto data = std::make_unique<SlowCallTrackEventData>();
        data->URL = url;
        data->Total_duration_min = Milliseconds(low.Total);
        data->Total_duration_max = Milliseconds(high.Total);
        // The average is taken in seconds and cut to milliseconds afterwards. Totals of 2 s and 3
        // s give 2000, 3000 and 2500.
        data->Total_duration_average = Milliseconds(sum.Total / count);
        data->Process_duration_min = Milliseconds(low.Process);
        data->Process_duration_max = Milliseconds(high.Process);
        data->Process_duration_average = Milliseconds(sum.Process / count);
        data->Travel_duration_min = Milliseconds(low.Travel);
        data->Travel_duration_max = Milliseconds(high.Travel);
        data->Travel_duration_average = Milliseconds(sum.Travel / count);
        SendData(std::move(data));
        // `entries` refers into this map, so the URL may be removed only after the summary has
        // been built.
        _waintingForRecurrencyURLs.erase(url);
    } else {
        SaveWaitingForReccurency();
    }
}

// The URL is copied into the history before the record is moved away, and the history is saved
// after that so that it includes the new URL.
void SlowCallTrackEvent::SendData(std::unique_ptr<SlowCallTrackEventData> data) {
    _sentSlowCallURLs.push_back(data->URL.value_or(""));
    SendEvent(std::move(data));
    SaveHistory();
    SaveWaitingForReccurency();
}

void SlowCallTrackEvent::SaveHistory() const {
    if (PlayerPrefsManager::HasKey(TRACKING_SLOW_CALLS_HISTORY)) {
        PlayerPrefsManager::DeleteKey(TRACKING_SLOW_CALLS_HISTORY);
    }
    PlayerPrefsManager::SetObjectAndSave(TRACKING_SLOW_CALLS_HISTORY, _sentSlowCallURLs);
}

// Writes the whole map, with the measurements of the URLs still waiting, in place of the stored
// one.
void SlowCallTrackEvent::SaveWaitingForReccurency() const {
    if (PlayerPrefsManager::HasKey(TRACKING_WAINTING_FOR_RECCURENCY)) {
        PlayerPrefsManager::DeleteKey(TRACKING_WAINTING_FOR_RECCURENCY);
    }
    PlayerPrefsManager::SetObjectAndSave(TRACKING_WAINTING_FOR_RECCURENCY, _waintingForRecurrencyURLs);
}

// Replaces what is in memory with what was stored, so it belongs before the first calls are
// measured. A missing key changes nothing, while a stored value that cannot be read gives an empty
// collection.
void SlowCallTrackEvent::LoadPreviousData() {
    if (PlayerPrefsManager::HasKey(TRACKING_SLOW_CALLS_HISTORY)) {
        _sentSlowCallURLs = PlayerPrefsManager::GetObject<std::vector<std::string>>(TRACKING_SLOW_CALLS_HISTORY)
                                .value_or(std::vector<std::string>{});
    }
    if (PlayerPrefsManager::HasKey(TRACKING_WAINTING_FOR_RECCURENCY)) {
        _waintingForRecurrencyURLs = PlayerPrefsManager::GetObject<std::map<std::string, std::map<int, Durations>>>(
                                         TRACKING_WAINTING_FOR_RECCURENCY)
                                         .value_or(std::map<std::string, std::map<int, Durations>>{});
    }
}

// Forgets the reported URLs in memory and in storage, so they can be reported again. Measurements
// of waiting URLs are kept.
void SlowCallTrackEvent::CleanRecordins() {
    _sentSlowCallURLs.clear();
    if (PlayerPrefsManager::HasKey(TRACKING_SLOW_CALLS_HISTORY)) {
        PlayerPrefsManager::DeleteKey(TRACKING_SLOW_CALLS_HISTORY);
    }
}

}  // namespace tidecrown
