#pragma once

#include <string>

#include "base/enum_names.h"
#include "model/economy/crafting/crafting_manager.h"
#include "model/tracking/base_track_event.h"
#include "model/tracking/track_event_data.h"

namespace tidecrown {

class ReportResponseData;
struct ItemInstance;
struct Loots;
struct TimedQuestsCollectResponseData;

struct InventoryTrackEventData final : SimpleTrackEventData {
    TRACK_PAYLOAD(InventoryTrackEventData);

    TrackText Inventory_id;
    TrackText Source_id;
    TrackText Object_type;
    TrackText Object_name;
    int Object_amount = 0;
    int Object_balance = 0;
    int Object_rarity = 0;
    TrackText Inventory_source;
};
JSON_DERIVED_FIELDS(InventoryTrackEventData, SimpleTrackEventData, Inventory_id, Source_id, Object_type, Object_name,
                    Object_amount, Object_balance, Object_rarity, Inventory_source);

/// Changes of the crafting stock: materials gained, spent, merged or broken out, equipment added or removed.
class InventoryTrackEvent final : public BaseTrackEvent {
public:
    NAMED_MEMBER_ENUM(InventoryItemsType, Materials, Gem);
    NAMED_MEMBER_ENUM(InventorySource, Crafting, Merge, Reward, Shop);

    void OnReportAdded(const ReportResponseData& report);
    /// The contents of a chest that the player opened.
    void OnSecondaryShop(const Loots& loots);

    /// The count held of a material at a rarity, with `amount` added.
    [[nodiscard]] static int GetMatsBalance(const std::string& code, int rarity, int amount);
    /// How many items with this one's name are held after it was added or before it goes.
    [[nodiscard]] static int GetItemBalance(bool added, const ItemInstance& item);
    [[nodiscard]] static int GetItemBalance(const std::string& code, int rarity);

protected:
    void OnInit() override;
    void OnUninit() override;

private:
    void OnInvItems(bool added, const ItemInstance& item);
    void OnMatsMerge(const std::string& code, int newRarity, int costAmount, int resultAmount);
    void OnMatsMergeDataSetup(const std::string& code, int rarity, int amount);
    void OnMatsBreakAndCraft(const CraftingManager::Materials& changes);
    void OnCargoCollect(const TimedQuestsCollectResponseData& cargo);
    void Send(std::string source, std::string type, std::string name, int amount, int balance, int rarity,
              std::string inventorySource);
};

}  // namespace tidecrown
