#pragma once

#include "model/network/events/action_handlers.h"

namespace tidecrown {

/// What the server pushes about the sea map: its villages, shields, tiles, camps and rallies.
DECLARE_ACTION_HANDLER(NameChangeActionHandler);
DECLARE_ACTION_HANDLER(TeleportActionHandler);
DECLARE_ACTION_HANDLER(NewUserActionHandler);
DECLARE_ACTION_HANDLER(UserDeletedActionHandler);
DECLARE_ACTION_HANDLER(ShieldStartActionHandler);
DECLARE_ACTION_HANDLER(ShieldEndActionHandler);
DECLARE_ACTION_HANDLER(VillagePostDefenseStateUpdateActionHandler);
DECLARE_ACTION_HANDLER(GatherTileReleasedActionHandler);
DECLARE_ACTION_HANDLER(SpawnedTilesUpdateActionHandler);
DECLARE_ACTION_HANDLER(NpcDefeatedActionHandler);
DECLARE_ACTION_HANDLER(EncampActionHandler);
DECLARE_ACTION_HANDLER(RemoveEncampmentActionHandler);
DECLARE_ACTION_HANDLER(RallyStartedActionHandler);
DECLARE_ACTION_HANDLER(RallyCancelActionHandler);

}  // namespace tidecrown
