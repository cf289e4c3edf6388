#pragma once

#include <string>
#include <variant>

#include "economy/items/item_types.h"
#include "network/messages/alliance_messages.h"
#include "network/messages/event_bodies.h"
#include "network/messages/item_instance.h"

namespace tidecrown {

struct BuildingInfo;
class Hero;
class ReportResponseData;

/// Something that a banner tells the player.
class INotification : public base::Object {};

/// A report has arrived.
class ReportNotification final : public INotification {
public:
    explicit ReportNotification(base::Ref<ReportResponseData> newReport) : report(std::move(newReport)) {}

    const base::Ref<ReportResponseData> report;
};

/// Something happened in the player's alliance.
class AllianceNotification final : public INotification {
public:
    /// A text is the name of a member who has joined.
    using Payload = std::variant<std::string, ChangeRoleNotification, KickOutPlayerData>;

    explicit AllianceNotification(Payload what) : payload(std::move(what)) {}

    const Payload payload;
};

/// The player bought or used a shop item.
class ItemNotification final : public INotification {
public:
    ItemNotification(std::string code, int count, ShopItemAction action)
        : itemCode(std::move(code)), itemCount(count), shopAction(action) {}

    const std::string itemCode;
    const int itemCount;
    const ShopItemAction shopAction;
};

/// A job in the city is done.
class TaskNotification final : public INotification {
public:
    explicit TaskNotification(base::Ref<BuildingInfo> finished) : building(std::move(finished)) {}

    const base::Ref<BuildingInfo> building;
};

/// A hero reached a new level, or a piece of gear was crafted.
class ActionNotification final : public INotification {
public:
    using Payload = std::variant<base::Ref<Hero>, ItemInstance>;

    explicit ActionNotification(Payload what) : payload(std::move(what)) {}

    const Payload payload;
};

}  // namespace tidecrown
