#pragma once

#include <optional>

#include "model/social/notifications/base_notification.h"

namespace tidecrown {

enum class EventNotificationType { event_begun, event_ending_soon, event_prize, event_leaderboard_prize };

/// A moment in a game event.
struct EventNotificationPayload {
    // The category is the text key of the event's category.
    static EventNotificationPayload GetEventBegunPayload(std::string name, std::string category);
    static EventNotificationPayload GetEventEndingSoonPayload(std::string name, float secondsLeft,
                                                              std::string category);
    static EventNotificationPayload GetEventTierPrizePayload(std::string name, int tier, std::string category);
    static EventNotificationPayload GetEventLeaderboardPrizePayload(std::string name, int rank, std::string category);

    EventNotificationType Type{};
    std::string CategoryKey;  // a text key; none for a category without a name
    std::string EventName;    // a text key
    float TimeLeft = 0;       // seconds
    int TierPosition = 0;
    int LeaderboardPosition = 0;
};

/// A game event begins, nears its end, or pays a prize.
class EventNotification final : public BaseNotification {
public:
    explicit EventNotification(EventNotificationPayload moment) : payload(std::move(moment)) {}

    const EventNotificationPayload payload;

private:
    BannerContent Compose() const override;
};

enum class RewardNotificationType { achievement_complete, reward_collected };

/// What a quest's banner says of it; the quests word it.
struct RewardNotificationPayload {
    RewardNotificationType Type{};
    std::string AchievementName;
    const SpriteConfig* Image = nullptr;
    std::string RewardText;
};

/// A quest is complete, or its reward was collected.
class RewardNotification final : public BaseNotification {
public:
    explicit RewardNotification(RewardNotificationPayload payload) : rewardNotificationPayload(std::move(payload)) {}

    const RewardNotificationPayload rewardNotificationPayload;

private:
    BannerContent Compose() const override;
};

}  // namespace tidecrown
