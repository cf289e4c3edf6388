/*
 * Words the banners of game events and of quest rewards. The factory functions set the type and
 * just the fields which that moment needs, leaving the rest at their defaults; EventRow later
 * switches on the type and reads the matching fields. Event names and categories travel as text
 * keys and are translated only when the banner is composed, whereas the reward text arrives
 * already worded. Both Compose methods set the icon last, so it overrides the one from the row.
 */
#include "model/social/notifications/reward_notifications.h"

#include "model/social/notifications/notification_const.h"
#include "model/text/lm.h"

namespace tidecrown {

using namespace NotificationConst;

namespace {

BannerContent EventRow(const EventNotificationPayload& event) {
    const std::string category = LM::_(event.CategoryKey);
    const TextParameter name("{EventName}", LM::_(event.EventName));
    const TextParameters title = {{"{Event_category}", category}};
    // The category fills the title under two spellings: {EventCategory} for an event that begins,
    // {Event_category} for the other three. Each has to match the placeholder in its own text.
    switch (event.Type) {
        case EventNotificationType::event_begun:
            return BaseNotification::Row(EVENTBEGUN, {name}, {{"{EventCategory}", category}});
        case EventNotificationType::event_ending_soon:
            return BaseNotification::Row(EVENTENDINGSOON, {}, title);
        case EventNotificationType::event_prize:
            return BaseNotification::Row(EVENTPRIZE, {{"{Tier}", event.TierPosition}, name}, title);
        case EventNotificationType::event_leaderboard_prize:
            return BaseNotification::Row(EVENTLEADERBOARDPRIZE, {{"{Rank}", event.LeaderboardPosition}, name}, title);
    }
    // Each enumerator returns from its own case, so only a value outside the enumeration gets
    // here.
    return {};
}

}  // namespace

EventNotificationPayload EventNotificationPayload::GetEventBegunPayload(std::string name, std::string category) {
    return {
        .Type = EventNotificationType::event_begun, .CategoryKey = std::move(category), .EventName = std::move(name)};
}

// The time left is given in seconds.
EventNotificationPayload EventNotificationPayload::GetEventEndingSoonPayload(std::string name, float secondsLeft,
                                                                             std::string category) {
    return {.Type = EventNotificationType::event_ending_soon,
            .CategoryKey = std::move(category),
            .EventName = std::move(name),
            .TimeLeft = secondsLeft};
}

// The tier belongs in TierPosition, which EventRow puts into {Tier}; LeaderboardPosition stays 0.
EventNotificationPayload EventNotificationPayload::GetEventTierPrizePayload(std::string name, int tier,
                                                                            std::string category) {
    return {.Type = EventNotificationType::event_prize,
            .CategoryKey = std::move(category),
            .EventName = std::move(name),
            .TierPosition = tier};
}

// The rank must go into LeaderboardPosition, because that is the field EventRow reads for this
// type: rank 3 appears as {Rank} 3, while TierPosition stays 0.
EventNotificationPayload EventNotificationPayload::GetEventLeaderboardPrizePayload(std::string name, int rank,
                                                                                   std::string category) {
    return {.Type = EventNotificationType::event_leaderboard_prize,
            .CategoryKey = std::move(category),
            .EventName = std::move(name),
            .LeaderboardPosition = rank};
}

// Events of each type share the icon of EVENTBEGUN, whichever row supplied the wording.
BannerContent EventNotification::Compose() const {
    BannerContent content = EventRow(payload);
    content.icon = NotifIcon(EVENTBEGUN);
    return content;
}

BannerContent RewardNotification::Compose() const {
    const RewardNotificationPayload& reward = rewardNotificationPayload;
    // Only a completed achievement uses a text row with a parameter. A collected reward gets a
    // fixed title and the payload's own text, and its null icon is just a filler until the next
    // statement.
    BannerContent content = reward.Type == RewardNotificationType::achievement_complete
                                ? Row(ACHIEVEMENTCOMPLETE, {{"{AchievementName}", reward.AchievementName}})
                                : BannerContent{nullptr, LM::_(NotifTitle(REWARDCOLLECTED)), reward.RewardText};
    // The payload's image takes precedence, and the event icon stands in when there is none. Image
    // is a plain pointer that is not freed here, so the sprite must outlive its use.
    content.icon = reward.Image ? reward.Image : NotifIcon(EVENTBEGUN);
    return content;
}

}  // namespace tidecrown
