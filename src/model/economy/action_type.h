#pragma once

#include "base/enum_names.h"

namespace tidecrown {

/// What happened to the resources, items or troops of a record.
NAMED_ENUM(ActionType, Grinded, Received, Spent, Trained, Killed, Wounded, Healed, Dismissed, From_Inventory, From_Shop,
           Send_resources, Received_resources, Battle, Gather, Cancel, PVP, NPC);

}  // namespace tidecrown
