/*
 * Queues banners for events that begin, events that near their end and prizes that are claimed.
 * Init drops stored flags of events that are gone, sets two countdowns and sends what is already
 * due. Update runs the countdowns down; when one reaches 0, it sends the matching banners and
 * takes the next countdown from the list. Flags in the player preferences, keyed by event id, keep
 * a banner from being queued twice. Init must come first, since the senders and the countdown
 * getters read the list through a pointer that Init sets.
 */
#include "model/events/game_event_notification_helper.h"

#include <algorithm>

#include "model/events/game_event_instance_data.h"
#include "model/game/game_manager.h"
#include "model/network/preferences/player_prefs_manager.h"
#include "model/social/notifications/notification_manager.h"
#include "model/social/notifications/reward_notifications.h"

namespace tidecrown {
namespace {

bool IsFlagSet(const std::string& key) {
    return PlayerPrefsManager::HasKey(key) && PlayerPrefsManager::GetInt(key) >= 1;
}

/// Only once per key: false when it was set already.
bool SetFlagOnce(const std::string& key) {
    if (IsFlagSet(key)) {
        return false;
    }
    PlayerPrefsManager::SetInt(key, 1);
    return true;
}

void Queue(EventNotificationPayload payload) {
    Game().notifications->CreateNotification(base::Make<EventNotification>(std::move(payload)));
}

/// The smallest value above 0, or 0 when there is none.
void LowerTo(float& smallest, float value) {
    // Zero stands for "none" on both sides: starting from 0, the values 40, 0 and 25 leave 40, 40
    // and then 25.
    if (value != 0 && (smallest == 0 || value < smallest)) {
        smallest = value;
    }
}

bool IsRunning(const GameEventRunningInstanceData& event) {
    return event.HasEventStarted() && !event.HasEventPassed();
}

}  // namespace

void GameEventNotificationHelper::Init(const Instances& events) {
    // Only the address is kept, so the list must outlive this helper. Changes to the list do not
    // move the countdowns until one runs out or Init is called again.
    eventList = &events;
    std::vector<std::string> ids;
    for (const auto& event : events) {
        ids.push_back(event->Id);
    }
    // The stored ids have to be read before they are overwritten below. With A and B stored and B
    // and C in the list now, A loses both flags and the stored list becomes B and C.
    if (const auto stored = PlayerPrefsManager::GetArray<std::string>(EVENT_ID_LIST_KEY)) {
        for (const std::string& id : *stored) {
            if (std::ranges::find(ids, id) != ids.end()) {
                continue;
            }
            for (const std::string& key : {EVENT_BEGUN_PREFIX + id, EVENT_END_PREFIX + id}) {
                if (PlayerPrefsManager::HasKey(key)) {
                    PlayerPrefsManager::DeleteKey(key);
                }
            }
        }
    }
    PlayerPrefsManager::SetArray(EVENT_ID_LIST_KEY, ids);
    timeLeftUntilClosestEventStart = GetTimeLeftUntillClosestEventStart();
    timeLeftUntilClosestEventEnd = GetTimeLeftUntillClosestEventEnd();
    SendEventStartNotifications();
    SendEventEndNotifications();
}

void GameEventNotificationHelper::Update(float deltaTime) {
    if (!eventList) {
        return;
    }
    if (timeLeftUntilClosestEventStart > 0) {
        timeLeftUntilClosestEventStart -= deltaTime;
        if (timeLeftUntilClosestEventStart <= 0) {
            SendEventStartNotifications();
            timeLeftUntilClosestEventStart = GetTimeLeftUntillClosestEventStart();
        }
    }
    if (timeLeftUntilClosestEventEnd > 0) {
        timeLeftUntilClosestEventEnd -= deltaTime;
        if (timeLeftUntilClosestEventEnd <= 0) {
            SendEventEndNotifications();
            timeLeftUntilClosestEventEnd = GetTimeLeftUntillClosestEventEnd();
        }
    }
}

float GameEventNotificationHelper::GetTimeLeftUntillClosestEventStart() const {
    float smallest = 0;
    for (const auto& event : *eventList) {
        if (!event->HasEventStarted()) {
            LowerTo(smallest, event->GetSecondsLeft());
        }
    }
    return smallest;
}

float GameEventNotificationHelper::GetTimeLeftUntillClosestEventEnd() const {
    float smallest = 0;
    for (const auto& event : *eventList) {
        const auto offset = static_cast<float>(event->EventEndNotificationOffset);
        // An event already within its offset is left out, as its banner is due at once and not
        // later. With 600 seconds left and an offset of 300, the countdown is 300.
        if (IsRunning(*event) && event->GetSecondsLeft() > offset) {
            LowerTo(smallest, event->GetSecondsLeft() - offset);
        }
    }
    return smallest;
}

void GameEventNotificationHelper::SendEventStartNotifications() {
    // The loop runs over a copy, so that a change to the manager's list during a call cannot
    // invalidate it.
    for (const auto& event : Instances(*eventList)) {
        // SetFlagOnce must stay last: it writes the flag, and an event that is not running yet
        // would otherwise use up its one banner.
        if (IsRunning(*event) && SetFlagOnce(EVENT_BEGUN_PREFIX + event->Id)) {
            Queue(EventNotificationPayload::GetEventBegunPayload(event->Name,
                                                                 GameEventHelper::GetCategoryKey(event->Category)));
        }
    }
}

void GameEventNotificationHelper::SendEventEndNotifications() {
    for (const auto& event : Instances(*eventList)) {
        const auto offset = static_cast<float>(event->EventEndNotificationOffset);
        if (IsRunning(*event) && event->GetSecondsLeft() <= offset && SetFlagOnce(EVENT_END_PREFIX + event->Id)) {
            Queue(EventNotificationPayload::GetEventEndingSoonPayload(
                event->Name, offset, GameEventHelper::GetCategoryKey(event->Category)));
        }
    }
}

void GameEventNotificationHelper::OnRewardWasClaimed(const ClaimRewardQueueElement& claim) {
    // A leaderboard prize is announced with the place reached, a milestone prize with the
    // milestone's number, which is its ClaimId.
    Queue(claim.IsLeaderboardReward
              ? EventNotificationPayload::GetEventLeaderboardPrizePayload(
                    claim.EventName, claim.RankPosition, GameEventHelper::GetCategoryKey(claim.GameEventCategory))
              : EventNotificationPayload::GetEventTierPrizePayload(
                    claim.EventName, claim.ClaimId, GameEventHelper::GetCategoryKey(claim.GameEventCategory)));
}

}  // namespace tidecrown
