#include "model/social/notifications/reward_notifications.h"

#include <fmt/format.h>

#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/consumable_items_data.h"
#include "model/designdata/tables/quests_data.h"
#include "model/events/game_event_instance_data.h"
#include "model/events/quests/quest_instance_data.h"
#include "model/events/quests/quests_helper.h"
#include "model/social/notifications/notification_const.h"
#include "model/text/formatter.h"
#include "model/text/lm.h"

namespace tidecrown {

using namespace NotificationConst;

namespace {

std::string DescribeRewards(const QuestRewardsData& rewards) {
    std::vector<std::string> parts;
    const auto add = [&](const std::string& name, const std::string& amount) {
        parts.push_back(fmt::format("{0} x {1}", name, amount));
    };
    const QuestRewardResourceData& resources = rewards.Resources;
    for (const auto& [name, amount] :
         {std::pair{"Resource1", resources.Resource1}, std::pair{"Resource2", resources.Resource2},
          std::pair{"Resource3", resources.Resource3}, std::pair{"Resource4", resources.Resource4}}) {
        if (amount > 0) {
            add(LM::_(name), Formatter::FormatResourceAmount(amount));
        }
    }
    for (const auto& [code, count] : rewards.ShopItems) {
        if (const base::Ref<ItemData> item = Design().consumableItemData->GetItemDataByID(code)) {
            add(ConsumableItemsData::GetFormatedText(*item, item->name), Formatter::FormatNumber(count));
        }
    }
    if (rewards.Stats.Power > 0) {
        add(LM::_("TroopStatPower"), base::ToText(rewards.Stats.Power));
    }
    return base::Join(parts, ", ");
}

BannerContent EventRow(const EventNotificationPayload& event) {
    const std::string category = GameEventHelper::GetCategoryText(event.Categoty);
    const TextParameter name("{EventName}", LM::_(event.EventName));
    const TextParameters title = {{"{Event_category}", category}};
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
    return {};
}

}  // namespace

EventNotificationPayload EventNotificationPayload::GetEventBegunPayload(std::string name, GameEventCategory category) {
    return {.Type = EventNotificationType::event_begun, .Categoty = category, .EventName = std::move(name)};
}

EventNotificationPayload EventNotificationPayload::GetEventEndingSoonPayload(std::string name, float secondsLeft,
                                                                             GameEventCategory category) {
    return {.Type = EventNotificationType::event_ending_soon,
            .Categoty = category,
            .EventName = std::move(name),
            .TimeLeft = secondsLeft};
}

EventNotificationPayload EventNotificationPayload::GetEventTierPrizePayload(std::string name, int tier,
                                                                            GameEventCategory category) {
    return {.Type = EventNotificationType::event_prize,
            .Categoty = category,
            .EventName = std::move(name),
            .TierPosition = tier};
}

EventNotificationPayload EventNotificationPayload::GetEventLeaderboardPrizePayload(std::string name, int rank,
                                                                                   GameEventCategory category) {
    return {.Type = EventNotificationType::event_leaderboard_prize,
            .Categoty = category,
            .EventName = std::move(name),
            .LeaderboardPosition = rank};
}

BannerContent EventNotification::Compose() const {
    BannerContent content = EventRow(payload);
    content.icon = NotifIcon(EVENTBEGUN);
    return content;
}

RewardNotificationPayload RewardNotificationPayload::GetAchievementCompleteNotification(
    const QuestInstanceData& quest) {
    return {.Type = RewardNotificationType::achievement_complete,
            .AchievementName = QuestsHelper::GetName(quest),
            .Image = quest.QuestData->GetIconConfig()};
}

RewardNotificationPayload RewardNotificationPayload::GetRewardCollectedNotification(const QuestInstanceData& quest) {
    return {.Type = RewardNotificationType::reward_collected,
            .Image = quest.QuestData->GetIconConfig(),
            .RewardText = DescribeRewards(quest.QuestData->rewards)};
}

BannerContent RewardNotification::Compose() const {
    const RewardNotificationPayload& reward = rewardNotificationPayload;
    BannerContent content = reward.Type == RewardNotificationType::achievement_complete
                                ? Row(ACHIEVEMENTCOMPLETE, {{"{AchievementName}", reward.AchievementName}})
                                : BannerContent{nullptr, LM::_(NotifTitle(REWARDCOLLECTED)), reward.RewardText};
    content.icon = reward.Image ? reward.Image : NotifIcon(EVENTBEGUN);
    return content;
}

}  // namespace tidecrown
