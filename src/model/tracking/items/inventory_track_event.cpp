/*
 * Turns changes in the player's stock of materials and gear into tracking records. Merges,
 * crafting and collected cargo arrive through the subscriptions made in OnInit, while battle
 * reports and shop chests come in through public methods. A handler works out the name, rarity,
 * signed amount and balance and hands them to Send, which takes a new inventory id and passes the
 * record on. The source id ties a record to the merge, craft, quest, shop or report behind it;
 * apart from the report's own id, it is read from saved counters that this class does not advance.
 */
#include "model/tracking/items/inventory_track_event.h"

#include "base/numbers.h"
#include "base/text.h"
#include "model/designdata/design_data_manager.h"
#include "model/designdata/tables/hero_items_data.h"
#include "model/designdata/tables/materials_data.h"
#include "model/designdata/types/loots.h"
#include "model/events/quests/timed_quests_manager.h"
#include "model/game/game_manager.h"
#include "model/network/messages/cargo_rewards.h"
#include "model/network/messages/item_instance.h"
#include "model/network/messages/quest_messages.h"
#include "model/network/messages/report_messages.h"
#include "model/text/lm.h"
#include "model/tracking/tracking_manager.h"

namespace tidecrown {
namespace {

// Enum names go out in lower case, so Gear becomes "gear".
std::string Lower(auto name) {
    return base::ToLower(base::EnumName(name));
}

// Callers test the result for null before they read the name, since a code may have no entry in
// the design data.
base::Ref<MaterialItem> MaterialOf(const std::string& code) {
    return Design().materialsData->materials.ValueOr(code);
}

}  // namespace

void InventoryTrackEvent::OnInit() {
    // The crafting and cargo managers are used here without a null test, so both must exist before
    // this event is initialised.
    CraftingManager& crafting = *Game().craftingMechanic;
    crafting.SubscribeToInventoryUpdates(this, &InventoryTrackEvent::OnInvItems);
    crafting.SubscribeToMerge(this, &InventoryTrackEvent::OnMatsMerge);
    crafting.SubscribeToBreakAndCraft(this, &InventoryTrackEvent::OnMatsBreakAndCraft);
    Game().cargo->OnCargoCollected.Add(this, &InventoryTrackEvent::OnCargoCollect);
}

void InventoryTrackEvent::OnUninit() {
    // At shutdown a manager may be gone already, and then there is nothing left to unsubscribe
    // from.
    if (CraftingManager* crafting = Game().craftingMechanic.Get()) {
        crafting->UnsubscribeFromInventoryUpdates(this, &InventoryTrackEvent::OnInvItems);
        crafting->UnsubscribeToMerge(this, &InventoryTrackEvent::OnMatsMerge);
        crafting->UnsbscribeToBreakAndCraft(this, &InventoryTrackEvent::OnMatsBreakAndCraft);
    }
    if (Game().cargo) {
        Game().cargo->OnCargoCollected.Remove(this, &InventoryTrackEvent::OnCargoCollect);
    }
}

// Adds the change to the stock as it is now, so the sum is the balance after the change only while
// the stock does not include it yet. With 5 held and an amount of -3 the result is 2. A code or
// rarity that is not in stock counts as 0 held.
int InventoryTrackEvent::GetMatsBalance(const std::string& code, int rarity, int amount) {
    const auto* rarities = Game().craftingMechanic->MaterialsInventory().Find(code);
    const int held = rarities ? rarities->ValueOr(rarity, 0) : 0;
    return amount + held;
}

// Counts the held items whose design has the same lirra_key, whatever their rarity, this item
// included. Three such items give 3 for an addition and 2 for a removal. A removed item must still
// be in the stock at this point, since the 1 taken off stands for it.
int InventoryTrackEvent::GetItemBalance(bool added, const ItemInstance& item) {
    const CraftingManager::Items& items = Game().craftingMechanic->ItemsInventory();
    // An item that the stock does not hold gives 0, even if others share its name.
    if (!items.contains(item.instance_id)) {
        return 0;
    }
    const base::Ref<HeroItem> design = item.HeroItem();
    int count = 0;
    for (const auto& [id, held] : items) {
        const base::Ref<HeroItem> other = held.HeroItem();
        count += design && other && other->lirra_key == design->lirra_key ? 1 : 0;
    }
    return count - 1 + (added ? 1 : 0);
}

// An amount of 0 leaves the plain count held. It is read from the stock of materials, not from the
// items.
int InventoryTrackEvent::GetItemBalance(const std::string& code, int rarity) {
    return GetMatsBalance(code, rarity, 0);
}

// The strings come by value so that they can be moved into the record. The inventory id is taken
// here, so the two calls for one merge give two records with a common source.
void InventoryTrackEvent::Send(std::string source, std::string type, std::string name, int amount, int balance,
                               int rarity, std::string inventorySource) {
    auto data = std::make_unique<InventoryTrackEventData>();
    data->Inventory_id = NextId(INVENTORY_ID, saved().inventoryId);
    data->Source_id = std::move(source);
    data->Object_type = std::move(type);
    data->Object_name = std::move(name);
    data->Object_amount = amount;
    data->Object_balance = balance;
    data->Object_rarity = rarity;
    data->Inventory_source = std::move(inventorySource);
    SendEvent(std::move(data));
}

// Gear is reported one piece at a time, hence an amount of 1 or -1. An item without design data is
// named by its code.
void InventoryTrackEvent::OnInvItems(bool added, const ItemInstance& item) {
    const base::Ref<HeroItem> design = item.HeroItem();
    Send(CurrentId(CRAFTING_ID, saved().craftingId), Lower(ItemCategory::Gear), design ? design->lirra_key : item.code,
         added ? 1 : -1, GetItemBalance(added, item), item.Rarity(), Lower(InventorySource::Crafting));
}

// One merge gives two records: the materials spent at the rarity below, then the result at the new
// one. A newRarity of 3 with a cost of 4 and a result of 1 gives -4 at rarity 2 and 1 at rarity 3.
// The lower bounds keep the pair at 1 and 2 or above, even if newRarity is 0 or 1.
void InventoryTrackEvent::OnMatsMerge(const std::string& code, int newRarity, int costAmount, int resultAmount) {
    OnMatsMergeDataSetup(code, std::max(1, newRarity - 1), -costAmount);
    OnMatsMergeDataSetup(code, std::max(2, newRarity), resultAmount);
}

// The amount arrives signed and goes both into the record and into the balance. A code without a
// material sends nothing.
void InventoryTrackEvent::OnMatsMergeDataSetup(const std::string& code, int rarity, int amount) {
    const base::Ref<MaterialItem> material = MaterialOf(code);
    if (!material) {
        return;
    }
    // The merging event heard of this merge first, and numbered it.
    Send(CurrentId(MERGING_ID, saved().mergingId), Lower(InventoryItemsType::Materials), material->lirra_key, amount,
         GetMatsBalance(code, rarity, amount), rarity, Lower(InventorySource::Merge));
}

// Sends one record for each pair of material and rarity, all under the current crafting id. A code
// without a material is passed over and the rest still go out.
void InventoryTrackEvent::OnMatsBreakAndCraft(const CraftingManager::Materials& changes) {
    for (const auto& [code, rarities] : changes) {
        const base::Ref<MaterialItem> material = MaterialOf(code);
        if (!material) {
            continue;
        }
        for (const auto& [rarity, change] : rarities) {
            Send(CurrentId(CRAFTING_ID, saved().craftingId), Lower(InventoryItemsType::Materials), material->lirra_key,
                 change, GetMatsBalance(code, rarity, change), rarity, Lower(InventorySource::Crafting));
        }
    }
}

// The reward's rarity serves as an index into the material's levels, and the level found there
// supplies the rarity to report and to look up in the stock. A reward rarity of 2 takes the third
// level; a negative one is raised to 0.
void InventoryTrackEvent::OnCargoCollect(const TimedQuestsCollectResponseData& cargo) {
    const auto& reward = cargo.rewards.material_rewards;
    const base::Ref<MaterialItem> material = reward ? MaterialOf(reward->code) : nullptr;
    // A cargo counts its rarities from 0, the stock from 1.
    const auto index = reward ? static_cast<size_t>(std::max(reward->rarity, 0)) : 0;
    // Without a reward the material is null, so this test covers that case too. The null test must
    // come first, as the second half reads the levels.
    if (!material || index >= material->levels.size()) {
        return;
    }
    const int rarity = material->levels[index]->Rarity();
    Send(CurrentId(QUEST_ID, saved().questId), Lower(InventoryItemsType::Materials), material->lirra_key,
         reward->amount, GetMatsBalance(reward->code, rarity, reward->amount), rarity, Lower(InventorySource::Reward));
}

// The source is the report's own id here, not a saved counter, and the name is the lower-cased
// result of LM::_ for the code, not the lirra_key.
void InventoryTrackEvent::OnReportAdded(const ReportResponseData& report) {
    if (!report.data.info.loots) {
        return;
    }
    for (const auto& [key, amount] : report.data.info.loots->RegularMaterials) {
        // Loot names a material by its code or by the code of one of its rarities.
        base::Ref<MaterialItem> material = MaterialOf(key);
        // A plain material code stands for the first level. A material without levels leaves this
        // null and is skipped below.
        base::Ref<MaterialItemLevel> level = material && !material->levels.empty() ? material->levels.front() : nullptr;
        if (!material) {
            // Reached only when the key is no material code. The key is compared with the type of
            // each level, which yields the material and the rarity together.
            for (const auto& [code, candidate] : Design().materialsData->materials) {
                for (const base::Ref<MaterialItemLevel>& each : candidate->levels) {
                    if (each->type == key) {
                        material = candidate;
                        level = each;
                    }
                }
            }
        }
        if (!material || !level) {
            continue;
        }
        const int count = base::ToInt(amount);
        Send(report._id, Lower(InventoryItemsType::Materials), base::ToLower(LM::_(material->code)), count,
             GetMatsBalance(material->code, level->Rarity(), count), level->Rarity(), Lower(InventorySource::Reward));
    }
}

// Name and rarity come out of the key alone, without a look at the design data. Type and source
// keep the enum's own case, unlike in the records above.
void InventoryTrackEvent::OnSecondaryShop(const Loots& loots) {
    for (const auto& [key, amount] : loots.RegularMaterials) {
        // A level's code is the material's, "_" and the rarity.
        const size_t split = key.rfind('_');
        if (split == std::string::npos || split + 1 >= key.size()) {
            continue;
        }
        const char digit = key.back();
        if (digit < '0' || digit > '9') {
            continue;
        }
        const std::string name = key.substr(0, split);
        const int rarity = digit - '0';
        // The balance is the stock as it stands, without the amount added.
        Send(CurrentId(SHOP_ID, saved().shopId), std::string(base::EnumName(ItemCategory::Material)), name,
             base::ToInt(amount), GetItemBalance(name, rarity), rarity,
             std::string(base::EnumName(InventorySource::Shop)));
    }
}

}  // namespace tidecrown
