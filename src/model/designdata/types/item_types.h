#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// The values are stored, so `Chest` stays behind `Count`.
NAMED_ENUM(ItemType, Boost, Shield, AntiScout, RssPack, SpeedUp, SailSpeedUp, Teleport, Count, Chest);

/// The tabs of the shop and the inventory.
NAMED_ENUM(ItemTab, Special, Resources, Speed_Ups, War, Treasures, Count);

/// Of materials, equipment and cargo. There is no rarity 0.
NAMED_ENUM(Rarity, BASIC = 1, COMMON, UNCOMMON, RARE, EPIC, LEGENDARY);

/// The kind of a thing that rewards, inventories and lists show.
NAMED_ENUM(ItemCategory, Resource, Gear, Material, ShopItem, Shard);

/// What the player did with a shop item.
NAMED_ENUM(ShopItemAction, NONE, BUY, USE, BUYANDUSE, CLAIMED);

}  // namespace tidecrown
