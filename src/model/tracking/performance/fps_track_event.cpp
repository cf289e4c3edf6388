/*
 * Watches the frame rate and reports a place where it stays low. OnUpdate smooths the frame time
 * and opens a window when the rate drops in a tracked place not yet reported; later frames add to
 * its sum, minimum and maximum. SendFPSEvent closes the window when its time is up, the place
 * changes, a panel opens, or the game pauses or quits. A place that was reported goes into a list
 * kept in the player preferences.
 */
#include "model/tracking/performance/fps_track_event.h"

#include <algorithm>
#include <cmath>

#include "base/clock.h"
#include "base/numbers.h"
#include "model/game/game_flow.h"
#include "model/game/screen_journal.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {

void FPSTrackEvent::OnUpdate(float /*deltaTime*/) {
    const float frame = base::Clock::UnscaledDeltaTime();
    // Each frame moves the smoothed time a tenth of the way, so a single hitch barely counts: from
    // 0.030 s, a frame of 0.050 s gives 0.032 s, or about 31 fps. It starts at 0, so the first
    // readings are too high rather than too low.
    _deltaTime += (frame - _deltaTime) * 0.1F;
    // Avoids a division by zero while no time has passed yet.
    if (_deltaTime <= 0) {
        return;
    }
    const float fps = 1.0F / _deltaTime;
    const std::string state(base::EnumName(Flow().CurrentState()));
    const bool panelOpen = Screens().IsPanelOpen();
    if (_remainingMonitoringDuration > 0 && state == _currentLocation && !panelOpen) {
        ++_recordedValues;
        _valuesSum += fps;
        _minValue = std::min(_minValue, fps);
        _maxValue = std::max(_maxValue, fps);
        // Counts down in unscaled time, so a changed game speed does not stretch the window.
        _remainingMonitoringDuration -= frame;
    } else if (_startedRecording) {
        // Reached when the time is up, the place has changed or a panel is open.
        SendFPSEvent();
    } else if (fps < FPS_THRESHOLD && !panelOpen &&
               std::ranges::find(_trackedLocations, state) != _trackedLocations.end() &&
               std::ranges::find(_recordedLocations, state) == _recordedLocations.end()) {
        _startedRecording = true;
        _currentLocation = state;
        _remainingMonitoringDuration = RECORDING_DURATION;
        // The reading that opens the window is its first value, so the average never divides by
        // zero.
        _recordedValues = 1;
        _valuesSum = fps;
        _minValue = fps;
        _maxValue = fps;
    }
}

// Call only while a window is open. An average of exactly the threshold is still sent.
void FPSTrackEvent::SendFPSEvent() {
    const float average = _valuesSum / static_cast<float>(_recordedValues);
    if (average > FPS_THRESHOLD) {
        // Not low after all. A finished window is forgotten, so that another may start; one that a panel
        // interrupted goes on when its place is shown again.
        const std::string state(base::EnumName(Flow().CurrentState()));
        if (_remainingMonitoringDuration <= 0 || state != _currentLocation) {
            ResetWindow();
        }
        return;
    }
    auto data = std::make_unique<FPSTrackEventData>();
    data->Location = _currentLocation;
    // The extremes are cut and the average is rounded: 26.6 gives 26 as a minimum but 27 as an
    // average.
    data->Min_FPS = static_cast<int>(std::trunc(_minValue));
    data->Max_FPS = static_cast<int>(std::trunc(_maxValue));
    data->Average_FPS = base::RoundToInt(average);
    SendEvent(std::move(data));
    // The place must be listed before Save writes the list, and ResetWindow comes last because it
    // clears the place.
    _recordedLocations.push_back(_currentLocation);
    Save();
    ResetWindow();
}

void FPSTrackEvent::ResetWindow() {
    _remainingMonitoringDuration = 0;
    _recordedValues = 0;
    _valuesSum = 0;
    _currentLocation.clear();
    _minValue = std::numeric_limits<float>::max();
    // The lowest float is -max(); min() would be the smallest positive one.
    _maxValue = -std::numeric_limits<float>::max();
    _startedRecording = false;
}

void FPSTrackEvent::Save() const {
    if (PlayerPrefsManager::HasKey(TRACKING_FPS_RECORDED_LOCATIONS)) {
        PlayerPrefsManager::DeleteKey(TRACKING_FPS_RECORDED_LOCATIONS);
    }
    PlayerPrefsManager::SetObjectAndSave(TRACKING_FPS_RECORDED_LOCATIONS, _recordedLocations);
}

void FPSTrackEvent::LoadData() {
    if (PlayerPrefsManager::HasKey(TRACKING_FPS_RECORDED_LOCATIONS)) {
        // A stored value that cannot be read leaves the current list as it is.
        _recordedLocations = PlayerPrefsManager::GetObject<std::vector<std::string>>(TRACKING_FPS_RECORDED_LOCATIONS)
                                 .value_or(_recordedLocations);
    }
}

void FPSTrackEvent::CleanRecordings() {
    if (PlayerPrefsManager::HasKey(TRACKING_FPS_RECORDED_LOCATIONS)) {
        PlayerPrefsManager::DeleteKey(TRACKING_FPS_RECORDED_LOCATIONS);
    }
}

// The window may not get to finish after a pause, so what it has so far is judged now.
void FPSTrackEvent::OnPaused() {
    if (_startedRecording) {
        SendFPSEvent();
    }
}

void FPSTrackEvent::OnQuit() {
    if (_startedRecording) {
        SendFPSEvent();
    }
}

}  // namespace tidecrown
