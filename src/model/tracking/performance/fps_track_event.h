#pragma once

#include <limits>
#include <string>
#include <vector>

#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

struct FPSTrackEventData final : BaseTrackEventData {
    TRACK_PAYLOAD(FPSTrackEventData);

    TrackText Location;
    int Min_FPS = 0;
    int Max_FPS = 0;
    int Average_FPS = 0;
};
JSON_FIELDS(FPSTrackEventData, Location, Min_FPS, Max_FPS, Average_FPS);

/// Five seconds of a low frame rate in the city and on the sea map, told once for each until the recordings are
/// cleaned.
class FPSTrackEvent final : public BaseTrackEvent {
public:
    static constexpr float FPS_THRESHOLD = 27;
    static constexpr float RECORDING_DURATION = 5;  // seconds
    static constexpr const char* TRACKING_FPS_RECORDED_LOCATIONS = "TRACKING_FPS_RECORDED_LOCATIONS";

    void OnUpdate(float deltaTime) override;
    void LoadData();
    void CleanRecordings();

    [[nodiscard]] const std::vector<std::string>& RecordedLocations() const { return _recordedLocations; }

protected:
    void OnPaused() override;
    void OnQuit() override;

private:
    /// Sends a window that averages at most the threshold; one above it is dropped.
    void SendFPSEvent();
    void Save() const;
    void ResetWindow();

    float _deltaTime = 0;
    std::vector<std::string> _recordedLocations;
    std::vector<std::string> _trackedLocations = {"KINGDOM", "VILLAGE"};
    float _remainingMonitoringDuration = 0;
    float _valuesSum = 0;
    float _minValue = std::numeric_limits<float>::max();
    float _maxValue = -std::numeric_limits<float>::max();
    int _recordedValues = 0;
    bool _startedRecording = false;
    std::string _currentLocation;
};

}  // namespace tidecrown
