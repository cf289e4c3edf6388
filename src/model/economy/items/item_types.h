#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// The kind of a thing that rewards, inventories and lists show.
NAMED_ENUM(ItemCategory, Resource, Gear, Material, ShopItem, Shard);

/// What the player did with a shop item.
NAMED_ENUM(ShopItemAction, NONE, BUY, USE, BUYANDUSE, CLAIMED);

}  // namespace tidecrown
