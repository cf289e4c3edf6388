#pragma once

#include "model/network/events/action_handlers.h"

namespace tidecrown {

/// What the server pushes about the raiders who land at the city.
DECLARE_ACTION_HANDLER(NpcSpawnActionHandler);

}  // namespace tidecrown
