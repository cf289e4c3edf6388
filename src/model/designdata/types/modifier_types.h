/*
 * Defines the bit masks that narrow a modifier to certain heroes, players, fleets, troops or
 * places, and the small set of operators that work on them. A mask is built up with `|` or `|=`
 * and tested with `SharesBit`. Since an "all" member does not contain the other bits, code that
 * tests a mask has to look for that member separately.
 */
#pragma once

#include <concepts>

#include "base/enum_names.h"
#include "model/designdata/types/research_types.h"
#include "model/text/modifier_operation.h"

namespace tidecrown {

NAMED_ENUM(FormulaType, Custom, DR);
NAMED_ENUM(FormulaName, DR_1, DR_2, Custom_1);

// The masks that say whom a modifier reaches. Every "all" member is a bit of its own.
NAMED_ENUM(HeroContext, LOC = 1, GLO = 2);
NAMED_ENUM(PlayerEffect, EFFECT_PLAYER = 1, EFFECT_GUILD = 2, EFFECT_ENEMY = 4, EFFECT_KINGDOM = 8, EFFECT_ALL = 16);
// The bits differ from those of `PlayerEffect`: `EFFECT_ENEMY` is 8 here and 4 there, so raw
// numbers can't move between the two.
NAMED_ENUM(FleetPlayerEffect, EFFECT_PLAYER = 1, EFFECT_GUILD = 2, EFFECT_RALLY = 4, EFFECT_ENEMY = 8,
           EFFECT_KINGDOM = 16, EFFECT_ALL = 32);
NAMED_ENUM(TroopsFleetType, TYPE_HERO = 1, TYPE_TROOPS_AND_OPT_HERO = 2, TYPE_TRADE = 4, TYPE_SCOUT = 8, TYPE_ALL = 16);
NAMED_ENUM(TroopType, REGULAR = 1, TRAP = 2, ALL = 4);
NAMED_ENUM(TroopClass, MELEE = 1, RANGED = 2, CAVALRY = 4, SIEGE = 8, ARMOR = 16, ALL = 32);
// `T_0` has no bit, so `SharesBit` is false for it even against itself.
NAMED_ENUM(TroopTier, T_0 = 0, T_1 = 1, T_2 = 2, T_3 = 4, T_4 = 8, T_ALL = 16);
NAMED_ENUM(TroopsState, STATE_GOING = 1, STATE_STATIC = 2, STATE_RETURN = 4, STATE_ALL = 8);
NAMED_ENUM(TroopsLocation, LOC_HOME = 1, LOC_ALLY = 2, LOC_ENEMY = 4, LOC_WONDER = 8, LOC_RSS = 16, LOC_HC = 32,
           LOC_NPC = 64, LOC_LAIR = 128, LOC_CAMP = 256, LOC_SEA = 512, LOC_ALL = 1024);
NAMED_ENUM(TroopsAction, ACT_ASSAULT = 1, ACT_DEFEND = 2, ACT_OCCUPY = 4, ACT_RALLY_JOIN = 8, ACT_RALLY_PROGRESS = 16,
           ACT_ALL = 32);
NAMED_ENUM(GearSlot, Helmet = 1, Armor = 2, Feet = 4, Weapon = 8, Accessory = 16, GEAR_ALL = 32);
NAMED_ENUM(GatherEnum, TILE_NONE = 0, TILE_RSS = 1, TILE_LAIR = 2, TILE_HC = 4);

// An enum gets the operators below only once it is listed here.
template <class E>
concept ModifierMask =
    std::same_as<E, HeroContext> || std::same_as<E, PlayerEffect> || std::same_as<E, FleetPlayerEffect> ||
    std::same_as<E, TroopsFleetType> || std::same_as<E, TroopType> || std::same_as<E, TroopClass> ||
    std::same_as<E, TroopTier> || std::same_as<E, TroopsState> || std::same_as<E, TroopsLocation> ||
    std::same_as<E, TroopsAction> || std::same_as<E, GearSlot> || std::same_as<E, GatherEnum> ||
    std::same_as<E, ResearchCategory>;

template <ModifierMask E>
[[nodiscard]] constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<int>(a) | static_cast<int>(b));
}

template <ModifierMask E>
constexpr E& operator|=(E& mask, E bits) {
    return mask = mask | bits;
}

// Melee with cavalry is 1 | 4 = 5: it shares a bit with `CAVALRY` (4) but none with `RANGED` (2).
template <ModifierMask E>
[[nodiscard]] constexpr bool SharesBit(E a, E b) {
    return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}

}  // namespace tidecrown
