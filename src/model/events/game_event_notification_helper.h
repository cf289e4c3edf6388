#pragma once

#include <string>
#include <vector>

#include "base/ref.h"

namespace tidecrown {

class GameEventRunningInstanceData;
struct ClaimRewardQueueElement;

/// The banners of game events: a run's beginning and its near end, once each per player and device,
/// and every prize claimed.
class GameEventNotificationHelper final {
public:
    using Instances = std::vector<base::Ref<GameEventRunningInstanceData>>;

    static constexpr const char* EVENT_ID_LIST_KEY = "event_id_list";
    static constexpr const char* EVENT_BEGUN_PREFIX = "event_begun_";
    static constexpr const char* EVENT_END_PREFIX = "event_end_";

    /// `events` is the manager's own list, read again at every update.
    void Init(const Instances& events);
    void Update(float deltaTime);
    void OnRewardWasClaimed(const ClaimRewardQueueElement& claim);

    [[nodiscard]] float GetTimeLeftUntillClosestEventStart() const;
    [[nodiscard]] float GetTimeLeftUntillClosestEventEnd() const;
    void SendEventStartNotifications();
    void SendEventEndNotifications();

private:
    const Instances* eventList = nullptr;
    float timeLeftUntilClosestEventStart = 0;  // seconds; 0 when none is due
    float timeLeftUntilClosestEventEnd = 0;
};

}  // namespace tidecrown
