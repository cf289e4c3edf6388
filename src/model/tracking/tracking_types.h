#pragma once

#include "base/enum_names.h"
#include "model/economy/action_type.h"
#include "model/economy/heroes/hero_equipment_action.h"

namespace tidecrown {

/// What an economy record is about.
NAMED_ENUM(ActionTarget, Build, Research, Rewards, Grinded, Item, Crafting, Troops_Trained, Troops_Healed, Resources,
           Quest, Scout, Cargo, Alliance);

/// The milestones that are reported once for each player.
NAMED_ENUM(CustomFlyerEventName, FIRST_PVP = 1, HERO_LEVEL_3, FIRST_HC_SPENT, HQ_LEVEL_5, ALLIANCE_JOINED);

NAMED_ENUM(TrackingState, SessionIsProgress, SessionClosed, SessionClosedInactivity);

/// Why a tracking session ended; sent by name.
NAMED_ENUM(StopCause, app_close, app_restart, app_crashed, no_activity, app_in_background);

/// The menus that the menu flow names.
NAMED_ENUM(MenuNames, Mail, Alliance, Rally, More, Hero, Resources, Primary_shop, Boost, Fleet, Reward, Secondary_shop,
           Heal, Incoming_march, Quest, Cargo, Customization, Chat, Player_profile, Building, Kingdom, Village);

/// The family of a modifier, by its group in the design data.
NAMED_ENUM(BonusCategory, Units, Building, Research, Crafting, Gathering, Misc, Other);

NAMED_ENUM(BattleType, Normal, Rally);
NAMED_ENUM(BattleRoles, Main_attacker, Main_defender, Attacker, Defender);

}  // namespace tidecrown
