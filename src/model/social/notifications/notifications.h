#pragma once

#include <string>
#include <variant>

#include "model/designdata/types/item_types.h"
#include "model/network/messages/alliance_messages.h"
#include "model/network/messages/event_bodies.h"
#include "model/network/messages/troop_records.h"
#include "model/social/alliance/alliance_news.h"
#include "model/social/notifications/base_notification.h"

namespace tidecrown {

class Hero;
class ItemData;
class ReportResponseData;
struct BuildingInfo;
struct HealRequestData;
struct ItemInstance;
struct ResearchInstantResponseData;
struct TimedQuestsCollectResponseData;
struct TrainRequestData;

/// A report has arrived.
class ReportNotification final : public BaseNotification {
public:
    static constexpr std::string_view REPORT_SUCCESS = "success";

    explicit ReportNotification(base::Ref<ReportResponseData> report) : repRespData(std::move(report)) {}

    const base::Ref<ReportResponseData> repRespData;

private:
    BannerContent Compose() const override;
};

/// Something happened in the player's alliance.
class AllianceNotification final : public BaseNotification {
public:
    using Source = AllianceNews;

    explicit AllianceNotification(Source source) : responseData(std::move(source)) {}

    const Source responseData;

private:
    BannerContent Compose() const override;
};

/// The player bought or used a shop item.
class ItemNotification final : public BaseNotification {
public:
    static constexpr std::string_view ITEM_NAME = "{ItemName}";
    static constexpr std::string_view ITEMS_AMOUNT_USED = "{NumberItemUsed}";

    ItemNotification(const std::string& code, int count, ShopItemAction action);

    const base::Ref<ItemData> itemData;  // null for an unknown code
    const int itemCount;
    const ShopItemAction shopAction;

private:
    BannerContent Compose() const override;
};

enum class TaskType {
    NONE,
    troops_train,
    troops_heal,
    building_building,
    research_research,
    cargo_collected,
    chance_use
};

/// The banners of jobs in the city, which end either with their timer or at once.
class JobNotification : public BaseNotification {
public:
    static constexpr std::string_view TROUPS_NUMBER = "{TroopsNumber}";
    static constexpr std::string_view LEVEL_NUMBER = "{LevelNumber}";
    static constexpr std::string_view BUILDING_NAME = "{BuildingName}";
    static constexpr std::string_view RESEARCH_NAME = "{ResearchName}";
    static constexpr std::string_view CARGO_QUALITY = "{CargoQuality}";

protected:
    void ReadTroops(const TroopTable& troops);
    void ReadBuilding(const BuildingInfo& building);
    void ReadResearch(const std::string& code);
    void ReadCargo(int rarity);

    [[nodiscard]] BannerContent TroopsRow(std::string_view id) const;
    [[nodiscard]] BannerContent BuildingRow() const;
    [[nodiscard]] BannerContent ResearchRow() const;
    [[nodiscard]] BannerContent CargoRow(std::string_view id) const;

    int troopsCount = 0;
    std::string bldDataName;  // a text key
    int bldDataLvl = 0;
    std::string rscDataName;  // in the player's language
    int rscDataLvl = 0;
    std::string cargoQuality;  // a text key
};

/// A job in the city was done at once, or the cargo ship has news.
class TaskNotification final : public JobNotification {
public:
    explicit TaskNotification(const TrainRequestData& training);
    explicit TaskNotification(const HealRequestData& healing);
    explicit TaskNotification(const base::Ref<BuildingInfo>& building);
    explicit TaskNotification(const ResearchInstantResponseData& research);
    explicit TaskNotification(const TimedQuestsCollectResponseData& cargo);
    /// The item that refreshed the cargo quests.
    explicit TaskNotification(const base::Ref<ItemData>& /*item*/) : taskType(TaskType::chance_use) {}

    const TaskType taskType;

private:
    BannerContent Compose() const override;
};

/// A hero reached a new level, or a piece of gear was crafted.
class ActionNotification final : public BaseNotification {
public:
    enum class ActionType { NONE, hero_lvlUp, crafting };

    explicit ActionNotification(const base::Ref<Hero>& hero);
    explicit ActionNotification(const ItemInstance& /*crafted*/) : actionType(ActionType::crafting) {}

    const ActionType actionType;
    const std::string heroName;

private:
    BannerContent Compose() const override;
};

/// A mail was sent or has arrived.
class MailNotification final : public BaseNotification {
public:
    enum class NotificationType { MAILSENT, MAILRECV };
    static constexpr std::string_view RECIPIENT = "{Tag} {PlayerName}";

    MailNotification() = default;
    explicit MailNotification(std::string recipientName)
        : type(NotificationType::MAILSENT), destinationUserName(std::move(recipientName)) {}

    const NotificationType type = NotificationType::MAILRECV;
    const std::string destinationUserName;

private:
    BannerContent Compose() const override;
};

}  // namespace tidecrown
