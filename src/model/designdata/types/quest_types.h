/*
 * Names the kinds of quest, and the states and types of cargo.
 */
#pragma once

#include "base/enum_names.h"

namespace tidecrown {

NAMED_ENUM(QuestType, NONE, BUILD, UPGRADE, RESEARCH, TRAIN, INCOME, DEFEAT_NPC, GATHER, QUESTS_COLLECT_CHESTS, MISC);

NAMED_ENUM(CargoState, OFFLOADING, COLLECT, OFFLOAD);
NAMED_ENUM(CargoType, NORMAL, ALLIANCE);

}  // namespace tidecrown
