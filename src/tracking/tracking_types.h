#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// What the player answered to the prompt to rate the game.
NAMED_ENUM(RateAppAction, Skip, Submit, Unknown);

/// What happened to the resources, items or troops of a record.
NAMED_ENUM(ActionType, Grinded, Received, Spent, Trained, Killed, Wounded, Healed, Dismissed, From_Inventory, From_Shop,
           Send_resources, Received_resources, Battle, Gather, Cancel, PVP, NPC);

NAMED_ENUM(HeroEquipmentAction, Add, Remove, Swap, Active, Active_hero_change);

/// The milestones that are reported once for each player.
NAMED_ENUM(CustomFlyerEventName, FIRST_PVP = 1, HERO_LEVEL_3, FIRST_HC_SPENT, HQ_LEVEL_5, ALLIANCE_JOINED);

}  // namespace tidecrown
